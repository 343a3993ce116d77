# SPDX-License-Identifier: MIT
# The README's experiments, read from its "Something to try" section, so
# that the page is the one home of each change, each question and each
# answer. The section holds, in this order:
# - experiments, each under a "### N. TITLE" heading: blocks that begin
#   "```diff FILE" change FILE (lines that begin with "-" go, "+" come, " "
#   show where, "@@" starts another place in the same file), and a paragraph
#   that begins "**Question ID.**" (ID is N, or N.K) asks about the program
#   with every change of the experiment made so far;
# - "### Answers": each answer folded in "<details>", under
#   "<summary>Answer ID</summary>", with either a "```text prints" block,
#   whose "line N: TEXT" lines say that line N of the listing reads TEXT
#   and whose "new line: TEXT" lines are lines that the changed program adds
#   after the line before them ("·" stands for a space that ends a line), or
#   a "```text gcc" and a "```text clang" block, each with the line
#   ".../FILE:LINE:COLUMN: error: WORDS" in which that compiler refuses it.
#
# swop_read_readme_exercises(README SOURCE_DIR OUTPUT_DIR QUESTIONS_VARIABLE)
# writes, for each question, OUTPUT_DIR/ID/source/, the program's sources
# with the question's changes made, and OUTPUT_DIR/ID/expected.cmake, which
# sets NAME (the test's name), KIND (output or refusal) and what the answer
# expects, and PROBLEM where the README's change or answer cannot be used,
# each with the README's line. QUESTIONS_VARIABLE gets the IDs. A file is
# rewritten only when its content changes, so nothing is rebuilt for
# nothing. An answer that stands among the questions, where a learner would
# read it before predicting, stops configure.

# CMake lists split at ";" outside square brackets, and the README holds
# both: while a line is held in a list, they stand as control characters.
string(ASCII 1 swop_exercise_semicolon)
string(ASCII 2 swop_exercise_open_bracket)
string(ASCII 3 swop_exercise_close_bracket)

# The program's sources, which the README's changes apply to.
set(swop_exercise_sources
    demonstration/main.cpp demonstration/program_run.cpp demonstration/program_run.hpp
    demonstration/swop.cpp demonstration/swop.hpp console_output/text_writer.cpp
    console_output/text_writer.hpp)

# The listing's lines, without their line ends, from tests/expected_writes.inc.
function(swop_listing_lines listing result_variable)
    file(STRINGS "${listing}" writes REGEX "^\"")
    set(text "")
    foreach(write IN LISTS writes)
        string(REGEX REPLACE "^\"(.*)\",?$" "\\1" write "${write}")
        string(REPLACE "\\n" "\n" write "${write}")
        string(APPEND text "${write}")
    endforeach()
    string(REGEX REPLACE "\n$" "" text "${text}")
    string(REPLACE "\n" ";" lines "${text}")
    set(${result_variable} "${lines}" PARENT_SCOPE)
endfunction()

function(swop_exercise_write file content)
    if(EXISTS "${file}")
        file(READ "${file}" current)
        if(current STREQUAL content)
            return()
        endif()
    endif()
    file(WRITE "${file}" "${content}")
endfunction()

function(swop_exercise_decode text result_variable)
    string(REPLACE "${swop_exercise_semicolon}" ";" text "${text}")
    string(REPLACE "${swop_exercise_open_bracket}" "[" text "${text}")
    string(REPLACE "${swop_exercise_close_bracket}" "]" text "${text}")
    set(${result_variable} "${text}" PARENT_SCOPE)
endfunction()

# Replaces BEFORE by AFTER, once, in the changed copy of FILE, held in
# source_KEY; sets apply_problem where it cannot.
function(swop_exercise_apply file before after)
    string(MAKE_C_IDENTIFIER "${file}" key)
    swop_exercise_decode("${before}" before)
    swop_exercise_decode("${after}" after)
    string(FIND "${source_${key}}" "${before}" position)
    string(FIND "${source_${key}}" "${before}" last_position REVERSE)
    if(NOT DEFINED source_${key})
        set(apply_problem "${file} is not one of the program's sources" PARENT_SCOPE)
    elseif(before STREQUAL "" OR position EQUAL -1)
        set(apply_problem "this change to ${file} does not apply: its lines are not there" PARENT_SCOPE)
    elseif(NOT position EQUAL last_position)
        set(apply_problem "this change to ${file} does not apply: its lines are there twice" PARENT_SCOPE)
    else()
        string(LENGTH "${before}" length)
        string(SUBSTRING "${source_${key}}" 0 ${position} head)
        math(EXPR position "${position} + ${length}")
        string(SUBSTRING "${source_${key}}" ${position} -1 tail)
        set(source_${key} "${head}${after}${tail}" PARENT_SCOPE)
    endif()
endfunction()

# The change that the diff block in block_lines makes to FILE, in the
# pieces that "@@" lines part.
macro(swop_exercise_change file)
    set(before "")
    set(after "")
    foreach(diff_line IN LISTS block_lines ITEMS "@@")
        if(diff_line MATCHES "^@@")
            set(apply_problem "")
            swop_exercise_apply("${file}" "${before}" "${after}")
            if(apply_problem AND NOT change_problem)
                set(change_problem "README.md:${block_start}: ${apply_problem}")
            endif()
            set(before "")
            set(after "")
        elseif(diff_line MATCHES "^-(.*)$")
            string(APPEND before "${CMAKE_MATCH_1}\n")
        elseif(diff_line MATCHES "^\\+(.*)$")
            string(APPEND after "${CMAKE_MATCH_1}\n")
        elseif(diff_line MATCHES "^ (.*)$")
            string(APPEND before "${CMAKE_MATCH_1}\n")
            string(APPEND after "${CMAKE_MATCH_1}\n")
        elseif(diff_line STREQUAL "")
            string(APPEND before "\n")
            string(APPEND after "\n")
        else()
            set(change_problem "README.md:${block_start}: a line of this change begins with none of \"-\", \"+\", \" \" and \"@@\"")
        endif()
    endforeach()
endmacro()

# What the "```text prints" block in block_lines expects of the changed
# program, as expected.cmake sets it: every line, each with where the README
# says it.
macro(swop_exercise_read_prints)
    set(answer_at "README.md:${block_start}: answer ${answer}")
    set(line_number 0)
    foreach(listing_line IN LISTS listing)
        math(EXPR line_number "${line_number} + 1")
        set(line_${line_number} "${listing_line}")
        set(from_${line_number} "${answer_at} leaves line ${line_number} as the listing has it")
        set(added_${line_number} "")
    endforeach()
    set(anchor "")
    set(at ${block_start})
    foreach(predicted IN LISTS block_lines)
        math(EXPR at "${at} + 1")
        swop_exercise_decode("${predicted}" predicted)
        string(REGEX REPLACE "·$" " " predicted "${predicted}")
        if(predicted MATCHES "^line ([0-9]+): (.*)$" AND CMAKE_MATCH_1 GREATER 0
           AND CMAKE_MATCH_1 LESS_EQUAL line_number)
            set(anchor ${CMAKE_MATCH_1})
            set(line_${anchor} "${CMAKE_MATCH_2}")
            set(from_${anchor} "README.md:${at}: answer ${answer} says line ${anchor} reads")
        elseif(predicted MATCHES "^new line: (.*)$" AND anchor)
            list(APPEND added_${anchor} ${at})
            set(added_text_${at} "${CMAKE_MATCH_1}")
        else()
            set(problem_${answer_key} "README.md:${at}: a \"line N: TEXT\" for a line of the listing, or a \"new line: TEXT\" after one, was expected")
        endif()
    endforeach()
    set(listing_count ${line_number})
    set(count 0)
    set(expected "set(KIND output)\n")
    foreach(line_number RANGE 1 ${listing_count})
        math(EXPR count "${count} + 1")
        string(APPEND expected "set(LINE_${count} [==[${line_${line_number}}]==])\n"
                               "set(LINE_${count}_FROM [==[${from_${line_number}}]==])\n")
        foreach(at IN LISTS added_${line_number})
            math(EXPR count "${count} + 1")
            string(APPEND expected "set(LINE_${count} [==[${added_text_${at}}]==])\n"
                "set(LINE_${count}_FROM [==[README.md:${at}: answer ${answer} says a new line after line ${line_number} reads]==])\n")
        endforeach()
    endforeach()
    string(APPEND expected_${answer_key} "${expected}set(LINE_COUNT ${count})\n")
endmacro()

# A "```text gcc" or "```text clang" block: that compiler's refusal.
macro(swop_exercise_read_refusal compiler)
    math(EXPR at "${block_start} + 1")
    swop_exercise_decode("${block_lines}" refusal)
    string(REGEX MATCH "^\\.\\.\\./([^:]+):([0-9]+):([0-9]+): error: .+$" matched "${refusal}")
    if(NOT matched)
        set(problem_${answer_key} "README.md:${at}: a \".../FILE:LINE:COLUMN: error: WORDS\" line, alone, was expected")
    endif()
    string(TOUPPER "${compiler}" compiler_prefix)
    string(APPEND expected_${answer_key} "set(KIND refusal)\nset(FILE ${CMAKE_MATCH_1})\n"
        "set(LINE ${CMAKE_MATCH_2})\nset(${compiler_prefix}_REFUSAL [==[${refusal}]==])\n"
        "set(${compiler_prefix}_FROM README.md:${at})\n")
endmacro()

function(swop_read_readme_exercises readme source_dir output_directory questions_variable)
    foreach(file IN LISTS swop_exercise_sources)
        string(MAKE_C_IDENTIFIER "${file}" key)
        file(READ "${source_dir}/${file}" original_${key})
    endforeach()
    swop_listing_lines("${source_dir}/tests/expected_writes.inc" listing)
    file(READ "${readme}" text)
    string(REPLACE ";" "${swop_exercise_semicolon}" text "${text}")
    string(REPLACE "[" "${swop_exercise_open_bracket}" text "${text}")
    string(REPLACE "]" "${swop_exercise_close_bracket}" text "${text}")
    string(REPLACE "\n" ";" lines "${text}")

    set(part "") # "questions", then "answers"
    set(block "") # the open block's "```" line
    set(questions "")
    set(number 0)
    foreach(line IN LISTS lines)
        math(EXPR number "${number} + 1")
        if(part STREQUAL "questions" AND NOT block MATCHES "^```diff"
           AND line MATCHES "^(line [0-9]+|new line|\\.\\.\\./.*: error): ")
            message(FATAL_ERROR "README.md:${number}: an answer stands among the questions, where "
                                "a learner reads it before predicting: it belongs under Answers")
        endif()
        if(block AND NOT line STREQUAL "```")
            list(APPEND block_lines "${line}")
        elseif(block)
            # The end of a block.
            if(part STREQUAL "questions" AND block MATCHES "^```diff (.+)$")
                swop_exercise_change("${CMAKE_MATCH_1}")
            elseif(part STREQUAL "questions" AND block STREQUAL "```sh" AND command_for)
                if(NOT block_lines STREQUAL "cmake -P cmake/experiment.cmake ${command_for}")
                    set(problem_${question_key} "README.md:${block_start}: question ${command_for}'s command is not `cmake -P cmake/experiment.cmake ${command_for}`")
                endif()
                set(command_for "")
            elseif(part STREQUAL "answers" AND block MATCHES "^```text (prints|gcc|clang)$")
                if(NOT answer)
                    message(FATAL_ERROR "README.md:${block_start}: an answer that is not folded, or names no question: "
                                        "it belongs in <details>, after <summary>Answer ID</summary>")
                endif()
                string(STRIP "${kinds_${answer_key}} ${CMAKE_MATCH_1}" kinds_${answer_key})
                if(CMAKE_MATCH_1 STREQUAL "prints")
                    swop_exercise_read_prints()
                else()
                    swop_exercise_read_refusal(${CMAKE_MATCH_1})
                endif()
            endif()
            set(block "")
        elseif(line MATCHES "^```")
            set(block "${line}")
            set(block_start ${number})
            set(block_lines "")
        elseif(line STREQUAL "## Something to try")
            set(part questions)
        elseif(line MATCHES "^## ")
            set(part "")
        elseif(part STREQUAL "questions" AND line STREQUAL "### Answers")
            set(part answers)
        elseif(part STREQUAL "questions" AND line MATCHES "^### ([0-9]+)\\. (.+)$")
            set(experiment ${CMAKE_MATCH_1})
            swop_exercise_decode("${CMAKE_MATCH_2}" title)
            string(TOLOWER "${title}" slug)
            string(REGEX REPLACE "[^a-z0-9]+" "_" slug "${slug}")
            string(REGEX REPLACE "^_+|_+$" "" slug "${slug}")
            foreach(file IN LISTS swop_exercise_sources)
                string(MAKE_C_IDENTIFIER "${file}" key)
                set(source_${key} "${original_${key}}")
            endforeach()
            set(change_problem "")
        elseif(part STREQUAL "questions" AND line MATCHES "^\\*\\*Question (([0-9]+)(\\.([0-9]+))?)\\.\\*\\*")
            set(question ${CMAKE_MATCH_1})
            string(MAKE_C_IDENTIFIER "${question}" question_key)
            set(name ${slug})
            if(CMAKE_MATCH_4)
                set(name ${slug}.${CMAKE_MATCH_4})
            endif()
            if(NOT CMAKE_MATCH_2 STREQUAL experiment OR question IN_LIST questions)
                message(FATAL_ERROR "README.md:${number}: question ${question} stands in experiment ${experiment}, or twice")
            endif()
            list(APPEND questions ${question})
            set(heading_${question_key} "set(QUESTION ${question})\nset(NAME ${name})\nset(TITLE [==[${title}]==])\n")
            set(expected_${question_key} "")
            set(problem_${question_key} "${change_problem}")
            set(command_for ${question})
            foreach(file IN LISTS swop_exercise_sources)
                string(MAKE_C_IDENTIFIER "${file}" key)
                swop_exercise_decode("${source_${key}}" source)
                swop_exercise_write("${output_directory}/${question}/source/${file}" "${source}")
            endforeach()
        elseif(part STREQUAL "answers" AND line MATCHES "^<summary>Answer ([0-9.]+)</summary>$")
            set(answer ${CMAKE_MATCH_1})
            string(MAKE_C_IDENTIFIER "${answer}" answer_key)
            if(NOT answer IN_LIST questions OR NOT folded OR answered_${answer_key})
                message(FATAL_ERROR "README.md:${number}: answer ${answer} answers no question, "
                                    "twice, or outside <details>")
            endif()
            set(answered_${answer_key} TRUE)
            set(kinds_${answer_key} "")
        elseif(part STREQUAL "answers" AND line STREQUAL "<details>")
            set(folded TRUE)
        elseif(part STREQUAL "answers" AND line STREQUAL "</details>")
            set(folded FALSE)
            set(answer "")
        endif()
    endforeach()

    foreach(question IN LISTS questions)
        string(MAKE_C_IDENTIFIER "${question}" key)
        if(problem_${key})
        elseif(NOT answered_${key})
            set(problem_${key} "question ${question} has no answer under Answers")
        elseif(NOT kinds_${key} MATCHES "^(prints|gcc clang|clang gcc)$")
            set(problem_${key} "answer ${question} needs a \"```text prints\" block, or a gcc and a clang block")
        endif()
        set(expected "${heading_${key}}${expected_${key}}")
        if(problem_${key})
            string(APPEND expected "set(PROBLEM [==[${problem_${key}}]==])\n")
        endif()
        swop_exercise_write("${output_directory}/${question}/expected.cmake" "${expected}")
    endforeach()
    set(${questions_variable} ${questions} PARENT_SCOPE)
endfunction()
