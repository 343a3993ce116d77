# SPDX-License-Identifier: MIT
# Holds one question of the README's experiments to the README's answer
# (cmake/readme_exercises.cmake reads both into EXPECTED):
# - an answer of what prints: PROGRAM, built from the question's sources as
#   the suite builds swop and run by EMULATOR where there is one, exits 0
#   and prints exactly the listing of LISTING (tests/expected_writes.inc)
#   with the answer's "line N: TEXT" lines in place of the listing's and
#   its "new line: TEXT" lines after the line before them ("·" standing for
#   a space that ends a line), each with LINE_END at its end. Each line that
#   differs is reported with the README's line that predicts it, what the
#   README says and what the program printed;
# - an answer of a refusal: COMPILER, with COMPILE_FLAGS (which end with its
#   include option), refuses the question's copy of FILE, in QUESTION_SOURCES,
#   in the words the README gives for COMPILER_ID: GCC's (with the straight
#   quotes of the C locale) or clang's, at the line and column the README
#   gives. MSVC, whose words the README does not give, must refuse that line
#   with error C3892.
# Usage: cmake -D EXPECTED=... [-D PROGRAM=... -D EMULATOR=... -D LISTING=... -D LINE_END=CRLF|LF]
#              [-D COMPILER=... -D COMPILER_ID=... -D COMPILE_FLAGS=...
#               -D QUESTION_SOURCES=...] -P this
cmake_minimum_required(VERSION 3.25)
include(${CMAKE_CURRENT_LIST_DIR}/readme_exercises.cmake)
include(${EXPECTED})
if(DEFINED PROBLEM)
    message(FATAL_ERROR "${PROBLEM}")
endif()

if(KIND STREQUAL "output")
    # The lines the answer expects, each with where the README says it: the
    # listing's, each in the answer's words where it gives them, and after
    # each the answer's new lines that follow it there.
    swop_listing_lines("${LISTING}" listing)
    list(LENGTH listing listing_count)
    set(anchor 0)
    foreach(index RANGE 1 ${PRINTS_COUNT})
        string(REGEX REPLACE "·$" " " said "${PRINTS_${index}}")
        set(at "README.md:${PRINTS_${index}_AT}: answer ${QUESTION}")
        if(said MATCHES "^line ([0-9]+): (.*)$" AND CMAKE_MATCH_1 GREATER anchor
           AND CMAKE_MATCH_1 LESS_EQUAL listing_count)
            set(anchor ${CMAKE_MATCH_1})
            set(said_${anchor} "${CMAKE_MATCH_2}")
            set(said_${anchor}_from "${at} says line ${anchor} reads")
        elseif(said MATCHES "^new line: (.*)$" AND anchor GREATER 0)
            list(APPEND added_after_${anchor} ${index})
            set(added_text_${index} "${CMAKE_MATCH_1}")
        else()
            message(FATAL_ERROR "README.md:${PRINTS_${index}_AT}: a \"line N: TEXT\" for a later line "
                                "of the listing, or a \"new line: TEXT\" after one, was expected")
        endif()
    endforeach()
    set(LINE_COUNT 0)
    set(number 0)
    foreach(listed IN LISTS listing)
        math(EXPR number "${number} + 1")
        math(EXPR LINE_COUNT "${LINE_COUNT} + 1")
        set(LINE_${LINE_COUNT} "${listed}")
        set(LINE_${LINE_COUNT}_FROM "README.md:${PRINTS_1_AT}: answer ${QUESTION} leaves line ${number} as the listing has it")
        if(DEFINED said_${number})
            set(LINE_${LINE_COUNT} "${said_${number}}")
            set(LINE_${LINE_COUNT}_FROM "${said_${number}_from}")
        endif()
        foreach(index IN LISTS added_after_${number})
            math(EXPR LINE_COUNT "${LINE_COUNT} + 1")
            set(LINE_${LINE_COUNT} "${added_text_${index}}")
            set(LINE_${LINE_COUNT}_FROM "README.md:${PRINTS_${index}_AT}: answer ${QUESTION} says a new line after line ${number} reads")
        endforeach()
    endforeach()

    set(line_end "\n")
    if(LINE_END STREQUAL "CRLF")
        set(line_end "\r\n")
    endif()
    set(expected "")
    foreach(number RANGE 1 ${LINE_COUNT})
        string(APPEND expected "${LINE_${number}}${line_end}")
    endforeach()

    # Through a file, compared byte for byte.
    set(output_file ${PROGRAM}.out)
    execute_process(COMMAND ${EMULATOR} ${PROGRAM} RESULT_VARIABLE status OUTPUT_FILE ${output_file}
                    ERROR_VARIABLE errors)
    if(NOT status EQUAL 0)
        message(FATAL_ERROR "The changed program ended with ${status}, not 0:\n${errors}")
    endif()
    file(READ ${output_file} output_bytes HEX)
    string(HEX "${expected}" expected_bytes)
    if(output_bytes STREQUAL expected_bytes)
        file(READ ${output_file} output)
        message(STATUS "The changed program printed what answer ${QUESTION} says:\n${output}")
        return()
    endif()

    # Which lines differ, each beside the README's line that predicts it.
    file(READ ${output_file} output)
    string(REPLACE ";" "\\;" output "${output}")
    string(REGEX REPLACE "\n$" "" output "${output}")
    string(REPLACE "\n" ";" printed "${output}")
    list(LENGTH printed printed_count)
    set(report "")
    set(number 0)
    foreach(line IN LISTS printed)
        math(EXPR number "${number} + 1")
        if(number GREATER LINE_COUNT)
            string(APPEND report "The changed program printed a line ${number} that answer "
                                 "${QUESTION} does not have:\n  \"${line}\"\n")
            continue()
        endif()
        set(wanted "${LINE_${number}}")
        if(LINE_END STREQUAL "CRLF")
            string(APPEND wanted "\r")
        endif()
        if(NOT line STREQUAL wanted)
            string(REPLACE "\r" "" wanted "${wanted}")
            string(REPLACE "\r" "<CR>" line "${line}")
            string(APPEND report "${LINE_${number}_FROM}\n  \"${wanted}\"\n"
                                 "but the changed program printed, as its line ${number}:\n  \"${line}\"\n")
        endif()
    endforeach()
    if(printed_count LESS LINE_COUNT)
        math(EXPR missing "${printed_count} + 1")
        foreach(number RANGE ${missing} ${LINE_COUNT})
            string(APPEND report "${LINE_${number}_FROM}\n  \"${LINE_${number}}\"\n"
                                 "but the changed program ended after ${printed_count} lines\n")
        endforeach()
    endif()
    if(report STREQUAL "")
        set(report "The changed program printed every line answer ${QUESTION} says, but "
                   "its last line does not end with ${LINE_END}\n")
    endif()
    message(FATAL_ERROR "${report}")
endif()

# A refusal: the words of this build's compiler, as a pattern, and the file
# and line that both compilers' words name.
foreach(compiler IN ITEMS GCC CLANG)
    if(NOT ${compiler}_COUNT EQUAL 1 OR NOT ${compiler}_1 MATCHES "^\\.\\.\\.(/([^:]+):([0-9]+):[0-9]+: error: .+)$")
        message(FATAL_ERROR "README.md:${${compiler}_1_AT}: answer ${QUESTION} gives no "
                            "\".../FILE:LINE:COLUMN: error: WORDS\" line, alone, for ${compiler}")
    endif()
    set(${compiler}_WORDS "${CMAKE_MATCH_1}")
    if(DEFINED FILE AND NOT "${CMAKE_MATCH_2}:${CMAKE_MATCH_3}" STREQUAL "${FILE}:${LINE}")
        message(FATAL_ERROR "Answer ${QUESTION}'s compilers refuse different lines")
    endif()
    set(FILE "${CMAKE_MATCH_2}")
    set(LINE "${CMAKE_MATCH_3}")
endforeach()
if(COMPILER_ID STREQUAL "GNU")
    set(compiler GCC)
elseif(COMPILER_ID MATCHES "^(Clang|AppleClang)$")
    set(compiler CLANG)
elseif(COMPILER_ID STREQUAL "MSVC")
    set(compiler MSVC)
else()
    message(FATAL_ERROR "The README gives no refusal for a compiler ${COMPILER_ID}")
endif()
string(REGEX REPLACE "([][.*+?^$()|\\\\])" "\\\\\\1" file_pattern "${FILE}")
if(compiler STREQUAL "MSVC")
    set(said "error C3892 at ${FILE}, line ${LINE}")
    set(pattern "${file_pattern}\\(${LINE}(,[0-9]+)?\\): error C3892:")
    set(from "For MSVC, answer ${QUESTION} says")
else()
    string(REPLACE "‘" "'" said "${${compiler}_WORDS}")
    string(REPLACE "’" "'" said "${said}")
    string(REGEX REPLACE "([][.*+?^$()|\\\\])" "\\\\\\1" pattern "${said}")
    set(from "README.md:${${compiler}_1_AT}: answer ${QUESTION} says")
endif()

# In the C locale, so that GCC's quotes are straight ones; VSLANG does the
# same for MSVC.
execute_process(COMMAND "${CMAKE_COMMAND}" -E env LC_ALL=C VSLANG=1033
                        ${COMPILER} ${COMPILE_FLAGS} "${QUESTION_SOURCES}" "${QUESTION_SOURCES}/${FILE}"
                RESULT_VARIABLE status OUTPUT_VARIABLE errors ERROR_VARIABLE errors)
if(status EQUAL 0)
    message(FATAL_ERROR "${from} the compiler refuses the changed ${FILE}, but it compiled")
endif()
string(REPLACE "\\" "/" errors_with_slashes "${errors}")
if(errors_with_slashes MATCHES "${pattern}")
    message(STATUS "The compiler refused the changed ${FILE} as answer ${QUESTION} says:\n${errors}")
    return()
endif()
message(FATAL_ERROR "${from} the compiler refuses the changed ${FILE} with\n  ${said}\n"
                    "but it said:\n${errors}")
