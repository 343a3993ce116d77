# SPDX-License-Identifier: MIT
# The command that compiles one source file alone, as the build compiles,
# against the same standard library, for the checks that a change must not
# compile: the compiler and the arguments it always takes, in
# swop_compile_alone_compiler, and its flags, in swop_compile_alone_flags.
# With GCC and clang it compiles into an object file, since zig's clang
# cannot check syntax alone. A check adds where the object goes and the
# include option, which its include folder follows.
separate_arguments(swop_compile_alone_compiler NATIVE_COMMAND "${CMAKE_CXX_COMPILER_ARG1}")
list(PREPEND swop_compile_alone_compiler ${CMAKE_CXX_COMPILER})
separate_arguments(swop_compile_alone_flags NATIVE_COMMAND "${CMAKE_CXX_FLAGS}")
if(CMAKE_CXX_COMPILER_TARGET AND CMAKE_CXX_COMPILE_OPTIONS_TARGET)
    list(APPEND swop_compile_alone_flags
         "${CMAKE_CXX_COMPILE_OPTIONS_TARGET}${CMAKE_CXX_COMPILER_TARGET}")
endif()
if(MSVC)
    list(APPEND swop_compile_alone_flags /nologo /std:c++17 /Zs)
else()
    list(APPEND swop_compile_alone_flags -std=c++17)
    # A Mac's compiler finds the SDK's headers only through the flag that
    # CMake adds to the build's own compile commands.
    if(APPLE AND CMAKE_OSX_SYSROOT)
        list(APPEND swop_compile_alone_flags -isysroot ${CMAKE_OSX_SYSROOT})
    endif()
endif()

# The flags, then where the object goes (OBJECT), then the include option.
function(swop_compile_alone_flags_for object result_variable)
    if(MSVC)
        set(${result_variable} ${swop_compile_alone_flags} /I PARENT_SCOPE)
    else()
        set(${result_variable} ${swop_compile_alone_flags} -c -o ${object} -I PARENT_SCOPE)
    endif()
endfunction()
