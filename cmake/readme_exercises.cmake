# SPDX-License-Identifier: MIT
# The README's experiments, read from its "Something to try" section, the
# one home of each change, each question and each answer. The section holds:
# - experiments, each under "### N. TITLE": blocks whose info string is
#   "diff FILE" change FILE ("-" lines go, "+" lines come, " " lines show
#   where, "@@" starts another piece of the same file), and paragraphs that
#   begin "**Question ID.**" (ID is N or N.K) ask about the program with the
#   experiment's changes so far, each followed by a "sh" block with its
#   command, `cmake -P cmake/experiment.cmake ID`;
# - "### Answers": each answer in "<details>", after
#   "<summary>Answer ID</summary>", as a "text prints" block of "line N:
#   TEXT" and "new line: TEXT" lines, or as a "text gcc" and a "text clang"
#   block, each a ".../FILE:LINE:COLUMN: error: WORDS" line.
#
# swop_read_readme_exercises(README SOURCE_DIR OUTPUT_DIR QUESTIONS_VARIABLE)
# writes for each question, in OUTPUT_DIR/ID/: source/, the program's
# sources with the question's changes made; changes.txt, each piece of the
# question's own changes as "FILE:LINE" (where its first deleted or added
# line stands, with the changes before it made) and its "-" and "+" lines;
# and expected.cmake, which sets NAME (the test's), KIND (output or
# refusal), the answer's lines, each with the README line it is on, and
# PROBLEM where the README's change or answer cannot be used. It sets
# QUESTIONS_VARIABLE to the IDs. A file is written only when its content
# changes. An answer among the questions, or outside "<details>", stops it.

include(${CMAKE_CURRENT_LIST_DIR}/exercise_copies.cmake)

function(swop_read_readme_exercises readme source_dir output_directory questions_variable)
    foreach(file IN LISTS swop_exercise_sources)
        string(MAKE_C_IDENTIFIER "${file}" key)
        file(READ "${source_dir}/${file}" original_${key})
    endforeach()
    swop_exercise_lines("${readme}" lines)
    set(part "") # "questions", then "answers"
    set(block "") # the open block's first line
    set(questions "")
    set(number 0)
    foreach(line IN LISTS lines)
        math(EXPR number "${number} + 1")
        if(part STREQUAL "questions" AND NOT block MATCHES "^```diff"
           AND line MATCHES "^(line [0-9]+|new line|\\.\\.\\./.*: error): ")
            message(FATAL_ERROR "README.md:${number}: an answer stands among the questions, where "
                                "a learner reads it before predicting: it belongs under Answers")
        endif()
        if(NOT block STREQUAL "" AND NOT line STREQUAL "```")
            list(APPEND block_lines "${line}")
            list(APPEND block_numbers ${number})
        elseif(NOT block STREQUAL "")
            # The end of a block: a change, a command, or an answer.
            if(part STREQUAL "questions" AND block MATCHES "^```diff (.+)$")
                set(file "${CMAKE_MATCH_1}")
                set(piece "")
                foreach(diff_line IN LISTS block_lines ITEMS "@@")
                    if(diff_line MATCHES "^@@")
                        swop_exercise_apply("${file}" "${piece}")
                        if(piece_problem AND NOT change_problem)
                            set(change_problem "README.md:${block_start}: ${piece_problem}")
                        endif()
                        list(FILTER piece INCLUDE REGEX "^[-+]")
                        list(JOIN piece "\n" piece)
                        string(APPEND changes "${file}:${piece_line}\n${piece}\n")
                        set(piece "")
                    elseif(diff_line MATCHES "^[-+ ]" OR diff_line STREQUAL "")
                        list(APPEND piece "${diff_line}")
                    elseif(NOT change_problem)
                        set(change_problem "README.md:${block_start}: a line of this change begins with none of \"-\", \"+\", \" \" and \"@@\"")
                    endif()
                endforeach()
            elseif(part STREQUAL "questions" AND block STREQUAL "```sh" AND command_for)
                if(NOT block_lines STREQUAL "cmake -P cmake/experiment.cmake ${command_for}")
                    set(problem_${question_key} "README.md:${block_start}: question ${command_for}'s command is not `cmake -P cmake/experiment.cmake ${command_for}`")
                endif()
                set(command_for "")
            elseif(part STREQUAL "answers" AND block MATCHES "^```text (prints|gcc|clang)$")
                if(NOT answer)
                    message(FATAL_ERROR "README.md:${block_start}: an answer outside <details>, or after no <summary>Answer ID</summary>")
                endif()
                string(TOUPPER "${CMAKE_MATCH_1}" kind)
                string(STRIP "${kinds_${answer_key}} ${kind}" kinds_${answer_key})
                list(LENGTH block_lines count)
                string(APPEND expected_${answer_key} "set(${kind}_COUNT ${count})\n")
                foreach(index RANGE 1 ${count})
                    list(POP_FRONT block_lines answer_line)
                    list(POP_FRONT block_numbers at)
                    swop_exercise_decode("${answer_line}" answer_line)
                    string(APPEND expected_${answer_key} "set(${kind}_${index} [==[${answer_line}]==])\n"
                                                         "set(${kind}_${index}_AT ${at})\n")
                endforeach()
            endif()
            set(block "")
        elseif(line MATCHES "^```")
            set(block "${line}")
            set(block_start ${number})
            set(block_lines "")
            set(block_numbers "")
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
            set(changes "")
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
            set(heading_${question_key} "set(QUESTION ${question})\nset(NAME ${name})\n")
            set(problem_${question_key} "${change_problem}")
            set(command_for ${question})
            foreach(file IN LISTS swop_exercise_sources)
                string(MAKE_C_IDENTIFIER "${file}" key)
                swop_exercise_write("${output_directory}/${question}/source/${file}" "${source_${key}}")
            endforeach()
            swop_exercise_decode("${changes}" changes)
            swop_exercise_write("${output_directory}/${question}/changes.txt" "${changes}")
            set(changes "")
        elseif(part STREQUAL "answers" AND line MATCHES "^<summary>Answer ([0-9.]+)</summary>$")
            set(answer ${CMAKE_MATCH_1})
            string(MAKE_C_IDENTIFIER "${answer}" answer_key)
            if(NOT answer IN_LIST questions OR NOT folded OR answered_${answer_key})
                message(FATAL_ERROR "README.md:${number}: answer ${answer} answers no question, "
                                    "twice, or outside <details>")
            endif()
            set(answered_${answer_key} TRUE)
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
        elseif(kinds_${key} STREQUAL "PRINTS")
            string(PREPEND expected_${key} "set(KIND output)\n")
        elseif(kinds_${key} MATCHES "^(GCC CLANG|CLANG GCC)$")
            string(PREPEND expected_${key} "set(KIND refusal)\n")
        else()
            set(problem_${key} "answer ${question} under Answers needs a \"text prints\" block, or a gcc and a clang block")
        endif()
        set(expected "${heading_${key}}${expected_${key}}")
        if(problem_${key})
            string(APPEND expected "set(PROBLEM [==[${problem_${key}}]==])\n")
        endif()
        swop_exercise_write("${output_directory}/${question}/expected.cmake" "${expected}")
    endforeach()
    set(${questions_variable} ${questions} PARENT_SCOPE)
endfunction()
