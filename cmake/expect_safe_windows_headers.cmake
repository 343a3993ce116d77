# SPDX-License-Identifier: MIT
# Fails unless the Windows program's headers say what a user relies on:
# - it imports only system DLLs, which every Windows machine has: KERNEL32,
#   the system's C runtime, and ADVAPI32, whose random numbers seed MinGW's
#   stack protector;
# - it keeps address randomisation (DYNAMIC_BASE, HIGH_ENTROPY_VA) and data
#   execution prevention (NX_COMPAT).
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
    if(NOT dll MATCHES "^(kernel32|msvcrt|advapi32)\\.dll$")
        message(FATAL_ERROR "${PROGRAM} needs ${dll}, which a Windows machine may not have")
    endif()
    message(STATUS "imports ${dll}")
endforeach()

foreach(characteristic IN ITEMS DYNAMIC_BASE HIGH_ENTROPY_VA NX_COMPAT)
    if(NOT headers MATCHES "DllCharacteristics[^\n]*\n([ \t]+[A-Z_]+\n)*[ \t]+${characteristic}\n")
        message(FATAL_ERROR "${PROGRAM} has lost ${characteristic}")
    endif()
    message(STATUS "has ${characteristic}")
endforeach()
