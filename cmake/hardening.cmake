# SPDX-License-Identifier: MIT
# The usual compiler hardening, for optimised builds: none of it costs a run
# anything measurable. Stack canaries where a function has arrays, checked
# C library calls where sizes are known, probes that stop a large frame from
# jumping past the stack's guard page (Windows programs always probe), and a
# stack that is not executable. ELF programs also get their relocated data
# made read-only before main; Windows programs keep address randomisation
# and DEP, and get no link time stamp, so that two builds of the same
# sources are identical. Static, not position-independent, on purpose: see
# README.md, "Security".
set(optimised $<NOT:$<CONFIG:Debug>>)
if(NOT MSVC) # /GS, /DYNAMICBASE, /HIGHENTROPYVA and /NXCOMPAT are MSVC's defaults
    add_compile_options($<${optimised}:-fstack-protector-strong>)
    add_compile_definitions($<${optimised}:_FORTIFY_SOURCE=2>)
    # MinGW's stack protector lives in a library that only the same flag links in.
    add_link_options($<${optimised}:-fstack-protector-strong>)
    if(WIN32)
        add_link_options(-Wl,--dynamicbase,--high-entropy-va,--nxcompat,--no-insert-timestamp)
    else()
        add_compile_options($<${optimised}:-fstack-clash-protection>)
        add_link_options($<${optimised}:LINKER:-z,relro,-z,now,-z,noexecstack>)
    endif()
endif()
