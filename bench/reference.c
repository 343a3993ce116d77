/* SPDX-License-Identifier: MIT */
/* The yardstick for swop's start-up cost: a bare C program that makes the
 * same writes to standard output, byte for byte, and nothing else: those
 * that the tests expect of swop. Built statically by bench/run. */
#include <string.h>
#include <unistd.h>

static const char *const writes[] = {
#include "../tests/expected_writes.inc"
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
