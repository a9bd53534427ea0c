# Each layer includes only the layers below it (engine <- platform <- game; a backend sees the
# engine only), each folder of the game only the folders below it, only the SDL backend
# includes SDL and only the web backend emscripten's headers. Included by the top
# CMakeLists.txt, it stops the configure step on a forbidden include; run with
# `cmake -DTOP=<tree> -P` (as the suite does), it fails with the same list.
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

# Inside the game a folder includes only the folders below it. From the bottom up; the folders
# of one step include none of each other. The files straight in src/game (the registration of
# every type) see every folder.
set(_game_steps
    "common app"
    "services effects"
    "dragsnap"
    "components"
    "circuit motion workshop"
    "gui")
set(_step 0)
foreach(names ${_game_steps})
    separate_arguments(names)
    foreach(name ${names})
        set(_game_step_${name} ${_step})
    endforeach()
    math(EXPR _step "${_step} + 1")
endforeach()

# Appends to _layer_faults an include of `header` by `file` (in the game folder `folder`) that
# goes to the same step or above it.
function(check_game_include file folder header)
    if(NOT header MATCHES "^game/([a-z]+)/" OR CMAKE_MATCH_1 STREQUAL folder)
        return()
    endif()
    set(used ${CMAKE_MATCH_1})
    if(NOT DEFINED _game_step_${folder} OR NOT DEFINED _game_step_${used})
        set(why "(a game folder missing from the order in cmake/LayerIncludes.cmake)")
    elseif(_game_step_${used} GREATER_EQUAL _game_step_${folder})
        set(why "(game/${folder} is not above game/${used})")
    else()
        return()
    endif()
    file(RELATIVE_PATH shown ${TOP} ${file})
    set(_layer_faults "${_layer_faults}\n  ${shown} includes ${header} ${why}" PARENT_SCOPE)
endfunction()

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
            elseif(folder STREQUAL "src/game" AND file MATCHES "/src/game/([a-z]+)/")
                check_game_include(${file} ${CMAKE_MATCH_1} ${header})
            endif()
        endforeach()
    endforeach()
endforeach()

if(_layer_faults)
    message(FATAL_ERROR "includes that cross the layers:${_layer_faults}")
endif()
