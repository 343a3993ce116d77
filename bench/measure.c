/* SPDX-License-Identifier: MIT */
/* Runs a program many times with its output on /dev/null, and prints the
 * mean wall time of a run in microseconds and the largest peak resident set
 * of any run in KiB. Usage: measure RUNS PROGRAM */
#include <fcntl.h>
#include <spawn.h>
#include <stdio.h>
#include <stdlib.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <time.h>
#include <unistd.h>

int main(int argc, char **argv) {
    if (argc != 3) {
        fprintf(stderr, "usage: %s RUNS PROGRAM\n", argv[0]);
        return 2;
    }
    const long runs = strtol(argv[1], NULL, 10);
    char *const child_argv[] = {argv[2], NULL};
    char *const child_environment[] = {NULL};
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, "/dev/null", O_WRONLY, 0);

    long peak_kib = 0;
    struct timespec start, end;
    clock_gettime(CLOCK_MONOTONIC, &start);
    for (long run = 0; run < runs; ++run) {
        pid_t child;
        if (posix_spawn(&child, argv[2], &actions, NULL, child_argv, child_environment) != 0) {
            perror("posix_spawn");
            return 1;
        }
        int status;
        struct rusage usage;
        if (wait4(child, &status, 0, &usage) < 0 || !WIFEXITED(status) || WEXITSTATUS(status) != 0) {
            fprintf(stderr, "%s failed\n", argv[2]);
            return 1;
        }
        if (usage.ru_maxrss > peak_kib) {
            peak_kib = usage.ru_maxrss;
        }
    }
    clock_gettime(CLOCK_MONOTONIC, &end);
    const double seconds = (double)(end.tv_sec - start.tv_sec) + (double)(end.tv_nsec - start.tv_nsec) / 1e9;
    printf("%.1f %ld\n", seconds / (double)runs * 1e6, peak_kib);
    return 0;
}
