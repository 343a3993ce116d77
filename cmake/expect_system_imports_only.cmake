# SPDX-License-Identifier: MIT
# Fails unless the Windows program imports only system DLLs: KERNEL32 and the
# system's C runtime, which every Windows machine has.
# Usage: cmake -D OBJDUMP=... -D PROGRAM=... -P this
execute_process(COMMAND "${OBJDUMP}" -p "${PROGRAM}" OUTPUT_VARIABLE headers RESULT_VARIABLE result)
if(NOT result EQUAL 0)
    message(FATAL_ERROR "${OBJDUMP} could not read ${PROGRAM}")
endif()
string(REGEX MATCHALL "DLL Name: [^\n]+" imports "${headers}")
if(NOT imports)
    message(FATAL_ERROR "No imports found in ${PROGRAM}")
endif()
foreach(import IN LISTS imports)
    string(REPLACE "DLL Name: " "" dll "${import}")
    string(TOLOWER "${dll}" dll)
    if(NOT dll MATCHES "^(kernel32|msvcrt)\\.dll$")
        message(FATAL_ERROR "${PROGRAM} needs ${dll}, which a Windows machine may not have")
    endif()
    message(STATUS "imports ${dll}")
endforeach()
