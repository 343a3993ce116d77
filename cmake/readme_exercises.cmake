# SPDX-License-Identifier: MIT
# The README's experiments, read from its "Something to try" section, so
# that the page is the one home of each change and of what it predicts.
#
# Each "### " heading there starts an experiment. In it, a ```diff block is
# a change to the one file that the prose before it names in backticks
# (`demonstration/swop.cpp`, say): its lines that begin with "-" go, those
# that begin with "+" come, those that begin with a space show where, and
# "@@" starts another piece of the same file. A block with no language is a
# prediction about the program with every change made so far in the
# experiment:
# - "line N: TEXT" lines: it prints TEXT as its line N ("·" stands for a
#   space that ends a line), and every other line as it always does;
# - ".../FILE:LINE:COLUMN: error: WORDS" lines: the compiler refuses FILE
#   there, in those words. Two such blocks in a row give two compilers'
#   words for the same step, GCC's and clang's.
#
# swop_read_readme_exercises(README SOURCE_DIR OUTPUT_DIR STEPS_VARIABLE)
# writes, for each prediction (a step of an experiment), OUTPUT_DIR/STEP/
# source/, a copy of the program's sources with the step's changes made, and
# OUTPUT_DIR/STEP/expected.cmake, which sets KIND (output or refusal) and
# what is expected, and PROBLEM where the README's change or prediction
# cannot be used. STEPS_VARIABLE gets the steps' names: the experiment's
# title in lower case, with a step's number where it has more than one. A
# file is rewritten only when its content changes, so that nothing is
# rebuilt for nothing.

# CMake lists split at ";" outside square brackets, and the README holds
# both: while a line is held in a list, they stand as control characters.
string(ASCII 1 swop_exercise_semicolon)
string(ASCII 2 swop_exercise_open_bracket)
string(ASCII 3 swop_exercise_close_bracket)

function(swop_exercise_decode text result_variable)
    string(REPLACE "${swop_exercise_semicolon}" ";" text "${text}")
    string(REPLACE "${swop_exercise_open_bracket}" "[" text "${text}")
    string(REPLACE "${swop_exercise_close_bracket}" "]" text "${text}")
    set(${result_variable} "${text}" PARENT_SCOPE)
endfunction()

# Writes CONTENT to FILE unless FILE already holds exactly that.
function(swop_exercise_write file content)
    if(EXISTS "${file}")
        file(READ "${file}" current)
        if(current STREQUAL content)
            return()
        endif()
    endif()
    file(WRITE "${file}" "${content}")
endfunction()

# The program's sources, which the README's changes apply to.
set(swop_exercise_sources
    demonstration/main.cpp demonstration/program_run.cpp demonstration/program_run.hpp
    demonstration/swop.cpp demonstration/swop.hpp console_output/text_writer.cpp
    console_output/text_writer.hpp)

# Changes BEFORE to AFTER in the text of FILE, held in source_KEY; sets
# problem instead where BEFORE is not there exactly once.
macro(swop_exercise_apply file before after)
    string(MAKE_C_IDENTIFIER "${file}" key)
    if(NOT DEFINED source_${key})
        set(problem "it changes ${file}, which is not one of the program's sources")
    elseif("${before}" STREQUAL "")
        set(problem "a change to ${file} shows no line that is there already")
    else()
        string(FIND "${source_${key}}" "${before}" position)
        string(LENGTH "${before}" before_length)
        if(position EQUAL -1)
            set(problem "its change to ${file} does not apply: the lines it changes are not there")
        else()
            string(SUBSTRING "${source_${key}}" 0 ${position} head)
            math(EXPR tail_start "${position} + ${before_length}")
            string(SUBSTRING "${source_${key}}" ${tail_start} -1 tail)
            string(FIND "${tail}" "${before}" again)
            if(NOT again EQUAL -1)
                set(problem "its change to ${file} does not apply: the lines it changes are there twice")
            else()
                set(source_${key} "${head}${after}${tail}")
            endif()
        endif()
    endif()
endmacro()

# Ends a step: what it expects, and the sources as they stand.
macro(swop_exercise_add_step kind expectation)
    math(EXPR step_count "${step_count} + 1")
    set(step_${step_count}_kind ${kind})
    set(step_${step_count}_expectation "${expectation}")
    foreach(file IN LISTS swop_exercise_sources)
        string(MAKE_C_IDENTIFIER "${file}" key)
        set(step_${step_count}_source_${key} "${source_${key}}")
    endforeach()
    if(problem AND NOT problem_step)
        set(problem_step ${step_count})
    endif()
    set(changes_since_step FALSE)
endmacro()

# Writes the steps of the experiment that has just ended.
macro(swop_exercise_write_steps)
    if(changes_since_step AND NOT problem)
        set(problem "a change predicts nothing: no prediction follows it")
    endif()
    if(problem AND NOT problem_step)
        # A problem after the last prediction is a step of its own.
        swop_exercise_add_step(refusal "")
    endif()
    # foreach RANGE counts down from 1 to 0 where there is no step.
    if(step_count GREATER 0)
        foreach(number RANGE 1 ${step_count})
            set(step_name ${exercise_name})
            if(step_count GREATER 1)
                set(step_name ${exercise_name}.${number})
            endif()
            foreach(file IN LISTS swop_exercise_sources)
                string(MAKE_C_IDENTIFIER "${file}" key)
                swop_exercise_write("${output_directory}/${step_name}/source/${file}"
                                    "${step_${number}_source_${key}}")
            endforeach()
            set(expected "# The README's experiment \"${exercise_title}\", step ${number}.\n")
            if(problem_step AND number GREATER_EQUAL problem_step)
                string(APPEND expected
                       "set(PROBLEM [==[README.md, \"${exercise_title}\": ${problem}]==])\n")
            endif()
            string(APPEND expected "set(KIND ${step_${number}_kind})\n"
                                   "${step_${number}_expectation}")
            swop_exercise_write("${output_directory}/${step_name}/expected.cmake" "${expected}")
            list(APPEND steps ${step_name})
        endforeach()
    endif()
endmacro()

# The prediction in the lines prediction_1 to prediction_COUNT, as kind
# (output, refusal, or nothing where it is neither) and the expectation
# that expected.cmake sets.
macro(swop_exercise_read_prediction)
    set(kind "")
    set(expectation "")
    if(block_line_count EQUAL 0)
        set(kind nothing)
    else()
        foreach(number RANGE 1 ${block_line_count})
            swop_exercise_decode("${prediction_${number}}" predicted)
            if(predicted MATCHES "^line ([0-9]+): (.*)$")
                set(this_kind output)
                set(line_number ${CMAKE_MATCH_1})
                string(REGEX REPLACE "·$" " " predicted_line "${CMAKE_MATCH_2}")
                string(APPEND expectation "list(APPEND CHANGED_LINES ${line_number})\n"
                                          "set(LINE_${line_number} [==[${predicted_line}]==])\n")
            elseif(predicted MATCHES "^\\.\\.\\./[^:]+:[0-9]+:[0-9]+: error: .+$")
                set(this_kind refusal)
                string(APPEND expectation "list(APPEND REFUSALS [==[${predicted}]==])\n")
            else()
                set(this_kind nothing)
            endif()
            if(kind STREQUAL "" OR kind STREQUAL this_kind)
                set(kind ${this_kind})
            else()
                set(kind nothing)
            endif()
        endforeach()
    endif()
endmacro()

function(swop_read_readme_exercises readme source_dir output_directory steps_variable)
    foreach(file IN LISTS swop_exercise_sources)
        string(MAKE_C_IDENTIFIER "${file}" key)
        file(READ "${source_dir}/${file}" original_${key})
    endforeach()

    file(READ "${readme}" text)
    string(REPLACE ";" "${swop_exercise_semicolon}" text "${text}")
    string(REPLACE "[" "${swop_exercise_open_bracket}" text "${text}")
    string(REPLACE "]" "${swop_exercise_close_bracket}" text "${text}")
    string(FIND "${text}" "\n## Something to try\n" start)
    if(start EQUAL -1)
        message(FATAL_ERROR "${readme} has no section \"Something to try\"")
    endif()
    math(EXPR start "${start} + 1")
    string(SUBSTRING "${text}" ${start} -1 text)
    string(FIND "${text}" "\n## " end)
    string(SUBSTRING "${text}" 0 ${end} text)
    string(REPLACE "\n" ";" lines "${text}")
    # A last heading ends the last experiment.
    list(APPEND lines "### ")

    set(steps "")
    set(exercise_title "")
    set(block "")
    foreach(line IN LISTS lines)
        if(block STREQUAL "")
            if(line MATCHES "^### (.*)$")
                if(exercise_title)
                    swop_exercise_write_steps()
                endif()
                swop_exercise_decode("${CMAKE_MATCH_1}" exercise_title)
                string(REGEX REPLACE "^[0-9]+\\. *" "" exercise_name "${exercise_title}")
                string(TOLOWER "${exercise_name}" exercise_name)
                string(REGEX REPLACE "[^a-z0-9]+" "_" exercise_name "${exercise_name}")
                string(REGEX REPLACE "^_+|_+$" "" exercise_name "${exercise_name}")
                foreach(file IN LISTS swop_exercise_sources)
                    string(MAKE_C_IDENTIFIER "${file}" key)
                    set(source_${key} "${original_${key}}")
                endforeach()
                set(step_count 0)
                set(problem "")
                set(problem_step "")
                set(changes_since_step FALSE)
                set(last_kind "")
                set(prose "")
            elseif(line MATCHES "^```(.*)$")
                set(block "${CMAKE_MATCH_1}")
                if(block STREQUAL "")
                    set(block prediction)
                endif()
                set(block_line_count 0)
                set(piece_count 1)
                set(piece_1_before "")
                set(piece_1_after "")
            else()
                string(APPEND prose " ${line}")
            endif()
            continue()
        endif()

        if(NOT line STREQUAL "```")
            # A line inside a block.
            if(block STREQUAL "prediction")
                math(EXPR block_line_count "${block_line_count} + 1")
                set(prediction_${block_line_count} "${line}")
            elseif(block STREQUAL "diff")
                if(line MATCHES "^@@")
                    math(EXPR piece_count "${piece_count} + 1")
                    set(piece_${piece_count}_before "")
                    set(piece_${piece_count}_after "")
                elseif(line MATCHES "^-(.*)$")
                    string(APPEND piece_${piece_count}_before "${CMAKE_MATCH_1}\n")
                elseif(line MATCHES "^\\+(.*)$")
                    string(APPEND piece_${piece_count}_after "${CMAKE_MATCH_1}\n")
                elseif(line MATCHES "^ (.*)$")
                    string(APPEND piece_${piece_count}_before "${CMAKE_MATCH_1}\n")
                    string(APPEND piece_${piece_count}_after "${CMAKE_MATCH_1}\n")
                elseif(line STREQUAL "")
                    string(APPEND piece_${piece_count}_before "\n")
                    string(APPEND piece_${piece_count}_after "\n")
                elseif(NOT problem)
                    set(problem "a line of a change begins with none of \"-\", \"+\", \" \" and \"@@\"")
                endif()
            endif()
            continue()
        endif()

        # The end of a block: a change, a prediction, or something else.
        if(exercise_title AND block STREQUAL "diff")
            set(changes_since_step TRUE)
            string(REGEX MATCHALL "`(demonstration|console_output)/[A-Za-z_]+\\.[ch]pp`" named
                   "${prose}")
            list(REMOVE_DUPLICATES named)
            list(LENGTH named named_count)
            if(NOT named_count EQUAL 1)
                if(NOT problem)
                    set(problem "a change follows prose that names no file, or more than one")
                endif()
            else()
                string(REPLACE "`" "" change_file "${named}")
                foreach(piece RANGE 1 ${piece_count})
                    swop_exercise_decode("${piece_${piece}_before}" before)
                    swop_exercise_decode("${piece_${piece}_after}" after)
                    if(NOT problem)
                        swop_exercise_apply("${change_file}" "${before}" "${after}")
                    endif()
                endforeach()
            endif()
        elseif(exercise_title AND block STREQUAL "prediction")
            swop_exercise_read_prediction()
            if(kind STREQUAL "refusal" AND last_kind STREQUAL "refusal" AND NOT changes_since_step)
                # Another compiler's words for the step before.
                string(APPEND step_${step_count}_expectation "${expectation}")
            elseif(kind STREQUAL "output" OR kind STREQUAL "refusal")
                swop_exercise_add_step(${kind} "${expectation}")
            elseif(NOT problem)
                set(problem "a block with no language holds neither \"line N: ...\" lines nor a compiler's error")
            endif()
            set(last_kind ${kind})
        endif()
        set(block "")
        set(prose "")
    endforeach()
    set(${steps_variable} ${steps} PARENT_SCOPE)
endfunction()
