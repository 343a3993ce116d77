# SPDX-License-Identifier: MIT
# GoogleTest from Debian's packages. A native build with the system's own
# compiler and standard library links the installed library (libgtest-dev).
# A build whose code cannot link that library, a cross build or one against
# libc++, builds it from the sources that the googletest package ships, with
# the project's own compiler and flags. Included before the project's warning
# flags, which are for the project's own code.
option(SWOP_GOOGLETEST_FROM_SOURCE "Build GoogleTest from its sources along with the tests"
       ${CMAKE_CROSSCOMPILING})

if(SWOP_GOOGLETEST_FROM_SOURCE)
    set(GOOGLETEST_SOURCE_DIR /usr/src/googletest CACHE PATH "GoogleTest's sources")
    if(NOT EXISTS ${GOOGLETEST_SOURCE_DIR}/CMakeLists.txt)
        message(FATAL_ERROR "GoogleTest's sources are not in ${GOOGLETEST_SOURCE_DIR}: install them "
                            "(on Debian: apt-get install googletest), set GOOGLETEST_SOURCE_DIR, "
                            "or configure with -D BUILD_TESTING=OFF")
    endif()
    set(BUILD_GMOCK OFF CACHE BOOL "" FORCE)
    set(INSTALL_GTEST OFF CACHE BOOL "" FORCE)
    add_subdirectory(${GOOGLETEST_SOURCE_DIR} ${CMAKE_BINARY_DIR}/googletest EXCLUDE_FROM_ALL SYSTEM)
    # Its warnings are its own: they never stop the project's build.
    set_target_properties(gtest gtest_main PROPERTIES COMPILE_WARNING_AS_ERROR OFF)
else()
    find_package(GTest)
    if(NOT GTest_FOUND)
        message(FATAL_ERROR "GoogleTest was not found: install it (on Debian: apt-get install "
                            "libgtest-dev), or configure with -D BUILD_TESTING=OFF")
    endif()
endif()
