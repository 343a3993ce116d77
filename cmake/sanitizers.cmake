# SPDX-License-Identifier: MIT
# SWOP_SANITIZE builds everything with AddressSanitizer and
# UndefinedBehaviorSanitizer, and makes the first finding end the program.
option(SWOP_SANITIZE "Build with AddressSanitizer and UndefinedBehaviorSanitizer" OFF)
if(SWOP_SANITIZE)
    add_compile_options(-fsanitize=address,undefined -fno-sanitize-recover=all
                        -fno-omit-frame-pointer)
    add_link_options(-fsanitize=address,undefined -fno-sanitize-recover=all)
endif()
