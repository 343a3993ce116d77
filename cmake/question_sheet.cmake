# SPDX-License-Identifier: MIT
# The question sheet for a class, doc/question-sheet.txt, made from the
# README alone, so that it cannot drift from it: on the first page, the two
# ranges of code that "Reading the code" points to, "`NAME` in `FILE` (lines
# A to B)", and a blank grid of the eight lines of the listing; on the
# second, after a form feed, each experiment of "Something to try": every
# piece of its changes, as the FILE:LINE where it goes and the lines it
# deletes and adds, and each of its questions, with room for a prediction.
# No answer is on it. Plain text, at most 80 columns and 66 lines a page, as
# a printer takes it: a page that would be longer stops this, and the
# README must then say less.
# Usage: cmake -D SHEET=FILE [-D CHECK=ON] [-D WORK=FOLDER] -P this, from
#        anywhere: it reads the README and sources beside it, and makes the
#        experiments' copies in WORK (build/question-sheet by default). With
#        CHECK, it fails unless SHEET is the sheet it would make.
cmake_minimum_required(VERSION 3.25)
get_filename_component(root "${CMAKE_CURRENT_LIST_DIR}/.." ABSOLUTE)
include(${root}/cmake/readme_exercises.cmake)
if(NOT WORK)
    set(WORK ${root}/build/question-sheet)
endif()
set(page_lines 66)
set(columns 80)

file(READ ${root}/README.md text)

# The code ranges, from the first paragraph of "Reading the code".
string(REGEX MATCH "\n## Reading the code\n\n([^\n]+\n)+" paragraph "${text}")
string(REPLACE "\n" " " paragraph "${paragraph}")
string(REGEX MATCHALL "`[A-Za-z_]+` in `[^`]+` \\(lines [0-9]+ to [0-9]+\\)" ranges "${paragraph}")
list(LENGTH ranges range_count)
if(NOT range_count EQUAL 2)
    message(FATAL_ERROR "README.md's \"Reading the code\" points to ${range_count} ranges of code, not 2")
endif()
string(CONCAT first_page "swop: three parameter modes. Questions for a class, from swop's README.md,\n"
                         "where every answer is: this sheet gives none of them.\n")
foreach(range IN LISTS ranges)
    string(REGEX MATCH "`([A-Za-z_]+)` in `([^`]+)` \\(lines ([0-9]+) to ([0-9]+)\\)" _ "${range}")
    set(name ${CMAKE_MATCH_1})
    set(file ${CMAKE_MATCH_2})
    set(first ${CMAKE_MATCH_3})
    set(last ${CMAKE_MATCH_4})
    string(APPEND first_page "\n${name}, ${file}, lines ${first} to ${last}:\n")
    swop_exercise_lines(${root}/${file} code)
    foreach(number RANGE ${first} ${last})
        math(EXPR index "${number} - 1")
        list(GET code ${index} code_line)
        string(APPEND first_page "${number} ${code_line}\n")
    endforeach()
endforeach()

# The grid: a long blank for a heading, three fields for the values.
swop_listing_lines(${root}/tests/expected_writes.inc listing)
string(APPEND first_page "\nBefore you run it: what are the eight lines that swop prints?\n")
set(number 0)
foreach(listing_line IN LISTS listing)
    math(EXPR number "${number} + 1")
    if(listing_line MATCHES "^[ 0-9-]+$")
        string(APPEND first_page "${number}       x __________  y __________  z __________\n")
    else()
        string(APPEND first_page "${number} ____________________________________________________________\n")
    endif()
endforeach()

# The experiments, as the README's reader makes them: each piece of each
# question's changes, as FILE:LINE and its deleted and added lines, then
# room for the question's prediction.
string(CONCAT second_page
       "Something to try: predict, then run cmake -P cmake/experiment.cmake ID. Each\n"
       "experiment starts afresh; FILE:LINE counts the lines with its changes so far.\n")
swop_read_readme_exercises(${root}/README.md ${root} ${WORK} questions)
set(experiment "")
foreach(question IN LISTS questions)
    string(REGEX REPLACE "\\..*$" "" question_experiment "${question}")
    set(heading "   ")
    if(NOT question_experiment STREQUAL experiment)
        set(experiment ${question_experiment})
        set(heading "Experiment ${experiment}: ")
    endif()
    swop_exercise_lines(${WORK}/${question}/changes.txt changes)
    foreach(change_line IN LISTS changes)
        if(change_line MATCHES "^[-+]")
            string(APPEND second_page "   ${change_line}\n")
        else()
            string(APPEND second_page "${heading}${change_line}\n")
            set(heading "   ")
        endif()
    endforeach()
    string(APPEND second_page "   Question ${question}: "
                              "_______________________________________________________________\n")
endforeach()

foreach(page IN ITEMS first_page second_page)
    string(REGEX REPLACE "\n$" "" page_text "${${page}}")
    string(REPLACE "\n" ";" page_text "${page_text}")
    list(LENGTH page_text count)
    if(count GREATER page_lines)
        message(FATAL_ERROR "The sheet's ${page} would be ${count} lines long, not at most ${page_lines}")
    endif()
    foreach(page_line IN LISTS page_text)
        string(LENGTH "${page_line}" length)
        if(length GREATER columns)
            message(FATAL_ERROR "The sheet's line \"${page_line}\" is ${length} columns wide, not at most ${columns}")
        endif()
    endforeach()
endforeach()
string(ASCII 12 form_feed)
swop_exercise_decode("${first_page}${form_feed}${second_page}" sheet)
if(NOT CHECK)
    file(WRITE ${SHEET} "${sheet}")
    return()
endif()
file(READ ${SHEET} committed)
if(NOT committed STREQUAL sheet)
    message(FATAL_ERROR "${SHEET} is not the sheet that README.md makes: run "
                        "cmake -D SHEET=${SHEET} -P cmake/question_sheet.cmake")
endif()
