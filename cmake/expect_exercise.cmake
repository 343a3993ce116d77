# SPDX-License-Identifier: MIT
# Holds one step of the README's experiments to what the README predicts of
# it (cmake/readme_exercises.cmake reads them into EXPECTED):
# - an output step: PROGRAM, built from the step's sources as the suite
#   builds swop and run by EMULATOR where there is one, exits 0 and prints
#   exactly the listing of LISTING (tests/expected_writes.inc) with LINE_END
#   at each line's end, but for the lines that the README says change, which
#   read as it says;
# - a refusal step: the compiler, COMPILER with COMPILE_FLAGS (which end with
#   its include option), refuses the step's copy of the file the README
#   names, in STEP_SOURCES, at the line and column the README gives, in one
#   of the compilers' words it gives (GCC's quotes as they are in the C
#   locale). MSVC, whose words the README does not give, must refuse that
#   line with error C3892.
# Usage: cmake -D EXPECTED=... [-D PROGRAM=... -D EMULATOR=... -D LISTING=... -D LINE_END=CRLF|LF]
#              [-D COMPILER=... -D COMPILE_FLAGS=... -D STEP_SOURCES=...] -P this
cmake_minimum_required(VERSION 3.25)
include(${EXPECTED})
if(DEFINED PROBLEM)
    message(FATAL_ERROR "${PROBLEM}")
endif()

if(KIND STREQUAL "output")
    file(STRINGS "${LISTING}" writes REGEX "^\"")
    set(listing "")
    foreach(write IN LISTS writes)
        string(REGEX REPLACE "^\"(.*)\",?$" "\\1" write "${write}")
        string(REPLACE "\\n" "\n" write "${write}")
        string(APPEND listing "${write}")
    endforeach()
    string(REGEX REPLACE "\n$" "" listing "${listing}")
    string(REPLACE "\n" ";" lines "${listing}")
    set(line_end "\n")
    if(LINE_END STREQUAL "CRLF")
        set(line_end "\r\n")
    endif()
    set(expected "")
    set(number 0)
    foreach(line IN LISTS lines)
        math(EXPR number "${number} + 1")
        if(number IN_LIST CHANGED_LINES)
            set(line "${LINE_${number}}")
        endif()
        string(APPEND expected "${line}${line_end}")
    endforeach()
    foreach(number IN LISTS CHANGED_LINES)
        list(LENGTH lines line_count)
        if(number LESS 1 OR number GREATER line_count)
            message(FATAL_ERROR "The README predicts a line ${number}, but the listing has lines 1 to ${line_count}")
        endif()
    endforeach()

    # Through a file, read byte for byte: CMake's text reads drop the CR of
    # a CR LF.
    set(output_file ${PROGRAM}.out)
    execute_process(COMMAND ${EMULATOR} ${PROGRAM} RESULT_VARIABLE status OUTPUT_FILE ${output_file}
                    ERROR_VARIABLE errors)
    if(NOT status EQUAL 0)
        message(FATAL_ERROR "The changed program ended with ${status}, not 0:\n${errors}")
    endif()
    file(READ ${output_file} output_bytes HEX)
    file(READ ${output_file} output)
    string(HEX "${expected}" expected_bytes)
    if(NOT output_bytes STREQUAL expected_bytes)
        string(REPLACE ";" ", " numbers "${CHANGED_LINES}")
        message(FATAL_ERROR "The changed program printed\n${output}\nbut the README says that "
                            "of its lines, only those numbered ${numbers} change, to read:\n${expected}")
    endif()
    message(STATUS "The changed program printed what the README predicts:\n${output}")
    return()
endif()

# A refusal: each of the README's lines names the same file.
set(file "")
set(patterns "")
foreach(refusal IN LISTS REFUSALS)
    string(REGEX MATCH "^\\.\\.\\./([^:]+):([0-9]+):([0-9]+): error: (.+)$" parts "${refusal}")
    set(refused_file ${CMAKE_MATCH_1})
    set(line ${CMAKE_MATCH_2})
    set(column ${CMAKE_MATCH_3})
    string(REPLACE "‘" "'" words "${CMAKE_MATCH_4}")
    string(REPLACE "’" "'" words "${words}")
    if(file AND NOT file STREQUAL refused_file)
        message(FATAL_ERROR "The README's refusals name both ${file} and ${refused_file}")
    endif()
    set(file ${refused_file})
    string(REGEX REPLACE "([][.*+?^$()|\\\\])" "\\\\\\1" words "${words}")
    list(APPEND patterns "/${file}:${line}:${column}: error: ${words}")
endforeach()
string(REGEX REPLACE "([][.*+?^$()|\\\\])" "\\\\\\1" file_pattern "${file}")
list(APPEND patterns "${file_pattern}\\(${line}(,${column})?\\): error C3892:")

# In the C locale, so that GCC's quotes are straight ones; VSLANG does the
# same for MSVC.
execute_process(COMMAND "${CMAKE_COMMAND}" -E env LC_ALL=C VSLANG=1033
                        ${COMPILER} ${COMPILE_FLAGS} "${STEP_SOURCES}" "${STEP_SOURCES}/${file}"
                RESULT_VARIABLE status OUTPUT_VARIABLE errors ERROR_VARIABLE errors)
if(status EQUAL 0)
    message(FATAL_ERROR "The changed ${file} compiled, but the README says the compiler refuses it")
endif()
string(REPLACE "\\" "/" errors_with_slashes "${errors}")
foreach(pattern IN LISTS patterns)
    if(errors_with_slashes MATCHES "${pattern}")
        message(STATUS "The compiler refused the changed ${file} as the README says:\n${errors}")
        return()
    endif()
endforeach()
message(FATAL_ERROR "The compiler refused the changed ${file}, but not at line ${line}, column "
                    "${column}, in the words the README gives:\n${REFUSALS}\nIt said:\n${errors}")
