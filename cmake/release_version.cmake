# SPDX-License-Identifier: MIT
# The release's date: the date of the newest entry in packaging/changelog,
# as SWOP_RELEASE_EPOCH, in seconds since 1970. CPack takes it for
# SOURCE_DATE_EPOCH where that is not set, so that two builds of one release
# make the same package files. A copy of the sources without packaging/ (a
# distribution's repack, say) configures, builds, tests and installs all the
# same, but is not a release: the release check,
# cmake/check_release_versions.cmake, which also checks that the changelogs
# and documents agree on the version, stops CPack before it makes any
# package or the source release of it.
if(NOT EXISTS ${PROJECT_SOURCE_DIR}/packaging/changelog)
    unset(SWOP_RELEASE_EPOCH)
    return()
endif()
file(STRINGS ${PROJECT_SOURCE_DIR}/packaging/changelog debian_changelog)

# The newest entry's trailer: " -- NAME <ADDRESS>  Tue, 15 Dec 2026 12:00:00 +0000".
set(trailer_pattern "^ -- .*>  [A-Z][a-z][a-z], ([0-9]+) ([A-Z][a-z][a-z]) ([0-9]+) ([0-9]+):([0-9]+):([0-9]+) ([-+])([0-9][0-9])([0-9][0-9])$")
list(FILTER debian_changelog INCLUDE REGEX "${trailer_pattern}")
list(GET debian_changelog 0 trailer)
string(REGEX MATCH "${trailer_pattern}" trailer "${trailer}")
set(day ${CMAKE_MATCH_1})
set(year ${CMAKE_MATCH_3})
# 1HH - 100 reads an hour such as 08 as a decimal number.
math(EXPR time_of_day
     "(1${CMAKE_MATCH_4} - 100) * 3600 + (1${CMAKE_MATCH_5} - 100) * 60 + 1${CMAKE_MATCH_6} - 100")
math(EXPR time_zone "${CMAKE_MATCH_7}((1${CMAKE_MATCH_8} - 100) * 3600 + (1${CMAKE_MATCH_9} - 100) * 60)")
set(months Jan Feb Mar Apr May Jun Jul Aug Sep Oct Nov Dec)
list(FIND months ${CMAKE_MATCH_2} month)
math(EXPR month "${month} + 1")
# Days since 1970-01-01 of a date in the Gregorian calendar, counting the
# year from March, so that a leap day ends it.
if(month LESS_EQUAL 2)
    math(EXPR year "${year} - 1")
    math(EXPR month_from_march "${month} + 9")
else()
    math(EXPR month_from_march "${month} - 3")
endif()
math(EXPR era "${year} / 400")
math(EXPR year_of_era "${year} - ${era} * 400")
math(EXPR day_of_year "(153 * ${month_from_march} + 2) / 5 + ${day} - 1")
math(EXPR day_of_era
     "${year_of_era} * 365 + ${year_of_era} / 4 - ${year_of_era} / 100 + ${day_of_year}")
math(EXPR days "${era} * 146097 + ${day_of_era} - 719468")
math(EXPR SWOP_RELEASE_EPOCH "${days} * 86400 + ${time_of_day} - (${time_zone})")
