# The browser build: the game's layers with the web backend, as tamborel.js and tamborel.wasm,
# with the assets packed beside them in tamborel.data. tools/web makes the page around them.
tamborel_layer(tamborel_web src/backend/web tamborel_engine)

add_executable(tamborel src/main.cpp)
target_link_libraries(tamborel PRIVATE tamborel_game tamborel_web)
set(_web_library ${CMAKE_SOURCE_DIR}/src/backend/web/WebLibrary.js)
target_link_options(tamborel PRIVATE
    -sALLOW_MEMORY_GROWTH=1
    -sENVIRONMENT=web
    -sEXPORTED_RUNTIME_METHODS=[FS,addRunDependency,removeRunDependency]
    "SHELL:--js-library ${_web_library}"
    "SHELL:--preload-file ${CMAKE_SOURCE_DIR}/assets@/assets"
    "SHELL:--preload-file ${CMAKE_SOURCE_DIR}/config@/config")
set_property(TARGET tamborel APPEND PROPERTY LINK_DEPENDS ${_web_library})

# The JSON library's templates are most of what each source costs to compile for the browser:
# read once for every layer, they keep the page's part of a CI run short.
target_precompile_headers(tamborel_engine PRIVATE <nlohmann/json.hpp>)
foreach(_layer tamborel_platform tamborel_game tamborel_web)
    target_precompile_headers(${_layer} REUSE_FROM tamborel_engine)
endforeach()
