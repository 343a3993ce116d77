# SPDX-License-Identifier: MIT
# Adds "x = 0;" to Swop just before it sets y, and expects the compiler to
# refuse exactly that line, while the unchanged source compiles.
# Usage: cmake -D COMPILER=... -D SYNTAX_CHECK_FLAGS=... -D SOURCE=... -D INCLUDE_DIRECTORY=...
#              -D WORK_DIRECTORY=... -P this
# SYNTAX_CHECK_FLAGS ends with the compiler's include option, which
# INCLUDE_DIRECTORY follows.

file(READ "${SOURCE}" original)
set(anchor "    y = 27;\n")
string(FIND "${original}" "${anchor}" position)
if(position EQUAL -1)
    message(FATAL_ERROR "Swop no longer sets y with \"y = 27;\": update this check")
endif()
string(REPLACE "${anchor}" "    x = 0;\n${anchor}" changed "${original}")
set(changed_source "${WORK_DIRECTORY}/swop_assigning_x.cpp")
file(WRITE "${changed_source}" "${changed}")

function(check_syntax source result_variable output_variable)
    execute_process(COMMAND "${COMPILER}" ${SYNTAX_CHECK_FLAGS} "${INCLUDE_DIRECTORY}" "${source}"
                    RESULT_VARIABLE result OUTPUT_VARIABLE output ERROR_VARIABLE output)
    set(${result_variable} "${result}" PARENT_SCOPE)
    set(${output_variable} "${output}" PARENT_SCOPE)
endfunction()

check_syntax("${SOURCE}" original_result original_output)
if(NOT original_result EQUAL 0)
    message(FATAL_ERROR "Swop's own source does not compile here:\n${original_output}")
endif()
check_syntax("${changed_source}" changed_result errors)
if(changed_result EQUAL 0)
    message(FATAL_ERROR "An assignment to Swop's x compiled: x is not read-only")
endif()
if(NOT errors MATCHES "x")
    message(FATAL_ERROR "The compiler refused the changed source, but not for x:\n${errors}")
endif()
message(STATUS "The compiler refused the assignment to x:\n${errors}")
