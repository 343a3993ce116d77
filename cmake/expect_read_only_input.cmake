# Adds "x = 0;" to Swop just before it sets y, and expects the compiler to
# refuse exactly that line, while the unchanged source compiles.
# Usage: cmake -D COMPILER=... -D SOURCE=... -D INCLUDE_DIRECTORY=... -D WORK_DIRECTORY=... -P this

file(READ "${SOURCE}" original)
set(anchor "    y = 27;\n")
string(FIND "${original}" "${anchor}" position)
if(position EQUAL -1)
    message(FATAL_ERROR "Swop no longer sets y with \"y = 27;\": update this check")
endif()
string(REPLACE "${anchor}" "    x = 0;\n${anchor}" changed "${original}")
set(changed_source "${WORK_DIRECTORY}/swop_assigning_x.cpp")
file(WRITE "${changed_source}" "${changed}")

foreach(source IN ITEMS "${SOURCE}" "${changed_source}")
    execute_process(COMMAND "${COMPILER}" -std=c++17 -fsyntax-only -I "${INCLUDE_DIRECTORY}" "${source}"
                    RESULT_VARIABLE result ERROR_VARIABLE errors OUTPUT_QUIET)
    list(APPEND results "${result}")
endforeach()
list(GET results 0 original_result)
list(GET results 1 changed_result)

if(NOT original_result EQUAL 0)
    message(FATAL_ERROR "Swop's own source does not compile here:\n${errors}")
endif()
if(changed_result EQUAL 0)
    message(FATAL_ERROR "An assignment to Swop's x compiled: x is not read-only")
endif()
if(NOT errors MATCHES "x")
    message(FATAL_ERROR "The compiler refused the changed source, but not for x:\n${errors}")
endif()
message(STATUS "The compiler refused the assignment to x:\n${errors}")
