// SPDX-FileCopyrightText: 2026 The Morvenal developers
// SPDX-License-Identifier: MIT
// mapwatch COMMAND [ARG...]
// Starts COMMAND and waits until a top-level window of it is mapped on the X display, then prints
// "PID MILLISECONDS" (from just before the fork) and exits, leaving COMMAND running. Exits 1 if
// COMMAND ends or nothing is mapped within 20 seconds, and then ends COMMAND first.
//
// It reads events only and asks the server nothing after its start, so that a busy or stalled
// X server cannot hold it past its deadline: each window's width comes from its CreateNotify and
// ConfigureNotify events.

#include <X11/Xlib.h>

#include <fcntl.h>
#include <signal.h>
#include <sys/select.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <map>

int main(int argc, char** argv) {
    if (argc < 2) {
        std::fputs("usage: mapwatch COMMAND [ARG...]\n", stderr);
        return 2;
    }
    Display* display = XOpenDisplay(nullptr);
    if (!display) {
        std::fputs("mapwatch: cannot open the display\n", stderr);
        return 1;
    }
    const Window root = DefaultRootWindow(display);
    XSelectInput(display, root, SubstructureNotifyMask);
    XSync(display, False);

    using clock = std::chrono::steady_clock;
    const auto start = clock::now();
    const pid_t pid = fork();
    if (pid == 0) {
        // Our standard output carries the result; the program keeps running after we exit.
        const int null = open("/dev/null", O_WRONLY);
        dup2(null, STDOUT_FILENO);
        execvp(argv[1], argv + 1);
        _exit(127);
    }
    const int fd = ConnectionNumber(display);
    std::map<Window, int> widths;
    while (clock::now() - start < std::chrono::seconds(20)) {
        // XPending reads what has come without waiting; there is nothing of ours to send.
        while (XPending(display)) {
            XEvent event;
            XNextEvent(display, &event);
            if (event.type == CreateNotify)
                widths[event.xcreatewindow.window] = event.xcreatewindow.width;
            else if (event.type == ConfigureNotify)
                widths[event.xconfigure.window] = event.xconfigure.width;
            else if (event.type == DestroyNotify)
                widths.erase(event.xdestroywindow.window);
            if (event.type != MapNotify || event.xmap.override_redirect ||
                widths[event.xmap.window] < 50)
                continue; // not the main window
            const std::chrono::duration<double, std::milli> elapsed = clock::now() - start;
            std::printf("%d %.3f\n", static_cast<int>(pid), elapsed.count());
            return 0;
        }
        int status = 0;
        if (waitpid(pid, &status, WNOHANG) == pid) {
            std::fputs("mapwatch: the program ended before it showed a window\n", stderr);
            return 1;
        }
        fd_set readable;
        FD_ZERO(&readable);
        FD_SET(fd, &readable);
        timeval wait{0, 50'000};
        select(fd + 1, &readable, nullptr, nullptr, &wait);
    }
    std::fputs("mapwatch: no window within 20 seconds; ending the program\n", stderr);
    kill(pid, SIGKILL);
    waitpid(pid, nullptr, 0);
    return 1;
}
