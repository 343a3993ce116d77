# SPDX-License-Identifier: MIT
# What is made from the experiments' folders: doc/experiments.md, the page
# of changes, questions and commands, with no answer, for a terminal or a
# projector at 80 columns; doc/experiment-answers.md, the answers, on a page
# of their own; doc/question-sheet.txt, the sheet to print
# (cmake/question_sheet.cmake); and experiments/released-sources.sha256,
# the sources that the patches and answers are made for.
# Usage, from anywhere: cmake [-D CHECK=ON] -P cmake/experiment_pages.cmake
#   writes them; with CHECK, fails unless each is as it would write it.
cmake_minimum_required(VERSION 3.18)
get_filename_component(root "${CMAKE_CURRENT_LIST_DIR}/.." ABSOLUTE)
include(${root}/cmake/experiment_copies.cmake)
include(${root}/cmake/question_sheet.cmake)
set(made_note "<!-- Made from experiments/ by cmake -P cmake/experiment_pages.cmake: change those files, not this one. -->")

swop_experiment_questions(${root} questions)
file(READ ${root}/experiments/questions-page.md questions_page)
file(READ ${root}/experiments/answers-page.md answers_page)
string(PREPEND questions_page "${made_note}\n")
string(PREPEND answers_page "${made_note}\n")
foreach(question IN LISTS questions)
    string(MAKE_C_IDENTIFIER "${question}" key)
    swop_read_question(${root} ${question})
    swop_read_answer(${root} ${question})
    if(question_title)
        string(REGEX REPLACE "\\..*$" "" experiment "${question}")
        string(APPEND questions_page "\n## ${experiment}. ${question_title}\n")
        string(APPEND answers_page "\n## ${experiment}. ${question_title}\n")
    endif()
    file(READ ${root}/${swop_folder_${key}}/${question}.patch patch)
    string(APPEND questions_page "\n${question_change}\n\n```diff\n${patch}```\n\n"
                                 "**Question ${question}.**\n${question_asked}\n\n"
                                 "```sh\ncmake -P cmake/experiment.cmake ${question}\n```\n")
    swop_lines_text("${answer_lines}" shown)
    string(APPEND answers_page "\n### Answer ${question}\n\n```text\n${shown}```\n")
    if(NOT answer_why STREQUAL "")
        string(APPEND answers_page "\n${answer_why}")
    endif()
endforeach()
swop_text_lines("${questions_page}" lines)
foreach(line IN LISTS lines)
    swop_line_text("${line}" line)
    string(LENGTH "${line}" length)
    if(length GREATER 80 AND NOT line STREQUAL made_note)
        message(FATAL_ERROR "doc/experiments.md would have a line ${length} columns wide, not at "
                            "most 80: \"${line}\"")
    endif()
endforeach()

swop_question_sheet(${root} sheet)

set(hashes "")
foreach(file IN LISTS swop_experiment_sources)
    file(READ "${root}/${file}" text)
    string(REPLACE "\r" "" text "${text}")
    string(SHA256 hash "${text}")
    string(APPEND hashes "${hash}  ${file}\n")
endforeach()

foreach(made IN ITEMS doc/experiments.md:questions_page doc/experiment-answers.md:answers_page
                      doc/question-sheet.txt:sheet experiments/released-sources.sha256:hashes)
    string(REGEX MATCH "^([^:]+):(.+)$" _ "${made}")
    set(file ${CMAKE_MATCH_1})
    set(content "${${CMAKE_MATCH_2}}")
    set(current "")
    if(EXISTS ${root}/${file})
        file(READ ${root}/${file} current)
    endif()
    if(CHECK AND NOT current STREQUAL content)
        message(FATAL_ERROR "${file} is not what the experiments and the sources make: run "
                            "cmake -P cmake/experiment_pages.cmake")
    elseif(NOT current STREQUAL content)
        file(WRITE ${root}/${file} "${content}")
        message(STATUS "Wrote ${file}")
    endif()
endforeach()
