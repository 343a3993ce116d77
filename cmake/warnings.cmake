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

# Developers' own warnings (SWOP_DEVELOPER_WARNINGS), on in every preset
# that builds the tests, the README's test preset among them, and off in a
# plain configure and in the release and package presets: stricter than the
# ones above, and more apt to change from one compiler version to the next.
# A new one goes in this list. Each is tried with this compiler, quietly,
# and added only where the compiler takes it without a word; MSVC has none.
option(SWOP_DEVELOPER_WARNINGS "Add the warnings that developers and CI ask for" OFF)
set(developer_warnings
    -Wduplicated-cond -Wduplicated-branches -Wlogical-op -Wdouble-promotion
    -Wformat=2 -Wextra-semi -Wmissing-declarations -Wredundant-decls)
if(SWOP_DEVELOPER_WARNINGS AND NOT MSVC)
    include(CheckCXXCompilerFlag)
    set(CMAKE_REQUIRED_QUIET ON)
    set(CMAKE_REQUIRED_FLAGS -Werror)
    # All at once first, which is one compile where the compiler takes them
    # all, as GCC does: configure is the quicker for it.
    check_cxx_compiler_flag("${developer_warnings}" SWOP_COMPILER_TAKES_DEVELOPER_WARNINGS)
    foreach(flag IN LISTS developer_warnings)
        string(MAKE_C_IDENTIFIER "SWOP_COMPILER_TAKES${flag}" taken)
        if(NOT SWOP_COMPILER_TAKES_DEVELOPER_WARNINGS)
            check_cxx_compiler_flag(${flag} ${taken})
        endif()
        if(SWOP_COMPILER_TAKES_DEVELOPER_WARNINGS OR ${taken})
            add_compile_options(${flag})
        endif()
    endforeach()
    unset(CMAKE_REQUIRED_FLAGS)
    unset(CMAKE_REQUIRED_QUIET)
endif()
