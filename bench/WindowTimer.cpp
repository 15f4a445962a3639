// Start-up yardstick: starts a program and prints "map_ms N", the
// milliseconds from the start until the X server maps a top-level window whose
// title contains a given text, and "cpu_ms N", the processor time the program's
// threads had used by then (less sensitive to other work on the machine). With --settle SECONDS it then waits that long
// and prints the program's resident memory ("rss_mb N"); with --idle SECONDS
// it then counts the program's CPU ticks over that time ("idle_ticks N").
// The program is ended afterwards.
// Usage: norvex-window-timer [--settle S] [--idle S] TITLE-PART PROGRAM [ARGS...]
#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <X11/Xutil.h>

#include <cerrno>
#include <chrono>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <dirent.h>
#include <fstream>
#include <iterator>
#include <sstream>
#include <string>
#include <sys/select.h>
#include <sys/wait.h>
#include <unistd.h>

namespace
{
using Clock = std::chrono::steady_clock;

// The window's title, from _NET_WM_NAME (UTF-8) or else WM_NAME.
std::string Title(Display* display, Window window)
{
    const Atom netName = XInternAtom(display, "_NET_WM_NAME", False);
    const Atom utf8 = XInternAtom(display, "UTF8_STRING", False);
    Atom type = None;
    int format = 0;
    unsigned long count = 0, after = 0;
    unsigned char* data = nullptr;
    std::string title;
    if (XGetWindowProperty(display, window, netName, 0, 1024, False, utf8, &type, &format, &count, &after, &data) ==
            Success &&
        data)
    {
        title.assign(reinterpret_cast<char*>(data), count);
        XFree(data);
    }
    if (title.empty())
    {
        char* name = nullptr;
        if (XFetchName(display, window, &name) && name)
        {
            title = name;
            XFree(name);
        }
    }
    return title;
}

double ResidentMb(pid_t pid)
{
    std::ifstream status("/proc/" + std::to_string(pid) + "/status");
    std::string line;
    while (std::getline(status, line))
        if (line.rfind("VmRSS:", 0) == 0)
            return std::atof(line.c_str() + 6) / 1024.0;
    return 0;
}

// User and system CPU ticks the process has used so far.
long CpuTicks(pid_t pid)
{
    std::ifstream stat("/proc/" + std::to_string(pid) + "/stat");
    std::string text((std::istreambuf_iterator<char>(stat)), std::istreambuf_iterator<char>());
    // The fields after the command name, which is in parentheses and may hold blanks.
    std::istringstream fields(text.substr(text.rfind(')') + 2));
    std::string field;
    long ticks = 0;
    for (int i = 3; i <= 15 && fields >> field; ++i)
        if (i == 14 || i == 15)
            ticks += std::atol(field.c_str());
    return ticks;
}

// Milliseconds on a processor of all the process's threads, from the scheduler.
double CpuMs(pid_t pid)
{
    const std::string tasks = "/proc/" + std::to_string(pid) + "/task";
    double ms = 0;
    if (DIR* dir = opendir(tasks.c_str()))
    {
        while (const dirent* entry = readdir(dir))
        {
            if (entry->d_name[0] == '.')
                continue;
            std::ifstream schedstat(tasks + "/" + entry->d_name + "/schedstat");
            double ns = 0;
            if (schedstat >> ns)
                ms += ns / 1e6;
        }
        closedir(dir);
    }
    return ms;
}

void Sleep(double seconds)
{
    usleep(static_cast<useconds_t>(seconds * 1e6));
}

int Usage()
{
    std::fprintf(stderr, "usage: norvex-window-timer [--settle SECONDS] [--idle SECONDS] TITLE-PART PROGRAM [ARGS...]\n");
    return 2;
}
} // namespace

int main(int argc, char** argv)
{
    int arg = 1;
    double settle = -1, idle = -1;
    for (; arg + 1 < argc && argv[arg][0] == '-'; arg += 2)
    {
        if (std::strcmp(argv[arg], "--settle") == 0)
            settle = std::atof(argv[arg + 1]);
        else if (std::strcmp(argv[arg], "--idle") == 0)
            idle = std::atof(argv[arg + 1]);
        else
            return Usage();
    }
    if (argc - arg < 2)
        return Usage();
    const std::string titlePart = argv[arg];
    char** command = argv + arg + 1;

    // A display busy with other programs can refuse a connection for a moment.
    Display* display = XOpenDisplay(nullptr);
    for (int i = 0; !display && i < 50; ++i)
    {
        Sleep(0.1);
        display = XOpenDisplay(nullptr);
    }
    if (!display)
    {
        std::fprintf(stderr, "norvex-window-timer: cannot open the display\n");
        return 2;
    }
    // Map notifications of every top-level window, asked for before the program starts.
    const Window root = DefaultRootWindow(display);
    XSelectInput(display, root, SubstructureNotifyMask);
    XSync(display, False);

    const Clock::time_point start = Clock::now();
    const pid_t pid = fork();
    if (pid == 0)
    {
        close(ConnectionNumber(display));
        execvp(command[0], command);
        std::perror(command[0]);
        _exit(127);
    }
    if (pid < 0)
        return 2;

    const int fd = ConnectionNumber(display);
    const Clock::time_point deadline = start + std::chrono::seconds(60);
    bool mapped = false;
    while (!mapped && Clock::now() < deadline)
    {
        if (!XPending(display))
        {
            if (waitpid(pid, nullptr, WNOHANG) == pid)
            {
                std::fprintf(stderr, "norvex-window-timer: %s ended before its window was shown\n", command[0]);
                return 1;
            }
            fd_set fds;
            FD_ZERO(&fds);
            FD_SET(fd, &fds);
            timeval wait{0, 100000};
            select(fd + 1, &fds, nullptr, nullptr, &wait);
            continue;
        }
        XEvent event;
        XNextEvent(display, &event);
        if (event.type == MapNotify && !event.xmap.override_redirect &&
            Title(display, event.xmap.window).find(titlePart) != std::string::npos)
            mapped = true;
    }
    const double ms = std::chrono::duration<double, std::milli>(Clock::now() - start).count();
    const double cpuMs = mapped ? CpuMs(pid) : 0;

    int status = 0;
    if (mapped)
    {
        std::printf("map_ms %.1f\n", ms);
        std::printf("cpu_ms %.1f\n", cpuMs);
        if (settle >= 0)
        {
            Sleep(settle);
            std::printf("rss_mb %.1f\n", ResidentMb(pid));
        }
        if (idle >= 0)
        {
            const long before = CpuTicks(pid);
            Sleep(idle);
            std::printf("idle_ticks %ld\n", CpuTicks(pid) - before);
        }
        std::fflush(stdout);
    }
    else
    {
        std::fprintf(stderr, "norvex-window-timer: no window titled \"%s\" within 60 s\n", titlePart.c_str());
        status = 1;
    }
    kill(pid, SIGTERM);
    while (waitpid(pid, nullptr, 0) < 0 && errno == EINTR)
    {
    }
    XCloseDisplay(display);
    return status;
}
