# SPDX-License-Identifier: MIT
# Adds "x = 0;" to Swop just before it sets y, and expects the compiler to
# refuse exactly that line, because x is read-only, while the unchanged
# source compiles. An error anywhere else, or for any other reason (x
# undeclared, say), fails the check.
# Usage: cmake -D COMPILER=... -D COMPILE_FLAGS=... -D SOURCE=... -D INCLUDE_DIRECTORY=...
#              -D WORK_DIRECTORY=... -P this
# COMPILER is the compiler and any arguments it always takes; COMPILE_FLAGS
# ends with the compiler's include option, which INCLUDE_DIRECTORY follows.

file(READ "${SOURCE}" original)
set(anchor "    y = 27;\n")
string(FIND "${original}" "${anchor}" position)
if(position EQUAL -1)
    message(FATAL_ERROR "${SOURCE} no longer sets y with \"y = 27;\": update this check")
endif()
string(SUBSTRING "${original}" 0 ${position} before_anchor)
string(REGEX MATCHALL "\n" line_ends "${before_anchor}")
list(LENGTH line_ends inserted_line)
math(EXPR inserted_line "${inserted_line} + 1")
string(REPLACE "${anchor}" "    x = 0;\n${anchor}" changed "${original}")
set(changed_source "${WORK_DIRECTORY}/swop_assigning_x.cpp")
file(WRITE "${changed_source}" "${changed}")

# In the C locale, so that GCC's words and quotes are the ones matched
# below; VSLANG does the same for MSVC.
function(compile source result_variable output_variable)
    execute_process(COMMAND "${CMAKE_COMMAND}" -E env LC_ALL=C VSLANG=1033
                            ${COMPILER} ${COMPILE_FLAGS} "${INCLUDE_DIRECTORY}" "${source}"
                    RESULT_VARIABLE result OUTPUT_VARIABLE output ERROR_VARIABLE output)
    set(${result_variable} "${result}" PARENT_SCOPE)
    set(${output_variable} "${output}" PARENT_SCOPE)
endfunction()

compile("${SOURCE}" original_result original_output)
if(NOT original_result EQUAL 0)
    message(FATAL_ERROR "${SOURCE} does not compile here:\n${original_output}")
endif()
compile("${changed_source}" changed_result errors)
if(changed_result EQUAL 0)
    message(FATAL_ERROR "An assignment to x compiled: x is not read-only")
endif()

# Each compiler's words for it, at the inserted line: GCC's, clang's (and
# clang-cl's, which gives a column too), and MSVC's C3892.
set(at_line "swop_assigning_x\\.cpp(:${inserted_line}:[0-9]+:|\\(${inserted_line}(,[0-9]+)?\\):)")
set(complaints
    " error: assignment of read-only parameter 'x'"
    " error: cannot assign to variable 'x' with const-qualified type"
    " error C3892: 'x': you cannot assign to a variable that is const")
foreach(complaint IN LISTS complaints)
    if(errors MATCHES "${at_line}${complaint}")
        message(STATUS "The compiler refused the assignment to x, at line ${inserted_line}:\n${errors}")
        return()
    endif()
endforeach()
message(FATAL_ERROR "The compiler refused the changed source, but not as an assignment to the "
                    "read-only x at line ${inserted_line}:\n${errors}")
