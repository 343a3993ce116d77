# SPDX-License-Identifier: MIT
# One question of the experiments, for a learner to see: makes its patches
# on a copy of the program's sources in build/experiments/ID/ (the
# learner's own files stay as they are), builds that copy with the C++
# compiler and the build tool that CMake finds, and shows only what the
# changed program prints, every line numbered as in the normal listing,
# "* line N:" where it differs from it, "* new:" for a line that the
# listing does not have; or, where the compiler refuses the change, only
# the compiler's error lines. It never reads the answers.
# Usage, from the project's folder: cmake -P cmake/experiment.cmake ID
cmake_minimum_required(VERSION 3.18)
get_filename_component(root "${CMAKE_CURRENT_LIST_DIR}/.." ABSOLUTE)
include(${root}/cmake/experiment_copies.cmake)
set(question "${CMAKE_ARGV3}")
swop_experiment_questions(${root} questions)
if(NOT question IN_LIST questions)
    list(JOIN questions ", " known)
    message(FATAL_ERROR "Give the number of a question: ${known}")
endif()

# A learner's own edit, left in a file, would change what every experiment
# shows: say so before anything else.
swop_changed_sources(${root} changed)
if(changed)
    list(JOIN changed " " files)
    message(FATAL_ERROR "${files}: not as swop's sources were released, and every experiment is "
                        "made on those. Put back your own change first: git checkout -- ${files}, "
                        "or take the file from the source release.")
endif()
set(sources ${root}/build/experiments/${question})
swop_make_question_copy(${root} ${question} ${sources})
if(patch_problem)
    message(FATAL_ERROR "${patch_problem}")
endif()

# One build folder for every question, so that CMake looks for the compiler
# once. A first configure takes the generator CMake would choose, or Ninja
# where that is Make and there is no make.
set(build ${root}/build/experiments/program)
set(generator "")
if(NOT EXISTS ${build}/CMakeCache.txt AND NOT CMAKE_HOST_WIN32 AND "$ENV{CMAKE_GENERATOR}" STREQUAL "")
    find_program(make_program NAMES gmake make)
    find_program(ninja_program NAMES ninja ninja-build)
    if(NOT make_program AND ninja_program)
        set(generator -G Ninja)
    elseif(NOT make_program)
        message(FATAL_ERROR "No build tool: CMake needs Make or Ninja to build the experiment.")
    endif()
endif()
execute_process(COMMAND ${CMAKE_COMMAND} ${generator} -S ${root}/tests/exercises/program -B ${build}
                        -D CMAKE_BUILD_TYPE=Release -D SWOP_SOURCES=${sources}
                RESULT_VARIABLE status OUTPUT_VARIABLE log ERROR_VARIABLE log)
if(NOT status EQUAL 0 AND log MATCHES "unable to find a build program|could not find any instance of Visual Studio")
    message(FATAL_ERROR "No build tool: CMake found none to build the experiment with.")
elseif(NOT status EQUAL 0 AND log MATCHES "No CMAKE_CXX_COMPILER could be found")
    message(FATAL_ERROR "No C++ compiler: CMake found none to build the experiment with.")
elseif(NOT status EQUAL 0)
    message(FATAL_ERROR "CMake could not set up the build:\n${log}")
endif()
execute_process(COMMAND ${CMAKE_COMMAND} --build ${build} --config Release
                RESULT_VARIABLE status OUTPUT_VARIABLE log ERROR_VARIABLE log)
if(NOT status EQUAL 0)
    # The compiler's and the linker's error lines alone, each once (some
    # build tools repeat them) and with the copy's folder left out: no
    # commands, no notes, no count of errors.
    string(REPLACE "\\" "/" log "${log}")
    string(REPLACE ";" "\\;" log "${log}")
    string(REPLACE "\n" ";" log_lines "${log}")
    string(REGEX REPLACE "([][.*+?^$()|\\\\])" "\\\\\\1" sources_pattern "${sources}")
    set(errors "")
    foreach(line IN LISTS log_lines)
        string(REGEX REPLACE "^.*${sources_pattern}/" ".../" line "${line}")
        string(STRIP "${line}" line)
        if(line MATCHES ": (fatal )?error( [A-Z]+[0-9]+)?: |undefined reference|^Undefined symbols"
           AND NOT line IN_LIST errors)
            list(APPEND errors "${line}")
        endif()
    endforeach()
    if(errors STREQUAL "")
        message(FATAL_ERROR "The build failed:\n${log}")
    endif()
    list(JOIN errors "\n" shown)
    execute_process(COMMAND ${CMAKE_COMMAND} -E echo "It does not build:\n${shown}")
    return()
endif()

execute_process(COMMAND ${build}/swop RESULT_VARIABLE status OUTPUT_VARIABLE output)
swop_text_lines("${output}" printed)
swop_listing_lines(${root} listing)

# The lines the two have in common at the start and at the end; those in
# between are the listing's lines, changed or not, then the new ones.
list(LENGTH printed printed_count)
list(LENGTH listing listing_count)
set(head 0)
while(head LESS printed_count AND head LESS listing_count)
    list(GET printed ${head} a)
    list(GET listing ${head} b)
    if(NOT a STREQUAL b)
        break()
    endif()
    math(EXPR head "${head} + 1")
endwhile()
math(EXPR printed_rest "${printed_count} - ${head}")
math(EXPR listing_rest "${listing_count} - ${head}")
set(tail 0)
while(tail LESS printed_rest AND tail LESS listing_rest)
    math(EXPR at_printed "${printed_count} - ${tail} - 1")
    math(EXPR at_listing "${listing_count} - ${tail} - 1")
    list(GET printed ${at_printed} a)
    list(GET listing ${at_listing} b)
    if(NOT a STREQUAL b)
        break()
    endif()
    math(EXPR tail "${tail} + 1")
endwhile()

math(EXPR changed_end "${listing_count} - ${tail}")
set(shown "")
set(index 0)
foreach(line IN LISTS printed)
    swop_line_text("${line}" text)
    math(EXPR from_end "${printed_count} - ${index}")
    math(EXPR number "${index} + 1")
    if(from_end LESS_EQUAL tail)
        math(EXPR number "${listing_count} - ${from_end} + 1")
    endif()
    if(index LESS head OR from_end LESS_EQUAL tail)
        string(APPEND shown "  line ${number}: ${text}\n")
    elseif(index LESS changed_end)
        list(GET listing ${index} listed)
        set(mark "*")
        if(line STREQUAL listed)
            set(mark " ")
        endif()
        string(APPEND shown "${mark} line ${number}: ${text}\n")
    else()
        string(APPEND shown "* new:    ${text}\n")
    endif()
    math(EXPR index "${index} + 1")
endforeach()
if(printed_count LESS listing_count)
    math(EXPR missing "${listing_count} - ${printed_count}")
    string(APPEND shown "* and ${missing} of the listing's lines are not printed\n")
endif()
if(NOT status EQUAL 0)
    string(APPEND shown "The program ended with status ${status}.\n")
endif()
string(REGEX REPLACE "\n$" "" shown "${shown}")
execute_process(COMMAND ${CMAKE_COMMAND} -E echo "${shown}")
