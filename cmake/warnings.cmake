# SPDX-License-Identifier: MIT
# Every target of the project is built with warnings on. They stop the build
# only where CMAKE_COMPILE_WARNING_AS_ERROR says so: the development and CI
# presets do, and a user's build never does, since a newer compiler or a
# distribution's own flags may warn about what ours do not.
if(MSVC)
    add_compile_options(/W4 /permissive-)
    # The C library's plain fopen and friends are what the tests use.
    add_compile_definitions(_CRT_SECURE_NO_WARNINGS)
else()
    add_compile_options(-Wall -Wextra -Wpedantic -Wconversion -Wsign-conversion -Wshadow
                        -Wold-style-cast -Wcast-qual -Wundef)
endif()
