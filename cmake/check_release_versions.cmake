# SPDX-License-Identifier: MIT
# A release check, not a build requirement: every place that names the
# release agrees with the version that project() names in CMakeLists.txt.
# The newest entries of packaging/changelog and CHANGELOG.md must be for it,
# and every package or tarball name that a document gives (swop-X.Y.Z,
# swop_X.Y.Z) and every tag that a document tells a maintainer to make
# (git tag vX.Y.Z) must be of it. packaging/changelog's newest entry must
# give the weekday of its date, and CHANGELOG.md's newest entry and the man
# page must bear that date. Run by CPack before it makes any package or the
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

# The release's date is that of packaging/changelog's newest entry, which
# every package file bears: CHANGELOG.md's newest entry and the man page's
# date give the same day.
file(STRINGS ${SOURCE_DIR}/packaging/changelog trailers
     REGEX "^ -- .*>  [A-Z][a-z][a-z], [0-9]+ [A-Z][a-z][a-z] [0-9]+ ")
list(GET trailers 0 trailer)
string(REGEX MATCH ">  [A-Z][a-z][a-z], ([0-9]+) ([A-Z][a-z][a-z]) ([0-9]+) " date "${trailer}")
set(day ${CMAKE_MATCH_1})
set(month_abbreviation ${CMAKE_MATCH_2})
set(year ${CMAKE_MATCH_3})
string(REGEX REPLACE "^0" "" day "${day}")
set(month_names January February March April May June July August September October November
                December)
set(month_number 0)
foreach(month_name IN LISTS month_names)
    math(EXPR month_number "${month_number} + 1")
    string(SUBSTRING ${month_name} 0 3 abbreviation)
    if(abbreviation STREQUAL month_abbreviation)
        set(month ${month_name})
        set(month_of_year ${month_number})
    endif()
endforeach()
if(NOT DEFINED month)
    message(FATAL_ERROR "packaging/changelog's newest entry has no date that reads as a Debian trailer's")
endif()
# The weekday of that date, by Sakamoto's method (0 is Sunday): dpkg and
# lintian take a trailer whose weekday is not its date's as a fault.
string(REGEX MATCH ">  ([A-Z][a-z][a-z]), " _ "${trailer}")
set(weekday_given ${CMAKE_MATCH_1})
set(month_offsets 0 3 2 5 0 3 5 1 4 6 2 4)
math(EXPR month_index "${month_of_year} - 1")
list(GET month_offsets ${month_index} offset)
set(weekday_year ${year})
if(month_of_year LESS 3)
    math(EXPR weekday_year "${year} - 1")
endif()
math(EXPR weekday_number "(${weekday_year} + ${weekday_year} / 4 - ${weekday_year} / 100 + ${weekday_year} / 400 + ${offset} + ${day}) % 7")
set(weekdays Sun Mon Tue Wed Thu Fri Sat)
list(GET weekdays ${weekday_number} weekday)
if(NOT weekday_given STREQUAL weekday)
    message(FATAL_ERROR "packaging/changelog's newest entry is dated ${weekday_given}, ${day} "
                        "${month_abbreviation} ${year}, but that day is a ${weekday}")
endif()
if(NOT changelog_head STREQUAL "## ${version} (${day} ${month} ${year})")
    message(FATAL_ERROR "CHANGELOG.md's newest entry is not dated ${day} ${month} ${year}, "
                        "as packaging/changelog's is")
endif()
file(STRINGS ${SOURCE_DIR}/doc/swop.1 manual_date REGEX "^\\.Dd ")
if(NOT manual_date STREQUAL ".Dd ${month} ${day}, ${year}")
    message(FATAL_ERROR "doc/swop.1 is dated \"${manual_date}\", not .Dd ${month} ${day}, ${year}, "
                        "the date of packaging/changelog's newest entry")
endif()

file(GLOB documents LIST_DIRECTORIES false ${SOURCE_DIR}/README.md ${SOURCE_DIR}/BENCHMARKS.md
     ${SOURCE_DIR}/doc/*.md ${SOURCE_DIR}/doc/*.1)
# A package or tarball name, or a tag, each with the version it names.
set(versioned "(swop[-_]|git tag v)[0-9]+\\.[0-9]+\\.[0-9]+")
foreach(document IN LISTS documents)
    file(STRINGS ${document} mentions REGEX "${versioned}")
    foreach(line IN LISTS mentions)
        string(REGEX MATCHALL "${versioned}" names "${line}")
        foreach(name IN LISTS names)
            if(NOT name MATCHES "^(swop[-_]|git tag v)${version_pattern}$")
                file(RELATIVE_PATH document ${SOURCE_DIR} ${document})
                message(FATAL_ERROR "${document} names ${name}, not version ${version}")
            endif()
        endforeach()
    endforeach()
endforeach()
