# SPDX-License-Identifier: MIT
# The usual compiler hardening, for optimised builds, at a cost to a run of
# 92 instructions in about 20,000 (doc/security.md). Stack canaries where a
# function has a local array or takes a local's address, checked C library
# calls where sizes are known, probes that stop a large frame from jumping
# past the stack's guard page (Windows programs always probe), and a stack
# that is not executable. Linux programs also get their relocated data made
# read-only before main; Windows programs keep address randomisation and
# DEP, and get no link time stamp, so that two builds of the same sources
# are identical. Linked statically (SWOP_LINK_STATICALLY), not
# position-independent, on purpose: see doc/security.md.
#
# Each flag goes only to a toolchain that takes it: a user's compiler may be
# newer, older or Apple's, and a flag it rejects would stop the build.
#
# CMake's own line for each check would end in "Failed" wherever a toolchain
# answers no, which is as it should be on many (Apple's clang takes no
# -fstack-clash-protection, and most toolchains do not define
# _FORTIFY_SOURCE): the checks run quietly. Configure says in one line which
# protections optimised builds get, and what each check found in a line of
# its own at the verbose log level (cmake --log-level=VERBOSE), for those
# who build for others.
if(MSVC) # /GS, /DYNAMICBASE, /HIGHENTROPYVA and /NXCOMPAT are MSVC's defaults
    return()
endif()

if(WIN32) # MinGW, every build type
    add_link_options(LINKER:--dynamicbase,--high-entropy-va,--nxcompat,--no-insert-timestamp)
endif()

# A build that makes only Debug programs, as the test preset does, gets none
# of the rest, so its checks would decide nothing: they are left out, and
# its configure is the shorter for it.
if(CMAKE_BUILD_TYPE STREQUAL "Debug" AND NOT CMAKE_CONFIGURATION_TYPES)
    return()
endif()

include(CheckCXXCompilerFlag)
include(CheckCXXSourceCompiles)
include(CheckLinkerFlag)
set(CMAKE_REQUIRED_QUIET ON)

set(optimised $<NOT:$<CONFIG:Debug>>)

# The protections that every build but a Debug one gets, in plain words.
set(swop_protections "")

# Says what a check found, at the verbose log level, and adds PROTECTION to
# the protections where the check says yes.
function(swop_say_hardening taken what_if_taken what_if_not protection)
    if(${taken})
        message(VERBOSE "Hardening of optimised builds: ${what_if_taken}")
        list(APPEND swop_protections "${protection}")
        set(swop_protections "${swop_protections}" PARENT_SCOPE)
    else()
        message(VERBOSE "Hardening of optimised builds: ${what_if_not}")
    endif()
endfunction()

# A flag counts as taken only if the compiler takes it without a word: clang
# accepts some flags for targets where they do nothing, and says so only in a
# warning.
function(swop_compiler_takes flag result_variable)
    set(CMAKE_REQUIRED_FLAGS -Werror)
    check_cxx_compiler_flag(${flag} ${result_variable})
endfunction()

swop_compiler_takes(-fstack-protector-strong SWOP_COMPILER_TAKES_STACK_PROTECTOR)
swop_say_hardening(SWOP_COMPILER_TAKES_STACK_PROTECTOR
                   "the compiler takes -fstack-protector-strong: used"
                   "the compiler does not take -fstack-protector-strong without a warning: left out"
                   "stack protector")
if(SWOP_COMPILER_TAKES_STACK_PROTECTOR)
    add_compile_options($<${optimised}:-fstack-protector-strong>)
    # MinGW's stack protector lives in a library that only the same flag links in.
    add_link_options($<${optimised}:-fstack-protector-strong>)
endif()

# Windows programs probe anyway; clang takes this flag for Linux targets only.
if(NOT WIN32)
    swop_compiler_takes(-fstack-clash-protection SWOP_COMPILER_TAKES_STACK_CLASH_PROTECTION)
    swop_say_hardening(SWOP_COMPILER_TAKES_STACK_CLASH_PROTECTION
                       "the compiler takes -fstack-clash-protection: used"
                       "the compiler does not take -fstack-clash-protection for this target without a warning: left out"
                       "stack clash protection")
    if(SWOP_COMPILER_TAKES_STACK_CLASH_PROTECTION)
        add_compile_options($<${optimised}:-fstack-clash-protection>)
    endif()
endif()

# _FORTIFY_SOURCE: some toolchains define it already when optimising (Ubuntu's
# GCC does, and so do Fedora's and Arch's CXXFLAGS). Defining it again would
# be a redefinition, so the level they chose stands. Where nothing defines
# it, the project does: 3 where the compiler and C library take that level
# without a warning, else 2.
set(CMAKE_REQUIRED_FLAGS -O2)
check_cxx_source_compiles(
    "#if !defined(_FORTIFY_SOURCE)
     #error _FORTIFY_SOURCE is not defined
     #endif
     int main() { return 0; }"
    SWOP_TOOLCHAIN_DEFINES_FORTIFY_SOURCE)
if(SWOP_TOOLCHAIN_DEFINES_FORTIFY_SOURCE)
    message(VERBOSE "Hardening of optimised builds: the toolchain defines _FORTIFY_SOURCE itself: "
                    "its level stands")
    list(APPEND swop_protections "checked C library calls, at the toolchain's level")
else()
    set(CMAKE_REQUIRED_FLAGS "-O2 -D_FORTIFY_SOURCE=3 -Werror")
    check_cxx_source_compiles("#include <cstring>
                               int main() { return 0; }" SWOP_TOOLCHAIN_TAKES_FORTIFY_SOURCE_3)
    if(SWOP_TOOLCHAIN_TAKES_FORTIFY_SOURCE_3)
        set(level 3)
        set(nor "")
    else()
        set(level 2)
        set(nor ", nor take level 3 without a warning")
    endif()
    add_compile_definitions($<${optimised}:_FORTIFY_SOURCE=${level}>)
    message(VERBOSE "Hardening of optimised builds: the toolchain does not define "
                    "_FORTIFY_SOURCE${nor}: the build defines it, level ${level}")
    list(APPEND swop_protections "checked C library calls (level ${level})")
endif()
unset(CMAKE_REQUIRED_FLAGS)

if(CMAKE_SYSTEM_NAME STREQUAL "Linux")
    check_linker_flag(CXX "LINKER:-z,relro,-z,now,-z,noexecstack" SWOP_LINKER_TAKES_ELF_HARDENING)
    swop_say_hardening(SWOP_LINKER_TAKES_ELF_HARDENING
                       "the linker takes -z relro -z now -z noexecstack: used"
                       "the linker does not take -z relro -z now -z noexecstack: left out"
                       "read-only relocations and a stack that is not executable")
    if(SWOP_LINKER_TAKES_ELF_HARDENING)
        add_link_options($<${optimised}:LINKER:-z,relro,-z,now,-z,noexecstack>)
    endif()
elseif(WIN32)
    message(VERBOSE "Hardening of optimised builds: the linker makes Windows programs with "
                    "--dynamicbase --high-entropy-va --nxcompat")
    list(APPEND swop_protections "address randomisation and data execution prevention")
endif()
unset(CMAKE_REQUIRED_QUIET)

list(JOIN swop_protections ", " protections)
message(STATUS "Protections of optimised builds: ${protections}")
# The C library checks its calls only where the compiler optimises: a build
# of one type whose flags give no -O level gets no checked calls, and says so.
if(NOT CMAKE_CONFIGURATION_TYPES)
    string(TOUPPER "${CMAKE_BUILD_TYPE}" type)
    if(NOT " ${CMAKE_CXX_FLAGS} ${CMAKE_CXX_FLAGS_${type}} " MATCHES " -O([1-3sgz]|fast)? ")
        message(STATUS "This build's flags give no -O level: the C library checks none of "
                       "its calls here, whatever the level above")
    endif()
endif()
