# SPDX-License-Identifier: MIT
# The experiments, each in a folder of its own under experiments/, named
# N-TITLE: for each question ID of it (N, or N.K), ID.md asks it (an
# optional "# TITLE" line first, then what to change, then the question as
# the last paragraph), ID.patch is its change as a unified diff, made on
# the sources with the experiment's earlier questions' patches applied,
# and answers/ID.md answers it: first the lines that the learner's command
# marks, as it shows them ("* line N: TEXT" for a line that changes,
# "  line N: TEXT" for one that does not, "* new:    TEXT" for a line that
# the listing does not have, "·" for a space that ends a line), or each
# compiler's refusal ("gcc: WORDS" and "clang: WORDS"); then, after an empty
# line, why. This reads them; experiment_copies.cmake makes the copies of
# the sources that they ask about. Read by the learner's command, the test
# suite and the pages made from them.
# Works with CMake 3.18, so that a lab's older CMake runs the experiments.

# CMake lists split at ";" and treat brackets apart: while a line is held
# in a list, those stand as control characters, and every line starts with
# "|", so that an empty line is not an empty element.
string(ASCII 1 swop_semicolon)
string(ASCII 2 swop_open_bracket)
string(ASCII 3 swop_close_bracket)

# TEXT as a list of lines, each "|LINE", encoded; a last line end is dropped.
function(swop_text_lines text result_variable)
    string(REPLACE "\r" "" text "${text}")
    string(REPLACE ";" "${swop_semicolon}" text "${text}")
    string(REPLACE "[" "${swop_open_bracket}" text "${text}")
    string(REPLACE "]" "${swop_close_bracket}" text "${text}")
    string(REGEX REPLACE "\n$" "" text "${text}")
    set(lines "")
    if(NOT text STREQUAL "")
        string(REPLACE "\n" ";|" lines "|${text}")
    endif()
    set(${result_variable} "${lines}" PARENT_SCOPE)
endfunction()

function(swop_file_lines file result_variable)
    file(READ "${file}" text)
    swop_text_lines("${text}" lines)
    set(${result_variable} "${lines}" PARENT_SCOPE)
endfunction()

# One line of such a list, as text again.
function(swop_line_text line result_variable)
    string(REGEX REPLACE "^\\|" "" line "${line}")
    string(REPLACE "${swop_semicolon}" ";" line "${line}")
    string(REPLACE "${swop_open_bracket}" "[" line "${line}")
    string(REPLACE "${swop_close_bracket}" "]" line "${line}")
    set(${result_variable} "${line}" PARENT_SCOPE)
endfunction()

# The lines of such a list as text, each with its line end.
function(swop_lines_text lines result_variable)
    set(text "")
    foreach(line IN LISTS lines)
        swop_line_text("${line}" line)
        string(APPEND text "${line}\n")
    endforeach()
    set(${result_variable} "${text}" PARENT_SCOPE)
endfunction()

# The listing's lines, as text without their line ends, from
# tests/expected_writes.inc; a line that ends with a space ends so here too.
function(swop_listing_lines root result_variable)
    file(STRINGS "${root}/tests/expected_writes.inc" writes REGEX "^\"")
    set(text "")
    foreach(write IN LISTS writes)
        string(REGEX REPLACE "^\"(.*)\",?$" "\\1" write "${write}")
        string(REPLACE "\\n" "\n" write "${write}")
        string(APPEND text "${write}")
    endforeach()
    swop_text_lines("${text}" lines)
    set(${result_variable} "${lines}" PARENT_SCOPE)
endfunction()

# Every question's ID, in order, and for each: swop_folder_KEY (its
# experiment's folder, relative to ROOT) and swop_name_KEY (its test's name,
# the folder's title, and the number after the point where there is one),
# KEY being the ID made an identifier.
function(swop_experiment_questions root result_variable)
    file(GLOB folders RELATIVE "${root}" "${root}/experiments/[0-9]*-*")
    list(SORT folders COMPARE NATURAL)
    set(questions "")
    foreach(folder IN LISTS folders)
        if(NOT IS_DIRECTORY "${root}/${folder}" OR NOT folder MATCHES "^experiments/([0-9]+)-(.+)$")
            continue()
        endif()
        set(experiment ${CMAKE_MATCH_1})
        string(REPLACE "-" "_" title ${CMAKE_MATCH_2})
        file(GLOB files RELATIVE "${root}/${folder}" "${root}/${folder}/*.md")
        list(SORT files COMPARE NATURAL)
        foreach(file IN LISTS files)
            if(NOT file MATCHES "^(${experiment}(\\.([0-9]+))?)\\.md$")
                message(FATAL_ERROR "${folder}/${file}: a question of experiment ${experiment} "
                                    "is named ${experiment}.md or ${experiment}.K.md")
            endif()
            set(question ${CMAKE_MATCH_1})
            string(MAKE_C_IDENTIFIER "${question}" key)
            set(swop_folder_${key} "${folder}" PARENT_SCOPE)
            set(swop_name_${key} "${title}" PARENT_SCOPE)
            if(CMAKE_MATCH_3)
                set(swop_name_${key} "${title}.${CMAKE_MATCH_3}" PARENT_SCOPE)
            endif()
            list(APPEND questions ${question})
        endforeach()
    endforeach()
    set(${result_variable} ${questions} PARENT_SCOPE)
endfunction()

# Question ID's text: sets question_title (from its "# TITLE" line, or
# empty), question_change (what to change, as Markdown) and question_asked
# (its last paragraph). Text that reads as an answer stops it.
function(swop_read_question root question)
    string(MAKE_C_IDENTIFIER "${question}" key)
    set(file "${swop_folder_${key}}/${question}.md")
    file(READ "${root}/${file}" text)
    string(REPLACE "\r" "" text "${text}")
    if(text MATCHES "(^|\n)(\\* line [0-9]+|  line [0-9]+|\\* new|gcc|clang):|error:")
        message(FATAL_ERROR "${file}: this reads as an answer, which goes in answers/${question}.md, "
                            "where a learner does not read it before predicting")
    endif()
    set(title "")
    if(text MATCHES "^# ([^\n]+)\n+(.*)$")
        set(title "${CMAKE_MATCH_1}")
        set(text "${CMAKE_MATCH_2}")
    endif()
    string(REGEX REPLACE "\n+$" "" text "${text}")
    string(FIND "${text}" "\n\n" last REVERSE)
    if(last EQUAL -1)
        message(FATAL_ERROR "${file}: what to change, then the question as a paragraph of its own")
    endif()
    string(SUBSTRING "${text}" 0 ${last} change)
    math(EXPR last "${last} + 2")
    string(SUBSTRING "${text}" ${last} -1 asked)
    set(question_title "${title}" PARENT_SCOPE)
    set(question_change "${change}" PARENT_SCOPE)
    set(question_asked "${asked}" PARENT_SCOPE)
endfunction()

# Question ID's answer: sets answer_file (relative to ROOT), answer_kind
# (output or refusal), answer_lines (its first paragraph, as a list of
# lines) and answer_why (the rest, as Markdown).
function(swop_read_answer root question)
    string(MAKE_C_IDENTIFIER "${question}" key)
    set(file "${swop_folder_${key}}/answers/${question}.md")
    file(READ "${root}/${file}" text)
    string(REPLACE "\r" "" text "${text}")
    string(FIND "${text}\n\n" "\n\n" end)
    string(SUBSTRING "${text}" 0 ${end} shown)
    math(EXPR end "${end} + 2")
    set(why "")
    string(LENGTH "${text}" length)
    if(end LESS length)
        string(SUBSTRING "${text}" ${end} -1 why)
    endif()
    swop_text_lines("${shown}" lines)
    set(output TRUE)
    set(compilers "")
    foreach(line IN LISTS lines)
        if(line MATCHES "^\\|(gcc|clang): \\.\\.\\./[^:]+:[0-9]+:[0-9]+: error: ")
            list(APPEND compilers ${CMAKE_MATCH_1})
            set(output FALSE)
        elseif(NOT line MATCHES "^\\|((\\* |  )line [0-9]+: |\\* new:    )")
            set(output FALSE)
        endif()
    endforeach()
    if(output AND compilers STREQUAL "")
        set(kind output)
    elseif(compilers STREQUAL "gcc;clang" AND lines MATCHES "^[^;]*;[^;]*$")
        set(kind refusal)
    else()
        message(FATAL_ERROR "${file}: its first lines are what the command shows, each \"* line N: \", "
                            "\"  line N: \" or \"* new:    \" and the line's text; or a \"gcc: "
                            ".../FILE:LINE:COLUMN: error: WORDS\" line and a \"clang: \" one")
    endif()
    set(answer_file "${file}" PARENT_SCOPE)
    set(answer_kind ${kind} PARENT_SCOPE)
    set(answer_lines "${lines}" PARENT_SCOPE)
    set(answer_why "${why}" PARENT_SCOPE)
endfunction()
