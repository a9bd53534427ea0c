# Each layer includes only the layers below it (engine <- platform <- game; a backend sees the
# engine only), only the SDL backend includes SDL and only the web backend emscripten's
# headers. Included by the top CMakeLists.txt, it stops the configure step on a forbidden
# include; run with `cmake -DTOP=<tree> -P` (as the suite does), it fails with the same list.
if(NOT DEFINED TOP)
    set(TOP ${CMAKE_SOURCE_DIR})
endif()

set(_layer_folders src/engine src/platform src/game src/backend/headless src/backend/sdl
    src/backend/web)
set(_forbidden_src/engine "^(platform|game|backend)/|^SDL|^emscripten")
set(_forbidden_src/platform "^(game|backend)/|^SDL|^emscripten")
set(_forbidden_src/game "^backend/|^SDL|^emscripten")
set(_forbidden_src/backend/headless "^(platform|game|backend/(sdl|web))/|^SDL|^emscripten")
set(_forbidden_src/backend/sdl "^(platform|game|backend/(headless|web))/|^emscripten")
set(_forbidden_src/backend/web "^(platform|game|backend/(headless|sdl))/|^SDL")

set(_layer_faults "")
foreach(folder ${_layer_folders})
    file(GLOB_RECURSE _files ${TOP}/${folder}/*.h ${TOP}/${folder}/*.cpp)
    foreach(file ${_files})
        file(STRINGS ${file} _includes REGEX "^[ \t]*#[ \t]*include[ \t]*[<\"]")
        foreach(line ${_includes})
            string(REGEX REPLACE "^[ \t]*#[ \t]*include[ \t]*[<\"]([^>\"]*).*" "\\1" header "${line}")
            if(header MATCHES "${_forbidden_${folder}}")
                file(RELATIVE_PATH shown ${TOP} ${file})
                string(APPEND _layer_faults "\n  ${shown} includes ${header}")
            endif()
        endforeach()
    endforeach()
endforeach()

if(_layer_faults)
    message(FATAL_ERROR "includes that cross the layers:${_layer_faults}")
endif()
