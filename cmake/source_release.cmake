# SPDX-License-Identifier: MIT
# The source release, swop-VERSION.tar.gz with its SHA-256 beside it, made by
# CPack's source package (the source-release workflow): the project's files
# under swop-VERSION/, stamped with the release's date. In a git checkout
# the files are those that git tracks; every other file is left out, so that
# nothing built or left behind in the sources is released. Elsewhere, in an
# unpacked release say, everything but the build folder goes in.
set(CPACK_SOURCE_GENERATOR TGZ)
set(CPACK_SOURCE_PACKAGE_FILE_NAME ${PROJECT_NAME}-${PROJECT_VERSION})

string(REGEX REPLACE "([][+.*()^$?|\\\\])" "\\\\\\1" source_folder "${PROJECT_SOURCE_DIR}")
set(CPACK_SOURCE_IGNORE_FILES "^${source_folder}/\\.git(/|$)" "^${source_folder}/build/")
find_package(Git QUIET)
if(GIT_FOUND AND EXISTS ${PROJECT_SOURCE_DIR}/.git)
    execute_process(COMMAND ${GIT_EXECUTABLE} -c core.quotePath=false ls-files --others --directory
                    WORKING_DIRECTORY ${PROJECT_SOURCE_DIR} OUTPUT_VARIABLE untracked
                    RESULT_VARIABLE git_result ERROR_QUIET)
    if(NOT git_result EQUAL 0)
        message(FATAL_ERROR "git ls-files failed: the source release would not know which "
                            "files are the project's")
    endif()
    string(REPLACE ";" "\\;" untracked "${untracked}")
    string(REPLACE "\n" ";" untracked "${untracked}")
    foreach(path IN LISTS untracked)
        string(REGEX REPLACE "([][+.*()^$?|\\\\])" "\\\\\\1" pattern "${path}")
        if(path MATCHES "/$") # a folder, with all that is in it
            list(APPEND CPACK_SOURCE_IGNORE_FILES "^${source_folder}/${pattern}")
        elseif(path)
            list(APPEND CPACK_SOURCE_IGNORE_FILES "^${source_folder}/${pattern}$")
        endif()
    endforeach()
endif()
