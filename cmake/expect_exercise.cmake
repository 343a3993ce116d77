# SPDX-License-Identifier: MIT
# Holds one question of the experiments to its answer, answers/ID.md in its
# experiment's folder under ROOT (cmake/experiments.cmake reads it):
# - an answer of what prints: PROGRAM, built from the question's copy of the
#   sources as the suite builds swop and run by EMULATOR where there is one,
#   exits 0 and prints exactly the listing with the answer's "* line N:"
#   lines in place of the listing's and its "* new:" lines after the line
#   before them ("·" standing for a space that ends a line), each with
#   LINE_END at its end. Each line that differs is reported with the
#   answer's line that says it, and what the program printed;
# - an answer of a refusal: COMPILER, with COMPILE_FLAGS (which end with its
#   include option), refuses the question's copy of the file the answer
#   names, in QUESTION_SOURCES, in the words the answer gives for
#   COMPILER_ID: GCC's (with the straight quotes of the C locale) or clang's,
#   at the line and column given. MSVC, whose words no answer gives, must
#   refuse that line with error C3892.
# PROBLEM, where configure found one (a source that is not as the patches
# expect, or a patch that does not apply), is the test's failure.
# Usage: cmake -D ROOT=... -D QUESTION=ID [-D PROBLEM=...]
#              [-D PROGRAM=... -D EMULATOR=... -D LINE_END=CRLF|LF]
#              [-D COMPILER=... -D COMPILER_ID=... -D COMPILE_FLAGS=...
#               -D QUESTION_SOURCES=...] -P this
cmake_minimum_required(VERSION 3.18)
if(PROBLEM)
    message(FATAL_ERROR "${PROBLEM}")
endif()
include(${CMAKE_CURRENT_LIST_DIR}/experiments.cmake)
swop_experiment_questions(${ROOT} questions)
swop_read_answer(${ROOT} ${QUESTION})

if(answer_kind STREQUAL "output")
    # The lines the answer expects, each with where it is said: the
    # listing's, each in the answer's words where it gives them, and after
    # each the answer's new lines that follow it there.
    swop_listing_lines(${ROOT} listing)
    list(LENGTH listing listing_count)
    set(anchor 0)
    set(at 0)
    foreach(line IN LISTS answer_lines)
        math(EXPR at "${at} + 1")
        swop_line_text("${line}" said)
        string(REGEX REPLACE "·$" " " said "${said}")
        set(from "${answer_file}:${at}")
        if(said MATCHES "^([* ]) line ([0-9]+): (.*)$" AND CMAKE_MATCH_2 GREATER anchor
           AND CMAKE_MATCH_2 LESS_EQUAL listing_count)
            set(mark "${CMAKE_MATCH_1}")
            set(anchor ${CMAKE_MATCH_2})
            set(said_${anchor} "${CMAKE_MATCH_3}")
            set(said_${anchor}_from "${from} says line ${anchor} reads")
            math(EXPR index "${anchor} - 1")
            list(GET listing ${index} listed)
            swop_line_text("${listed}" listed)
            if(mark STREQUAL " " AND NOT listed STREQUAL said_${anchor})
                message(FATAL_ERROR "${from}: a line not marked \"*\" must read as the listing's")
            elseif(mark STREQUAL "*" AND listed STREQUAL said_${anchor})
                message(FATAL_ERROR "${from}: a line marked \"*\" must differ from the listing's")
            endif()
        elseif(said MATCHES "^\\* new:    (.*)$" AND anchor GREATER 0)
            list(APPEND added_after_${anchor} ${at})
            set(added_text_${at} "${CMAKE_MATCH_1}")
            set(added_from_${at} "${from} says a new line after line ${anchor} reads")
        else()
            message(FATAL_ERROR "${from}: a line of the listing after the one before, or a new "
                                "line after one, was expected")
        endif()
    endforeach()
    set(LINE_COUNT 0)
    set(number 0)
    foreach(listed IN LISTS listing)
        math(EXPR number "${number} + 1")
        math(EXPR LINE_COUNT "${LINE_COUNT} + 1")
        swop_line_text("${listed}" LINE_${LINE_COUNT})
        set(LINE_${LINE_COUNT}_FROM "${answer_file} leaves line ${number} as the listing has it")
        if(DEFINED said_${number})
            set(LINE_${LINE_COUNT} "${said_${number}}")
            set(LINE_${LINE_COUNT}_FROM "${said_${number}_from}")
        endif()
        foreach(index IN LISTS added_after_${number})
            math(EXPR LINE_COUNT "${LINE_COUNT} + 1")
            set(LINE_${LINE_COUNT} "${added_text_${index}}")
            set(LINE_${LINE_COUNT}_FROM "${added_from_${index}}")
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
    file(READ ${output_file} output)
    if(output_bytes STREQUAL expected_bytes)
        message(STATUS "The changed program printed what ${answer_file} says:\n${output}")
        return()
    endif()

    # Which lines differ, each beside the answer's line that says it.
    swop_text_lines("${output}" printed)
    list(LENGTH printed printed_count)
    set(report "")
    set(number 0)
    foreach(line IN LISTS printed)
        math(EXPR number "${number} + 1")
        swop_line_text("${line}" line)
        if(number GREATER LINE_COUNT)
            string(APPEND report "The changed program printed a line ${number} that "
                                 "${answer_file} does not have:\n  \"${line}\"\n")
        elseif(NOT line STREQUAL LINE_${number})
            string(APPEND report "${LINE_${number}_FROM}\n  \"${LINE_${number}}\"\n"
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
        set(report "The changed program printed every line that ${answer_file} says, but "
                   "not each with the line end ${LINE_END}\n")
    endif()
    message(FATAL_ERROR "${report}")
endif()

# A refusal: the words of this build's compiler, as a pattern, and the file
# and line that both compilers' words name.
foreach(line IN LISTS answer_lines)
    swop_line_text("${line}" line)
    string(REGEX MATCH "^(gcc|clang): \\.\\.\\.(/([^:]+):([0-9]+):[0-9]+: error: .+)$" _ "${line}")
    set(${CMAKE_MATCH_1}_words "${CMAKE_MATCH_2}")
    if(DEFINED FILE AND NOT "${CMAKE_MATCH_3}:${CMAKE_MATCH_4}" STREQUAL "${FILE}:${LINE}")
        message(FATAL_ERROR "${answer_file}: its compilers refuse different lines")
    endif()
    set(FILE "${CMAKE_MATCH_3}")
    set(LINE "${CMAKE_MATCH_4}")
endforeach()
if(COMPILER_ID STREQUAL "GNU")
    set(compiler gcc)
elseif(COMPILER_ID MATCHES "^(Clang|AppleClang)$")
    set(compiler clang)
elseif(COMPILER_ID STREQUAL "MSVC")
    set(compiler MSVC)
else()
    message(FATAL_ERROR "No answer gives a refusal for a compiler ${COMPILER_ID}")
endif()
string(REGEX REPLACE "([][.*+?^$()|\\\\])" "\\\\\\1" file_pattern "${FILE}")
if(compiler STREQUAL "MSVC")
    set(said "error C3892 at ${FILE}, line ${LINE}")
    set(pattern "${file_pattern}\\(${LINE}(,[0-9]+)?\\): error C3892:")
    set(from "For MSVC, ${answer_file} says")
else()
    string(REPLACE "‘" "'" said "${${compiler}_words}")
    string(REPLACE "’" "'" said "${said}")
    string(REGEX REPLACE "([][.*+?^$()|\\\\])" "\\\\\\1" pattern "${said}")
    set(from "${answer_file} says")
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
    message(STATUS "The compiler refused the changed ${FILE} as ${answer_file} says:\n${errors}")
    return()
endif()
message(FATAL_ERROR "${from} the compiler refuses the changed ${FILE} with\n  ${said}\n"
                    "but it said:\n${errors}")
