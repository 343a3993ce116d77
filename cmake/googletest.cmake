# SPDX-License-Identifier: MIT
# GoogleTest for the test suite, found or built the same way everywhere:
# 1. an installed GoogleTest, if this compiler can link against it (one built
#    by a newer GCC, or against another C++ library, cannot be);
# 2. else GoogleTest built from its sources along with the tests, with the
#    project's own compiler and flags, by FetchContent. The sources are
#    FETCHCONTENT_SOURCE_DIR_GOOGLETEST if set, else those that Debian's and
#    Ubuntu's googletest package installs, else a pinned release downloaded
#    and checked against its SHA-256.
# Configure says which. The tests link googletest_main, which stands for
# the one chosen: an installed GoogleTest that does not link still leaves its
# imported targets behind, under the names the built one would have.
# Included before the project's warning flags, which are for the project's
# own code.
include(FetchContent)
add_library(googletest_main INTERFACE)

set(googletest_release_url
    https://github.com/google/googletest/archive/refs/tags/v1.17.0.tar.gz)
set(googletest_release_sha256 65fab701d9829d38cb77c14acdc431d2108bfdbf8979e40eb8ae567edf10b27c)
set(googletest_distribution_sources /usr/src/googletest)

# Links a program against GTest::gtest_main with this build's compiler and
# flags. Its main, which runs every test, pulls in the library itself, so
# the program needs no source of its own: without a test, it spares
# configure the second that compiling GoogleTest's header takes. Sets
# RESULT_VARIABLE, and WHY_VARIABLE to the linker's first complaint when it
# fails.
function(swop_check_installed_googletest result_variable why_variable)
    set(directory ${CMAKE_BINARY_DIR}/googletest-link-check)
    file(WRITE ${directory}/check.cpp "// GoogleTest's main is the whole program.\n")
    try_compile(links ${directory} SOURCES ${directory}/check.cpp
                LINK_LIBRARIES GTest::gtest_main CXX_STANDARD 17 OUTPUT_VARIABLE output)
    string(REGEX MATCH "[^\n]*(undefined|error)[^\n]*" why "${output}")
    set(${result_variable} ${links} PARENT_SCOPE)
    set(${why_variable} "${why}" PARENT_SCOPE)
endfunction()

find_package(GTest QUIET)
if(GTest_FOUND)
    swop_check_installed_googletest(installed_googletest_links why)
    if(installed_googletest_links)
        message(STATUS "GoogleTest: the installed one (${GTest_DIR})")
        target_link_libraries(googletest_main INTERFACE GTest::gtest_main)
        return()
    endif()
    message(STATUS "GoogleTest: the installed one (${GTest_DIR}) does not link with this "
                   "compiler, so it is built from its sources instead:\n   ${why}")
endif()

if(NOT DEFINED FETCHCONTENT_SOURCE_DIR_GOOGLETEST
   AND EXISTS ${googletest_distribution_sources}/CMakeLists.txt)
    set(FETCHCONTENT_SOURCE_DIR_GOOGLETEST ${googletest_distribution_sources}
        CACHE PATH "GoogleTest's sources, to build it from instead of downloading it")
endif()

set(googletest_archive ${CMAKE_BINARY_DIR}/_deps/googletest-1.17.0.tar.gz)
# What to do when there is no GoogleTest to build from: the end of every
# message that stops configure for want of one.
string(CONCAT googletest_advice
    "The test suite needs it. Any one of these will do:\n"
    "  - install it: on Debian or Ubuntu, sudo apt-get install libgtest-dev; "
    "on macOS, brew install googletest; with vcpkg, vcpkg install gtest;\n"
    "  - give its sources: -D FETCHCONTENT_SOURCE_DIR_GOOGLETEST=/path/to/googletest;\n"
    "  - build the program without the tests: -D BUILD_TESTING=OFF.")
if(FETCHCONTENT_SOURCE_DIR_GOOGLETEST)
    message(STATUS "GoogleTest: built from the sources in ${FETCHCONTENT_SOURCE_DIR_GOOGLETEST}")
elseif(FETCHCONTENT_FULLY_DISCONNECTED)
    # FetchContent then neither downloads nor unpacks: only sources that an
    # earlier configure of this build unpacked will do.
    if(NOT EXISTS ${FETCHCONTENT_BASE_DIR}/googletest-src/CMakeLists.txt)
        message(FATAL_ERROR
                "No GoogleTest that links with this compiler is installed, and "
                "FETCHCONTENT_FULLY_DISCONNECTED forbids downloading or unpacking one.\n"
                "${googletest_advice}")
    endif()
    message(STATUS "GoogleTest: built from the sources unpacked earlier in "
                   "${FETCHCONTENT_BASE_DIR}/googletest-src")
else()
    if(NOT EXISTS ${googletest_archive})
        # Downloaded here rather than by FetchContent, so that a machine with
        # no network gets advice, not a failed build step; and never waits long.
        message(STATUS "GoogleTest: downloading ${googletest_release_url}")
        file(DOWNLOAD ${googletest_release_url} ${googletest_archive}.part STATUS status
             TIMEOUT 300 INACTIVITY_TIMEOUT 30)
        list(GET status 0 status_code)
        if(NOT status_code EQUAL 0)
            list(GET status 1 status_text)
            file(REMOVE ${googletest_archive}.part)
            message(FATAL_ERROR "No GoogleTest that links with this compiler is installed, and "
                                "GoogleTest could not be downloaded (${status_text}).\n"
                                "${googletest_advice}")
        endif()
        file(RENAME ${googletest_archive}.part ${googletest_archive})
    endif()
    message(STATUS "GoogleTest: built from ${googletest_release_url}")
endif()

FetchContent_Declare(googletest URL ${googletest_archive} URL_HASH SHA256=${googletest_release_sha256}
                     DOWNLOAD_EXTRACT_TIMESTAMP ON)
set(BUILD_GMOCK OFF CACHE BOOL "" FORCE)
set(INSTALL_GTEST OFF CACHE BOOL "" FORCE)
# Under MSVC, GoogleTest would swap a DLL runtime for the static one; it
# must link the runtime that the project chose.
if(CMAKE_MSVC_RUNTIME_LIBRARY MATCHES "DLL$")
    set(gtest_force_shared_crt ON CACHE BOOL "" FORCE)
endif()
# GoogleTest's own configure looks for threads and for Python, which only
# its own tests use, and CMake would say "not found" of what is missing as
# it should be (pthread.h under MSVC, Python on a machine without it): its
# checks run quietly, and it is not asked for Python.
set(CMAKE_REQUIRED_QUIET ON)
set(CMAKE_DISABLE_FIND_PACKAGE_Python ON)
FetchContent_MakeAvailable(googletest)
unset(CMAKE_REQUIRED_QUIET)
unset(CMAKE_DISABLE_FIND_PACKAGE_Python)
# Its warnings are its own: they never stop the project's build, and its
# headers are system headers to the tests. (FetchContent_Declare's SYSTEM
# would do the latter, but CMake 3.25 passes it on as part of URL_HASH.)
# Under MSVC, GoogleTest gives its own targets -W4 -WX; the /WX- that
# follows them on the command line takes the -WX back.
set_target_properties(gtest gtest_main PROPERTIES COMPILE_WARNING_AS_ERROR OFF SYSTEM ON)
if(MSVC)
    target_compile_options(gtest PRIVATE /WX-)
    target_compile_options(gtest_main PRIVATE /WX-)
endif()
target_link_libraries(googletest_main INTERFACE gtest_main)
