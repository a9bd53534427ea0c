# The optimised build compiles with -O2, not CMake's -O3: a frame's time goes to SDL's drawing,
# not to the game's own code, and the code -O3 makes is a fifth larger, all of it held in memory
# for the whole run (at 1024 × 768, level 6 peaks 0.7 MB lower, its drag frame as fast).
if(NOT EMSCRIPTEN)
    string(REPLACE "-O3" "-O2" CMAKE_CXX_FLAGS_RELEASE "${CMAKE_CXX_FLAGS_RELEASE}")
endif()
