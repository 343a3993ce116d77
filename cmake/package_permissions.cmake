# SPDX-License-Identifier: MIT
# Run by CPack on what it is about to package (CPACK_TEMPORARY_INSTALL_DIRECTORY),
# so that a package does not depend on the umask it was made under: every
# folder, and every file its owner may run, gets rwxr-xr-x; every other file
# rw-r--r--.
cmake_policy(VERSION 3.25)
if(CMAKE_HOST_WIN32)
    return() # Windows keeps no Unix permissions
endif()

file(GLOB_RECURSE entries LIST_DIRECTORIES true "${CPACK_TEMPORARY_INSTALL_DIRECTORY}/*")
foreach(entry IN LISTS entries)
    if(IS_SYMLINK "${entry}")
        continue()
    endif()
    file(REAL_PATH "${entry}" entry)
    if(IS_DIRECTORY "${entry}")
        file(CHMOD "${entry}" PERMISSIONS OWNER_READ OWNER_WRITE OWNER_EXECUTE GROUP_READ
                                          GROUP_EXECUTE WORLD_READ WORLD_EXECUTE)
    else()
        execute_process(COMMAND test -x "${entry}" RESULT_VARIABLE not_executable)
        if(not_executable EQUAL 0)
            file(CHMOD "${entry}" PERMISSIONS OWNER_READ OWNER_WRITE OWNER_EXECUTE GROUP_READ
                                              GROUP_EXECUTE WORLD_READ WORLD_EXECUTE)
        else()
            file(CHMOD "${entry}" PERMISSIONS OWNER_READ OWNER_WRITE GROUP_READ WORLD_READ)
        endif()
    endif()
endforeach()
