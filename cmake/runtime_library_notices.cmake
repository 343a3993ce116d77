# SPDX-License-Identifier: MIT
# Looks up, in this machine's Debian packages, the C and C++ runtime
# libraries that a release program is linked with statically, and what their
# packages say of them. Read by the install step and by CPack, never at
# configure time: only an installation or a package needs it, and the
# look-up takes most of a second.
# Takes COMPILER (the compiler with any arguments it always takes),
# STATIC_LIBRARIES and DPKG_QUERY. Sets BUILT_USING, the sources of those
# packages at their versions ("glibc (= 2.36-9+deb12u14), gcc-12 (= ...)"),
# and, where NOTICES_FILE is set, writes there the notices that every archive
# carries: a header, each package's copyright file, then the texts of the
# common licences that those name.
#
# A library that no Debian package holds (a compiler installed outside the
# package manager, say) has no copyright file to copy. Packages are made for
# others, so CPack, which sets the environment variable SWOP_MAKING_PACKAGES,
# stops there; an installation for oneself goes on, and the notices and a
# warning name the libraries whose notices are missing.

# Install scripts and CPack read this with no policies of the project's.
cmake_policy(VERSION 3.25)

set(packages "")
set(untraced "")
foreach(library IN LISTS STATIC_LIBRARIES)
    execute_process(COMMAND ${COMPILER} -print-file-name=${library}
                    OUTPUT_VARIABLE path OUTPUT_STRIP_TRAILING_WHITESPACE)
    file(REAL_PATH "${path}" path)
    execute_process(COMMAND ${DPKG_QUERY} --search "${path}" OUTPUT_VARIABLE owner ERROR_QUIET
                    RESULT_VARIABLE result)
    if(result EQUAL 0 AND owner MATCHES "^([^:, ]+)")
        list(APPEND packages ${CMAKE_MATCH_1})
    elseif(DEFINED ENV{SWOP_MAKING_PACKAGES})
        message(FATAL_ERROR "No Debian package holds ${path}, which swop is linked with: "
                            "its notices cannot be packaged")
    else()
        message(WARNING "No Debian package holds ${path}, which swop is linked with: "
                        "THIRD-PARTY-NOTICES.txt lacks its notices")
        list(APPEND untraced ${path})
    endif()
endforeach()
list(REMOVE_DUPLICATES packages)

set(sources "")
set(notices "")
set(copyright_files "")
foreach(package IN LISTS packages)
    execute_process(
        COMMAND ${DPKG_QUERY} --show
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
list(JOIN sources ", " BUILT_USING)

if(NOT NOTICES_FILE)
    return()
endif()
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
if("libc.a" IN_LIST STATIC_LIBRARIES)
    set(relinking "The GNU C Library is under the GNU Lesser General Public License, which\n"
                  "lets you link swop again against another version of it: swop's own\n"
                  "sources are enough for that.\n")
endif()
set(missing "")
if(untraced)
    list(JOIN untraced "\n  " untraced)
    set(missing "No Debian package holds these, so their notices are missing here:\n  ${untraced}\n")
endif()
file(WRITE ${NOTICES_FILE}
     "swop is linked statically with the C and C++ runtime libraries of the\n"
     "compiler that built it, so the program holds code of theirs as well as\n"
     "its own (see LICENSE). They came from these Debian packages:\n"
     "${package_names}.\n"
     ${missing}
     ${relinking}
     "Their copyright files, and the licences those name, follow.\n"
     "${notices}")
