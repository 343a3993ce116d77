# SPDX-License-Identifier: MIT
# Run by CPack on each package it has made (CPACK_PACKAGE_FILES). A .deb is
# an ar archive of three members, which CPack writes with the permissions
# that its files got under the umask; dpkg-deb gives every member rw-r--r--.
# This sets that mode in each member's header, in place, so that a .deb does
# not depend on the umask it was made under.
cmake_policy(VERSION 3.25)

foreach(package IN LISTS CPACK_PACKAGE_FILES)
    if(NOT package MATCHES "\\.deb$")
        continue()
    endif()
    file(SIZE "${package}" package_size)
    set(header 8) # after the archive's own "!<arch>\n"
    while(header LESS package_size)
        # A member's header: name (16 bytes), time (12), owner (6), group (6),
        # mode (8, octal), size (10, decimal), then "`\n".
        math(EXPR mode_offset "${header} + 40")
        math(EXPR size_offset "${header} + 48")
        file(READ "${package}" size OFFSET ${size_offset} LIMIT 10)
        execute_process(COMMAND sh -c "printf '100644  ' | dd of=\"$1\" bs=1 seek=$2 conv=notrunc status=none"
                                sh "${package}" ${mode_offset} RESULT_VARIABLE result)
        if(NOT result EQUAL 0)
            message(FATAL_ERROR "Could not set the modes of ${package}'s members")
        endif()
        string(STRIP "${size}" size)
        math(EXPR header "${header} + 60 + ${size} + ${size} % 2")
    endwhile()
endforeach()
