# SPDX-License-Identifier: MIT
# The row of cmake/processors.txt, the table of Linux processors, for the
# processor this build is for (CMAKE_SYSTEM_PROCESSOR): its Debian
# architecture in swop_debian_architecture, and the most extra stack a
# failing run may take in swop_most_extra_for_a_failure, each empty where
# the table gives none or has no row.
set(swop_debian_architecture "")
set(swop_most_extra_for_a_failure "")
# A change to the table configures the build again.
set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS ${PROJECT_SOURCE_DIR}/cmake/processors.txt)
file(STRINGS ${PROJECT_SOURCE_DIR}/cmake/processors.txt swop_processor_rows REGEX "^[^#]")
foreach(row IN LISTS swop_processor_rows)
    string(REPLACE "|" ";" fields "${row}")
    list(LENGTH fields field_count)
    if(NOT field_count EQUAL 8)
        message(FATAL_ERROR "cmake/processors.txt: a row without its 8 fields: ${row}")
    endif()
    list(GET fields 1 processor)
    if(processor STREQUAL CMAKE_SYSTEM_PROCESSOR)
        list(GET fields 3 swop_debian_architecture)
        list(GET fields 6 swop_most_extra_for_a_failure)
    endif()
endforeach()
foreach(variable IN ITEMS swop_debian_architecture swop_most_extra_for_a_failure)
    if(${variable} STREQUAL "-")
        set(${variable} "")
    endif()
endforeach()
