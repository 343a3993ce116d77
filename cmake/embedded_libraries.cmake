# SPDX-License-Identifier: MIT
# What a statically linked swop holds besides its own code: the C and C++
# runtime libraries, on Linux and with MinGW. Every archive carries their
# notices, THIRD-PARTY-NOTICES.txt beside the README (component notices),
# and the Debian package names their sources in Built-Using, as Debian asks
# of a package that embeds another's code. Both are read from this machine's
# Debian packages that hold those libraries, so they name what is really
# linked, at the versions installed: by cmake/runtime_library_notices.cmake,
# when the notices are installed and when CPack makes the Debian package,
# and never at configure time. A program linked dynamically embeds nothing,
# and gets neither.
if(NOT swop_links_statically)
    return()
elseif(CMAKE_SYSTEM_NAME STREQUAL "Linux")
    set(static_libraries libc.a libstdc++.a libgcc.a libgcc_eh.a)
else() # MinGW
    set(static_libraries libstdc++.a libgcc.a libgcc_eh.a libssp.a libwinpthread.a libmingwex.a)
endif()

find_program(DPKG_QUERY_PROGRAM dpkg-query)
if(NOT DPKG_QUERY_PROGRAM)
    message(STATUS "dpkg-query not found: the packages will carry no notices of the runtime "
                   "libraries linked into swop, and the Debian package no Built-Using field")
    return()
endif()

separate_arguments(runtime_library_compiler NATIVE_COMMAND "${CMAKE_CXX_COMPILER_ARG1}")
list(PREPEND runtime_library_compiler ${CMAKE_CXX_COMPILER})
set(runtime_library_lookup
    "set(COMPILER [==[${runtime_library_compiler}]==])
     set(STATIC_LIBRARIES [==[${static_libraries}]==])
     set(DPKG_QUERY [==[${DPKG_QUERY_PROGRAM}]==])")

set(notices_file ${PROJECT_BINARY_DIR}/THIRD-PARTY-NOTICES.txt)
install(CODE "${runtime_library_lookup}
              set(NOTICES_FILE [==[${notices_file}]==])
              include([==[${PROJECT_SOURCE_DIR}/cmake/runtime_library_notices.cmake]==])"
        COMPONENT notices)
install(FILES ${notices_file} DESTINATION ${document_destination} COMPONENT notices)

# Read by CPack for each package it makes; cmake/packages.cmake uses it.
set(SWOP_RUNTIME_LIBRARY_LOOKUP "${runtime_library_lookup}
     include([==[${PROJECT_SOURCE_DIR}/cmake/runtime_library_notices.cmake]==])")
