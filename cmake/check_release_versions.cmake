# SPDX-License-Identifier: MIT
# A release check, not a build requirement: every place that names the
# release agrees with the version that project() names in CMakeLists.txt.
# The newest entries of packaging/changelog and CHANGELOG.md must be for it,
# and every package or tarball name that a document gives (swop-X.Y.Z,
# swop_X.Y.Z) must be of it. Run by CPack before it makes any package or the
# source release, and by CI; a plain configure or build never needs it. A
# copy of the sources without packaging/ is not a release: it configures,
# builds, tests and installs, but no package or source release is made of it.
# Usage: cmake -D SOURCE_DIR=FOLDER -P check_release_versions.cmake
if(NOT DEFINED SOURCE_DIR)
    message(FATAL_ERROR "Usage: cmake -D SOURCE_DIR=FOLDER -P ${CMAKE_CURRENT_LIST_FILE}")
endif()

file(STRINGS ${SOURCE_DIR}/CMakeLists.txt project_line REGEX "^project\\(swop VERSION ")
if(NOT project_line MATCHES "^project\\(swop VERSION ([0-9]+\\.[0-9]+\\.[0-9]+)[ )]")
    message(FATAL_ERROR "CMakeLists.txt names no version in project()")
endif()
set(version ${CMAKE_MATCH_1})
string(REPLACE "." "\\." version_pattern ${version})

if(NOT EXISTS ${SOURCE_DIR}/packaging/changelog)
    message(FATAL_ERROR "packaging/changelog is missing: these sources are not a release, "
                        "and no package or source release is made of them")
endif()
file(STRINGS ${SOURCE_DIR}/packaging/changelog debian_changelog LIMIT_COUNT 1)
if(NOT debian_changelog MATCHES "^swop \\(${version_pattern}\\) ")
    message(FATAL_ERROR "packaging/changelog does not begin with version ${version}")
endif()
file(STRINGS ${SOURCE_DIR}/CHANGELOG.md user_changelog REGEX "^## ")
list(GET user_changelog 0 changelog_head)
if(NOT changelog_head MATCHES "^## ${version_pattern} ")
    message(FATAL_ERROR "CHANGELOG.md's newest entry is not for version ${version}")
endif()

file(GLOB documents LIST_DIRECTORIES false ${SOURCE_DIR}/README.md ${SOURCE_DIR}/BENCHMARKS.md
     ${SOURCE_DIR}/doc/*.md ${SOURCE_DIR}/doc/*.1)
foreach(document IN LISTS documents)
    file(STRINGS ${document} mentions REGEX "swop[-_][0-9]+\\.[0-9]+\\.[0-9]+")
    foreach(line IN LISTS mentions)
        string(REGEX MATCHALL "swop[-_][0-9]+\\.[0-9]+\\.[0-9]+" names "${line}")
        foreach(name IN LISTS names)
            if(NOT name MATCHES "^swop[-_]${version_pattern}$")
                file(RELATIVE_PATH document ${SOURCE_DIR} ${document})
                message(FATAL_ERROR "${document} names ${name}, not version ${version}")
            endif()
        endforeach()
    endforeach()
endforeach()
