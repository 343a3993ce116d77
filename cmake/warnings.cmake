# SPDX-License-Identifier: MIT
# Every target of the project is built with warnings on, and a warning stops the build.
set(CMAKE_COMPILE_WARNING_AS_ERROR ON)
if(MSVC)
    add_compile_options(/W4 /permissive-)
    # The C library's plain fopen and friends are what the tests use.
    add_compile_definitions(_CRT_SECURE_NO_WARNINGS)
else()
    add_compile_options(-Wall -Wextra -Wpedantic -Wconversion -Wsign-conversion -Wshadow
                        -Wold-style-cast -Wcast-qual -Wundef)
endif()
