# SPDX-License-Identifier: MIT
# Debug information that the project's tools can read. Valgrind 3.19, the one
# Debian 12 has, cannot read the DWARF 5 that clang emits by default, and
# memcheck is part of the test suite: clang builds emit DWARF 4.
if(CMAKE_CXX_COMPILER_ID MATCHES "Clang" AND NOT MSVC)
    add_compile_options($<$<CONFIG:Debug,RelWithDebInfo>:-gdwarf-4>)
endif()
