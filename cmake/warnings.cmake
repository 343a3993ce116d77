# SPDX-License-Identifier: MIT
# Every target of the project is built with warnings on. They stop the build
# only where CMAKE_COMPILE_WARNING_AS_ERROR says so: the presets that only
# developers and CI use set it, and so does SWOP_WARNINGS_AS_ERRORS=ON in
# the environment of any configure, which is how CI and developers make the
# README's presets strict too. A user's build never stops on a warning,
# since a newer compiler or a distribution's own flags may warn about what
# ours do not, and a user's configure never shows the switch.
if(NOT DEFINED CMAKE_COMPILE_WARNING_AS_ERROR AND "$ENV{SWOP_WARNINGS_AS_ERRORS}")
    set(CMAKE_COMPILE_WARNING_AS_ERROR ON)
endif()
if(MSVC)
    add_compile_options(/W4 /permissive-)
    # The C library's plain fopen and friends are what the tests use.
    add_compile_definitions(_CRT_SECURE_NO_WARNINGS)
else()
    add_compile_options(-Wall -Wextra -Wpedantic -Wconversion -Wsign-conversion -Wshadow
                        -Wold-style-cast -Wcast-qual -Wundef)
endif()
