# SPDX-License-Identifier: MIT
# The packages, made by CPack from the install() rules. The archives, a
# .tar.gz on Linux and a .zip on Windows, hold what `cmake --install` puts in
# place, in a folder of their own. The Debian package holds the program, the
# README and the documents it links to, with the files that Debian asks for
# instead of the rest: its copyright file carries the licence, and its man
# page and changelog are compressed. Every package file has its SHA-256
# beside it, and two builds of one release make the same files, byte for
# byte. The source release is in cmake/source_release.cmake.
include(cmake/release_version.cmake)

set(CPACK_PACKAGE_NAME swop)
set(CPACK_PACKAGE_VENDOR "The swop authors")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "${PROJECT_DESCRIPTION}")
string(CONCAT CPACK_PACKAGE_DESCRIPTION
       "swop follows three integers, x, y and z, through one call of a procedure\n"
       "named Swop, and prints eight lines that show how each of its three\n"
       "parameter modes behaves: x is a read-only input that Swop cannot change,\n"
       "y is copied in and copied back, and z is only copied back, so that the\n"
       "caller's value never reaches Swop while the value Swop leaves in it does\n"
       "come back.\n"
       "\n"
       "It is a small program for learners, exact to the byte: every value goes\n"
       "out in an 11-column field, one unbuffered write at a time, and a failed\n"
       "write ends it with a report and exit status 1. The man page and the\n"
       "README explain each line.")
set(CPACK_RESOURCE_FILE_LICENSE ${PROJECT_SOURCE_DIR}/LICENSE)
set(CPACK_SYSTEM_NAME ${CMAKE_SYSTEM_NAME}-${CMAKE_SYSTEM_PROCESSOR})
set(CPACK_VERBATIM_VARIABLES ON)
set(CPACK_PACKAGE_CHECKSUM SHA256)
# CPack makes the folders of what it packages under the umask, and copies
# the sources with the permissions of the checkout: both are set plainly
# before anything is archived.
set(CPACK_PRE_BUILD_SCRIPTS ${PROJECT_SOURCE_DIR}/cmake/package_permissions.cmake)
set(CPACK_POST_BUILD_SCRIPTS ${PROJECT_SOURCE_DIR}/cmake/deb_member_modes.cmake)

# Read by CPack as it makes each package, the source release included.
# First the release check: no package is made of sources whose changelogs
# or documents name another version. Package files are stamped with
# SOURCE_DATE_EPOCH: the release's date unless the environment says
# otherwise. A .zip keeps each member's time as a DOS time, which has no
# time zone and which CPack writes in local time: CPack works in UTC, so
# that a .zip made in any time zone bears the release's date as UTC has it,
# and is the same to the byte. SWOP_MAKING_PACKAGES tells
# cmake/runtime_library_notices.cmake that its notices are for others.
set(built_using_lookup "")
if(SWOP_RUNTIME_LIBRARY_LOOKUP) # set where the program embeds the runtime libraries
    string(CONCAT built_using_lookup
           "if(CPACK_GENERATOR STREQUAL \"DEB\")\n" "${SWOP_RUNTIME_LIBRARY_LOOKUP}\n"
           [[    set(CPACK_DEBIAN_PACKAGE_SOURCE "swop\nBuilt-Using: ${BUILT_USING}")]] "\n"
           "endif()\n")
endif()
set(release_date "")
if(DEFINED SWOP_RELEASE_EPOCH)
    string(CONCAT release_date "if(NOT DEFINED ENV{SOURCE_DATE_EPOCH})\n"
           "    set(ENV{SOURCE_DATE_EPOCH} ${SWOP_RELEASE_EPOCH})\n" "endif()\n")
endif()
set(CPACK_PROJECT_CONFIG_FILE ${PROJECT_BINARY_DIR}/package_config.cmake)
file(CONFIGURE OUTPUT ${CPACK_PROJECT_CONFIG_FILE} @ONLY CONTENT [[
set(SOURCE_DIR [==[@PROJECT_SOURCE_DIR@]==])
include([==[@PROJECT_SOURCE_DIR@/cmake/check_release_versions.cmake]==])
@release_date@set(ENV{TZ} UTC)
set(ENV{SWOP_MAKING_PACKAGES} 1)
@built_using_lookup@]])

if(NOT WIN32)
    set(CPACK_STRIP_FILES ON) # see CMakeLists.txt for Windows
endif()

if(WIN32)
    set(CPACK_GENERATOR ZIP)
else()
    set(CPACK_GENERATOR TGZ)
endif()

# The Debian package: its own copyright file, changelog and lintian
# overrides, and the man page and changelog compressed as Debian wants them,
# with gzip's maximum compression and no time stamp. Only the package's own
# installation compresses them; a plain build has no use for them. Without
# gzip there is no Debian package, and the package workflow makes the
# .tar.gz alone.
if(CMAKE_SYSTEM_NAME STREQUAL "Linux" AND EXISTS ${PROJECT_SOURCE_DIR}/packaging)
    find_program(GZIP_PROGRAM gzip)
    if(NOT GZIP_PROGRAM)
        message(STATUS "gzip not found: the package workflow will make the .tar.gz alone, "
                       "without the Debian package")
    endif()
endif()
# Debian's name for the processor the program is built for, which a cross
# build cannot ask dpkg on this machine for: its row's in the table of
# processors (cmake/processors.cmake). A processor without one gets no
# Debian package, and configure says so.
set(debian_architecture "${swop_debian_architecture}")
if(GZIP_PROGRAM AND NOT debian_architecture)
    message(STATUS "The processor ${CMAKE_SYSTEM_PROCESSOR} has no Debian architecture in "
                   "cmake/processors.txt: the package workflow will make "
                   "the .tar.gz alone, without the Debian package")
endif()
if(GZIP_PROGRAM AND debian_architecture)
    list(APPEND CPACK_GENERATOR DEB)
    set(SWOP_PACKAGE_MAINTAINER "The swop authors <swop@example.org>"
        CACHE STRING "Maintainer field of the Debian package: a name and an e-mail address")
    set(CPACK_DEBIAN_PACKAGE_MAINTAINER "${SWOP_PACKAGE_MAINTAINER}")
    set(CPACK_DEBIAN_PACKAGE_SECTION education)
    # CPack writes no Built-Using field of its own, but writes Source as
    # given: the project's config file above puts the field after it, on a
    # line of its own, where the program embeds the runtime libraries.
    set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
    set(CPACK_DEBIAN_PACKAGE_ARCHITECTURE ${debian_architecture})
    set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
    set(CPACK_DEB_COMPONENT_INSTALL ON)
    set(CPACK_COMPONENTS_GROUPING ALL_COMPONENTS_IN_ONE)
    set(CPACK_COMPONENTS_ALL program readme documents debian)

    set(compressed_directory ${PROJECT_BINARY_DIR}/debian)
    foreach(source IN ITEMS doc/swop.1 packaging/changelog)
        get_filename_component(name ${source} NAME)
        install(CODE "
            file(MAKE_DIRECTORY \"${compressed_directory}\")
            execute_process(COMMAND \"${GZIP_PROGRAM}\" -9nc \"${PROJECT_SOURCE_DIR}/${source}\"
                            OUTPUT_FILE \"${compressed_directory}/${name}.gz\"
                            COMMAND_ERROR_IS_FATAL ANY)"
                COMPONENT debian EXCLUDE_FROM_ALL)
    endforeach()
    install(FILES ${compressed_directory}/swop.1.gz DESTINATION ${CMAKE_INSTALL_MANDIR}/man1
            COMPONENT debian EXCLUDE_FROM_ALL)
    install(FILES packaging/copyright ${compressed_directory}/changelog.gz
            DESTINATION ${CMAKE_INSTALL_DOCDIR} COMPONENT debian EXCLUDE_FROM_ALL)
    # A static program says why to lintian; a dynamic one depends on the
    # packages of the libraries it loads.
    if(swop_links_statically)
        install(FILES packaging/lintian-overrides
                DESTINATION ${CMAKE_INSTALL_DATAROOTDIR}/lintian/overrides RENAME swop
                COMPONENT debian EXCLUDE_FROM_ALL)
    else()
        set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
    endif()
endif()

include(cmake/source_release.cmake)
include(CPack)
