/* Starts a program under an X server and reports, when its first window is
 * mapped (or a given time after that), how long that took, the CPU time the
 * program used and its peak resident memory. The program is killed then, so
 * its figures end there. Output: "map_ms cpu_ms peak_kib" on one line.
 *
 *   startup_probe [--after-map MS] [--timeout MS] -- PROGRAM [ARGS...]
 */
#define _GNU_SOURCE
#include <X11/Xlib.h>
#include <errno.h>
#include <poll.h>
#include <signal.h>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <time.h>
#include <unistd.h>

static double now_ms(void) {
    struct timespec t;
    clock_gettime(CLOCK_MONOTONIC, &t);
    return t.tv_sec * 1000.0 + t.tv_nsec / 1e6;
}

/* Waits for the first map of a top-level window that is not a popup; returns
 * its time, or a negative number when the limit passed or the program ended. */
static double wait_for_map(Display* display, pid_t child, double limit) {
    const int fd = ConnectionNumber(display);
    for (;;) {
        while (XPending(display)) {
            XEvent event;
            XNextEvent(display, &event);
            if (event.type == MapNotify && !event.xmap.override_redirect) {
                return now_ms();
            }
        }
        int status;
        if (waitpid(child, &status, WNOHANG) == child) {
            return -1;
        }
        const double left = limit - now_ms();
        if (left <= 0) {
            return -1;
        }
        struct pollfd p = {fd, POLLIN, 0};
        poll(&p, 1, left < 20 ? (int)left + 1 : 20);
    }
}

int main(int argc, char** argv) {
    double after_map = 0, timeout = 20000;
    int i = 1;
    for (; i < argc && strcmp(argv[i], "--") != 0; ++i) {
        if (strcmp(argv[i], "--after-map") == 0 && i + 1 < argc) {
            after_map = atof(argv[++i]);
        } else if (strcmp(argv[i], "--timeout") == 0 && i + 1 < argc) {
            timeout = atof(argv[++i]);
        } else {
            fprintf(stderr, "usage: startup_probe [--after-map MS] [--timeout MS] -- PROGRAM "
                            "[ARGS...]\n");
            return 2;
        }
    }
    if (i + 1 >= argc) {
        fprintf(stderr, "startup_probe: no program given\n");
        return 2;
    }
    /* A server still closing the previous run's connection may refuse a
     * new one for a moment. */
    Display* display = NULL;
    for (int tries = 0; !display && tries < 100; ++tries) {
        display = XOpenDisplay(NULL);
        if (!display) {
            struct timespec pause = {0, 20 * 1000 * 1000};
            nanosleep(&pause, NULL);
        }
    }
    if (!display) {
        fprintf(stderr, "startup_probe: cannot open the display\n");
        return 1;
    }
    XSelectInput(display, DefaultRootWindow(display), SubstructureNotifyMask);
    XSync(display, False);

    const double start = now_ms();
    const pid_t child = fork();
    if (child == 0) {
        close(ConnectionNumber(display));
        execvp(argv[i + 1], argv + i + 1);
        fprintf(stderr, "startup_probe: cannot start %s: %s\n", argv[i + 1], strerror(errno));
        _exit(127);
    }
    const double mapped = wait_for_map(display, child, start + timeout);
    if (mapped < 0) {
        kill(child, SIGKILL);
        waitpid(child, NULL, 0);
        fprintf(stderr, "startup_probe: no window was mapped\n");
        return 1;
    }
    if (after_map > 0) {
        struct timespec pause = {(time_t)(after_map / 1000),
                                 (long)((after_map - (time_t)(after_map / 1000) * 1000) * 1e6)};
        nanosleep(&pause, NULL);
    }
    kill(child, SIGKILL);
    int status;
    struct rusage usage;
    wait4(child, &status, 0, &usage);
    const double cpu = usage.ru_utime.tv_sec * 1000.0 + usage.ru_utime.tv_usec / 1000.0 +
                       usage.ru_stime.tv_sec * 1000.0 + usage.ru_stime.tv_usec / 1000.0;
    printf("%.1f %.1f %ld\n", mapped - start, cpu, usage.ru_maxrss);
    XCloseDisplay(display);
    return 0;
}
