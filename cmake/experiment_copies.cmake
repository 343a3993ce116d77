# SPDX-License-Identifier: MIT
# The copies of the program's sources that the experiments ask about (see
# experiments.cmake): the released sources, which every patch is made
# against, and each question's patches made on a copy of them, as git apply
# and patch would make them.
# Works with CMake 3.18, so that a lab's older CMake runs the experiments.
include(${CMAKE_CURRENT_LIST_DIR}/experiments.cmake)

# The program's sources that a patch may touch, and that a copy holds.
set(swop_experiment_sources
    demonstration/main.cpp demonstration/program_run.cpp demonstration/program_run.hpp
    demonstration/swop.cpp demonstration/swop.hpp console_output/text_writer.cpp
    console_output/text_writer.hpp)

# The sources in ROOT that differ from those the patches are made for,
# experiments/released-sources.sha256, which sha256sum -c reads too (line
# ends aside, which git may change on Windows).
function(swop_changed_sources root result_variable)
    file(STRINGS "${root}/experiments/released-sources.sha256" released)
    set(changed "")
    foreach(file IN LISTS swop_experiment_sources)
        file(READ "${root}/${file}" text)
        string(REPLACE "\r" "" text "${text}")
        string(SHA256 hash "${text}")
        if(NOT "${hash}  ${file}" IN_LIST released)
            list(APPEND changed ${file})
        endif()
    endforeach()
    set(${result_variable} ${changed} PARENT_SCOPE)
endfunction()

# One patch made to the copy of the sources held in the variables lines_KEY
# of the caller (KEY, a source's path made an identifier): each hunk must
# find its lines at the line it names, as git apply and patch require of a
# patch with no fuzz. Sets patch_problem where it does not apply.
macro(swop_apply_patch patch_file)
    set(patch_problem "")
    set(patch_keys "") # the files this patch has named so far
    swop_file_lines("${patch_file}" patch_lines)
    set(hunk_open FALSE)
    foreach(patch_line IN LISTS patch_lines)
        if(NOT hunk_open)
            if(patch_line MATCHES "^\\|\\+\\+\\+ b/(.+)$")
                set(patch_name "${CMAKE_MATCH_1}")
                string(MAKE_C_IDENTIFIER "${patch_name}" patch_key)
                if(NOT patch_name IN_LIST swop_experiment_sources AND NOT patch_problem)
                    set(patch_problem "${patch_file}: ${patch_name} is not a source of the program")
                elseif(NOT patch_key IN_LIST patch_keys)
                    # A hunk's line counts in the file as the patch finds
                    # it: the delta is what its earlier hunks added.
                    list(APPEND patch_keys ${patch_key})
                    set(delta_${patch_key} 0)
                endif()
            elseif(patch_line MATCHES "^\\|@@ -([0-9]+)(,([0-9]+))? \\+[0-9]+(,([0-9]+))? @@")
                set(hunk_open TRUE)
                set(hunk_start ${CMAKE_MATCH_1})
                set(hunk_old_count 1)
                set(hunk_new_count 1)
                if(NOT CMAKE_MATCH_3 STREQUAL "")
                    set(hunk_old_count ${CMAKE_MATCH_3})
                endif()
                if(NOT CMAKE_MATCH_5 STREQUAL "")
                    set(hunk_new_count ${CMAKE_MATCH_5})
                endif()
                set(hunk_old "")
                set(hunk_new "")
            endif()
            continue()
        endif()
        # A line of the open hunk: "+" comes, "-" goes, " " (or nothing) stays.
        string(REGEX REPLACE "^\\|[-+ ]?" "|" hunk_text "${patch_line}")
        if(patch_line MATCHES "^\\|\\\\")
            continue() # "\ No newline at end of file"
        elseif(NOT patch_line MATCHES "^\\|\\+")
            list(APPEND hunk_old "${hunk_text}")
        endif()
        if(NOT patch_line MATCHES "^\\|-")
            list(APPEND hunk_new "${hunk_text}")
        endif()
        list(LENGTH hunk_old old_count)
        list(LENGTH hunk_new new_count)
        if(old_count LESS hunk_old_count OR new_count LESS hunk_new_count)
            continue()
        endif()
        # The whole hunk: its old lines must stand where it says, once the
        # file's earlier hunks are made.
        set(hunk_open FALSE)
        list(LENGTH lines_${patch_key} file_count)
        math(EXPR at "${hunk_start} - 1 + ${delta_${patch_key}}")
        if(hunk_old_count EQUAL 0)
            math(EXPR at "${at} + 1")
        endif()
        math(EXPR end "${at} + ${old_count}")
        set(found "")
        if(end LESS_EQUAL file_count)
            list(SUBLIST lines_${patch_key} ${at} ${old_count} found)
        endif()
        if(NOT old_count EQUAL hunk_old_count OR NOT new_count EQUAL hunk_new_count)
            string(CONCAT patch_problem "${patch_file}: a hunk for ${patch_name} does not hold the "
                                     "numbers of lines its @@ line gives")
        elseif(NOT found STREQUAL hunk_old AND NOT patch_problem)
            string(CONCAT patch_problem "${patch_file} does not apply: ${patch_name} does not have the "
                                     "hunk's lines at its line ${hunk_start}")
        elseif(NOT patch_problem)
            list(SUBLIST lines_${patch_key} 0 ${at} head)
            set(tail "")
            if(end LESS file_count)
                list(SUBLIST lines_${patch_key} ${end} -1 tail)
            endif()
            set(lines_${patch_key} ${head} ${hunk_new} ${tail})
            math(EXPR delta_${patch_key} "${delta_${patch_key}} + ${new_count} - ${old_count}")
        endif()
    endforeach()
    if(hunk_open AND NOT patch_problem)
        set(patch_problem "${patch_file} ends before its last hunk does")
    endif()
endmacro()

# The copy of ROOT's sources that question ID is asked about, written to
# DESTINATION (each file only where it changes, so that a build compiles
# again only what changed): every patch of its experiment up to its own,
# in order. Sets the caller's patch_problem where one does not apply.
function(swop_make_question_copy root question destination)
    string(MAKE_C_IDENTIFIER "${question}" key)
    set(folder "${swop_folder_${key}}")
    foreach(file IN LISTS swop_experiment_sources)
        string(MAKE_C_IDENTIFIER "${file}" file_key)
        swop_file_lines("${root}/${file}" lines_${file_key})
    endforeach()
    file(GLOB patches RELATIVE "${root}" "${root}/${folder}/*.patch")
    list(SORT patches COMPARE NATURAL)
    foreach(patch IN LISTS patches)
        get_filename_component(patch_question "${patch}" NAME_WLE)
        swop_apply_patch("${root}/${patch}")
        if(patch_problem)
            string(REPLACE "${root}/" "" patch_problem "${patch_problem}")
            set(patch_problem "${patch_problem}" PARENT_SCOPE)
            return()
        endif()
        if(patch_question STREQUAL question)
            break()
        endif()
    endforeach()
    foreach(file IN LISTS swop_experiment_sources)
        string(MAKE_C_IDENTIFIER "${file}" file_key)
        swop_lines_text("${lines_${file_key}}" text)
        set(current "")
        if(EXISTS "${destination}/${file}")
            file(READ "${destination}/${file}" current)
        endif()
        if(NOT current STREQUAL text)
            file(WRITE "${destination}/${file}" "${text}")
        endif()
    endforeach()
    set(patch_problem "" PARENT_SCOPE)
endfunction()
