# SPDX-License-Identifier: MIT
# What a release program holds besides swop's own code: the C and C++
# runtime libraries that it is linked with statically, on Linux and with
# MinGW. Every package carries their notices, and the Debian package names
# their sources in Built-Using, as Debian asks of a package that embeds
# another's code. Both are read at configure time from this machine's Debian
# packages that hold those libraries, so they name what is really linked,
# at the versions installed.
#
# Sets SWOP_BUILT_USING ("glibc (= 2.36-9+deb12u14), gcc-12 (= ...)"), and
# installs THIRD-PARTY-NOTICES.txt beside the README (component notices):
# each of those packages' copyright files, then the texts of the common
# licences that they name.
set(SWOP_BUILT_USING "")
if(CMAKE_SYSTEM_NAME STREQUAL "Linux")
    set(static_libraries libc.a libstdc++.a libgcc.a libgcc_eh.a)
elseif(WIN32 AND NOT MSVC)
    set(static_libraries libstdc++.a libgcc.a libgcc_eh.a libssp.a libwinpthread.a libmingwex.a)
else()
    return() # linked dynamically, or with MSVC: nothing of these is packaged
endif()

find_program(DPKG_QUERY_PROGRAM dpkg-query)
if(NOT DPKG_QUERY_PROGRAM)
    message(STATUS "dpkg-query not found: the packages will carry no notices of the runtime "
                   "libraries linked into swop, and the Debian package no Built-Using field")
    return()
endif()

set(packages "")
foreach(library IN LISTS static_libraries)
    execute_process(COMMAND ${CMAKE_CXX_COMPILER} -print-file-name=${library}
                    OUTPUT_VARIABLE path OUTPUT_STRIP_TRAILING_WHITESPACE)
    file(REAL_PATH "${path}" path)
    execute_process(COMMAND ${DPKG_QUERY_PROGRAM} --search "${path}" OUTPUT_VARIABLE owner
                    ERROR_QUIET RESULT_VARIABLE result)
    if(NOT result EQUAL 0 OR NOT owner MATCHES "^([^:, ]+)")
        message(FATAL_ERROR "No Debian package holds ${path}, which swop is linked with: "
                            "its notices cannot be packaged")
    endif()
    list(APPEND packages ${CMAKE_MATCH_1})
endforeach()
list(REMOVE_DUPLICATES packages)

set(sources "")
set(notices "")
set(copyright_files "")
foreach(package IN LISTS packages)
    execute_process(
        COMMAND ${DPKG_QUERY_PROGRAM} --show
                "--showformat=\${source:Package}\t\${source:Version}\t\${Version}" ${package}
        OUTPUT_VARIABLE fields COMMAND_ERROR_IS_FATAL ANY)
    string(REPLACE "\t" ";" fields "${fields}")
    list(GET fields 0 source)
    list(GET fields 1 source_version)
    list(GET fields 2 version)
    list(APPEND sources "${source} (= ${source_version})")
    file(REAL_PATH /usr/share/doc/${package}/copyright copyright_file)
    if(copyright_file IN_LIST copyright_files)
        continue() # several packages of one source share their copyright file
    endif()
    list(APPEND copyright_files ${copyright_file})
    file(READ ${copyright_file} copyright)
    string(APPEND notices "\n==== ${package} ${version}, built from ${source} ${source_version}\n\n"
                          "${copyright}")
endforeach()
list(REMOVE_DUPLICATES sources)
list(JOIN sources ", " SWOP_BUILT_USING)

string(REGEX MATCHALL "/usr/share/common-licenses/[A-Za-z0-9.+-]*[A-Za-z0-9+]" licences
       "${notices}")
set(licence_files "")
foreach(licence IN LISTS licences)
    if(EXISTS ${licence})
        file(REAL_PATH ${licence} licence) # GPL is a link to GPL-3, and so on
        list(APPEND licence_files ${licence})
    endif()
endforeach()
list(REMOVE_DUPLICATES licence_files)
list(SORT licence_files)
foreach(licence IN LISTS licence_files)
    file(READ ${licence} text)
    string(APPEND notices "\n==== ${licence}\n\n${text}")
endforeach()

list(JOIN packages ", " package_names)
set(relinking "")
if(CMAKE_SYSTEM_NAME STREQUAL "Linux")
    set(relinking "The GNU C Library is under the GNU Lesser General Public License, which\n"
                  "lets you link swop again against another version of it: swop's own\n"
                  "sources are enough for that.\n")
endif()
file(WRITE ${PROJECT_BINARY_DIR}/THIRD-PARTY-NOTICES.txt
     "swop is linked statically with the C and C++ runtime libraries of the\n"
     "compiler that built it, so the program holds code of theirs as well as\n"
     "its own (see LICENSE). They came from these Debian packages:\n"
     "${package_names}.\n"
     ${relinking}
     "Their copyright files, and the licences those name, follow.\n"
     "${notices}")
install(FILES ${PROJECT_BINARY_DIR}/THIRD-PARTY-NOTICES.txt DESTINATION ${document_destination}
        COMPONENT notices)
message(STATUS "Linked statically from: ${SWOP_BUILT_USING}")
