# SPDX-License-Identifier: MIT
# What the README's experiments are made with: the program's sources that a
# change may touch, the listing's lines, the text of a file as a list of
# lines, and one piece of a change made to a copy of a source.
# cmake/readme_exercises.cmake reads the changes; this makes them.

# CMake lists split at ";" outside square brackets, and the README holds
# both: while a line is held in a list, they stand as control characters.
string(ASCII 1 swop_exercise_semicolon)
string(ASCII 2 swop_exercise_open_bracket)
string(ASCII 3 swop_exercise_close_bracket)

set(swop_exercise_sources
    demonstration/main.cpp demonstration/program_run.cpp demonstration/program_run.hpp
    demonstration/swop.cpp demonstration/swop.hpp console_output/text_writer.cpp
    console_output/text_writer.hpp)

function(swop_exercise_encode text result_variable)
    string(REPLACE ";" "${swop_exercise_semicolon}" text "${text}")
    string(REPLACE "[" "${swop_exercise_open_bracket}" text "${text}")
    string(REPLACE "]" "${swop_exercise_close_bracket}" text "${text}")
    set(${result_variable} "${text}" PARENT_SCOPE)
endfunction()

function(swop_exercise_decode text result_variable)
    string(REPLACE "${swop_exercise_semicolon}" ";" text "${text}")
    string(REPLACE "${swop_exercise_open_bracket}" "[" text "${text}")
    string(REPLACE "${swop_exercise_close_bracket}" "]" text "${text}")
    set(${result_variable} "${text}" PARENT_SCOPE)
endfunction()

# The lines of FILE, encoded, as a list.
function(swop_exercise_lines file result_variable)
    file(READ "${file}" text)
    swop_exercise_encode("${text}" text)
    string(REGEX REPLACE "\n$" "" text "${text}")
    string(REPLACE "\n" ";" lines "${text}")
    set(${result_variable} "${lines}" PARENT_SCOPE)
endfunction()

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

# One piece of a change, in PIECE (its "-", "+" and " " lines, encoded), made
# to the copy of FILE in source_KEY: sets source_KEY to the changed copy,
# piece_line to where the piece's first "-" or "+" line stands, and
# piece_problem where the piece's lines are not there once.
function(swop_exercise_apply file piece)
    string(MAKE_C_IDENTIFIER "${file}" key)
    set(before "")
    set(after "")
    set(leading 0)
    set(changed FALSE)
    foreach(line IN LISTS piece)
        swop_exercise_decode("${line}" line)
        string(SUBSTRING "${line} " 0 1 mark) # an empty line is a " " one
        set(text "")
        if(NOT line STREQUAL "")
            string(SUBSTRING "${line}" 1 -1 text)
        endif()
        if(NOT mark STREQUAL "+")
            string(APPEND before "${text}\n")
        endif()
        if(NOT mark STREQUAL "-")
            string(APPEND after "${text}\n")
        endif()
        if(mark MATCHES "^[-+]$")
            set(changed TRUE)
        elseif(NOT changed)
            math(EXPR leading "${leading} + 1")
        endif()
    endforeach()
    string(FIND "${source_${key}}" "${before}" position)
    string(FIND "${source_${key}}" "${before}" last_position REVERSE)
    if(NOT DEFINED source_${key})
        set(piece_problem "${file} is not one of the program's sources" PARENT_SCOPE)
    elseif(position EQUAL -1 OR NOT position EQUAL last_position)
        set(piece_problem "this change to ${file} does not apply: its lines are not there once" PARENT_SCOPE)
    else()
        string(SUBSTRING "${source_${key}}" 0 ${position} head)
        string(REGEX MATCHALL "\n" line_ends "${head}")
        list(LENGTH line_ends line)
        math(EXPR line "${line} + 1 + ${leading}")
        string(LENGTH "${before}" length)
        math(EXPR position "${position} + ${length}")
        string(SUBSTRING "${source_${key}}" ${position} -1 tail)
        set(source_${key} "${head}${after}${tail}" PARENT_SCOPE)
        set(piece_line ${line} PARENT_SCOPE)
        set(piece_problem "" PARENT_SCOPE)
    endif()
endfunction()
