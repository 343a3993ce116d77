# SPDX-License-Identifier: MIT
# Read after CMake's Darwin platform files, for zig-macos.cmake: asks the
# compiler for its verbose output without -Wl,-v, which zig's linker refuses.
foreach(language IN ITEMS C CXX)
    if(DEFINED CMAKE_${language}_VERBOSE_FLAG)
        set(CMAKE_${language}_VERBOSE_FLAG -v)
    endif()
endforeach()
