# SPDX-License-Identifier: MIT
# Runs the compile command of the writer's source, as the build recorded it in
# compile_commands.json, through the preprocessor alone, and fails unless the
# C library checks its calls at LEVEL there (glibc's __USE_FORTIFY_LEVEL, the
# level in effect, which is 0 where nothing optimises whatever
# _FORTIFY_SOURCE says), without a word on standard error. The command as a
# whole counts, not the project's flags alone: the compiler's own
# definitions and the user's CXXFLAGS are part of it. With DEFINITIONS, the
# recorded command must define _FORTIFY_SOURCE that many times: 0 where the
# toolchain defines it itself, so that the build never defines it again.
# Usage: cmake -D BUILD_DIRECTORY=... -D LEVEL=... [-D DEFINITIONS=N] -P this
file(READ "${BUILD_DIRECTORY}/compile_commands.json" commands)
string(JSON count LENGTH "${commands}")
math(EXPR last "${count} - 1")
foreach(index RANGE ${last})
    string(JSON source GET "${commands}" ${index} file)
    if(source MATCHES "console_output/text_writer\\.cpp$")
        string(JSON command GET "${commands}" ${index} command)
        string(JSON directory GET "${commands}" ${index} directory)
    endif()
endforeach()
if(NOT command)
    message(FATAL_ERROR "${BUILD_DIRECTORY} has no compile command for the writer")
endif()

# The same command, preprocessing only and listing the macros it ends with.
separate_arguments(arguments UNIX_COMMAND "${command}")
list(FIND arguments -o output_option)
math(EXPR output_file "${output_option} + 1")
list(REMOVE_AT arguments ${output_option} ${output_file})
list(REMOVE_ITEM arguments -c)
execute_process(COMMAND ${arguments} -dM -E WORKING_DIRECTORY "${directory}"
                OUTPUT_VARIABLE macros ERROR_VARIABLE warnings RESULT_VARIABLE result)
if(NOT result EQUAL 0 OR NOT warnings STREQUAL "")
    message(FATAL_ERROR "The writer's compile command, preprocessing only, said:\n${warnings}")
endif()
if(NOT macros MATCHES "#define _FORTIFY_SOURCE ([^\n]*)")
    message(FATAL_ERROR "The writer is compiled without _FORTIFY_SOURCE:\n${command}")
endif()
set(defined ${CMAKE_MATCH_1})
if(NOT macros MATCHES "#define __USE_FORTIFY_LEVEL ([0-9]+)")
    message(FATAL_ERROR "The writer's C library gives no __USE_FORTIFY_LEVEL:\n${command}")
endif()
if(NOT CMAKE_MATCH_1 STREQUAL LEVEL)
    message(FATAL_ERROR "The writer is compiled with _FORTIFY_SOURCE=${defined}, but the C library "
                        "checks its calls at level ${CMAKE_MATCH_1}, not ${LEVEL}:\n${command}")
endif()
if(DEFINED DEFINITIONS)
    string(REGEX MATCHALL "-D_FORTIFY_SOURCE" definitions "${command}")
    list(LENGTH definitions count)
    if(NOT count EQUAL DEFINITIONS)
        message(FATAL_ERROR "The writer's compile command holds ${count} definitions of "
                            "_FORTIFY_SOURCE, not ${DEFINITIONS}:\n${command}")
    endif()
endif()
message(STATUS "${BUILD_DIRECTORY}: the writer is compiled with the C library's fortify level ${LEVEL}")
