/* SPDX-License-Identifier: MIT */
/* The yardstick for swop's start-up cost: a bare C program that makes the
 * same 20 writes to standard output, byte for byte, and nothing else. Built
 * statically by bench/run. */
#include <string.h>
#include <unistd.h>

static const char *const writes[] = {
    " in main program before call, values of x, y, and z are \n",
    "          5", "         10", "         15", "\n",
    " in subprogram values of x, y, and z are \n",
    "          5", "         10", "          0", "\n",
    " in subprogram changed values of x,y, and z are \n",
    "          5", "         27", "         13", "\n",
    " in main program after call, values of x, y, and z are \n",
    "          5", "         27", "         13", "\n",
};

int main(void) {
    for (size_t i = 0; i < sizeof writes / sizeof writes[0]; ++i) {
        const size_t length = strlen(writes[i]);
        if (write(STDOUT_FILENO, writes[i], length) != (ssize_t)length) {
            return 1;
        }
    }
    return 0;
}
