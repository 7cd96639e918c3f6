// rawcast-bench-launch: starts one program and reports what that program alone cost.
//
//   rawcast-bench-launch REPORT PROGRAM [ARG...]
//
// When PROGRAM has ended, REPORT gets one line "peak_kb=N cpu_s=S" (peak resident set of
// PROGRAM and the children it waited for; user plus system CPU time) and this process exits
// as PROGRAM did. SIGTERM, SIGINT and SIGHUP are passed on to PROGRAM.
//
// Why a launcher: Linux carries a process's high-water mark of memory over fork and exec,
// so a program started straight from the benchmark (which holds the sink's buffers) would
// report the benchmark's size. This launcher is small when it forks.

#include <cerrno>
#include <csignal>
#include <cstdio>
#include <initializer_list>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

namespace {

volatile sig_atomic_t child = 0;

void passOn(int signal)
{
    if (child > 0)
        ::kill(child, signal);
}

} // namespace

int main(int argc, char** argv)
{
    if (argc < 3) {
        std::fprintf(stderr, "usage: rawcast-bench-launch REPORT PROGRAM [ARG...]\n");
        return 2;
    }
    struct sigaction action = {};
    action.sa_handler = passOn;
    for (int signal : {SIGTERM, SIGINT, SIGHUP})
        ::sigaction(signal, &action, nullptr);

    const pid_t pid = ::fork();
    if (pid < 0) {
        std::perror("rawcast-bench-launch: fork");
        return 127;
    }
    if (pid == 0) {
        for (int signal : {SIGTERM, SIGINT, SIGHUP})
            ::signal(signal, SIG_DFL);
        ::execvp(argv[2], argv + 2);
        std::fprintf(stderr, "rawcast-bench-launch: cannot run %s\n", argv[2]);
        ::_exit(127);
    }
    child = pid;

    int status = 0;
    rusage usage = {};
    while (::wait4(pid, &status, 0, &usage) < 0) {
        if (errno != EINTR) {
            std::perror("rawcast-bench-launch: wait4");
            return 127;
        }
    }
    if (FILE* report = std::fopen(argv[1], "w")) {
        const double cpu = double(usage.ru_utime.tv_sec + usage.ru_stime.tv_sec) +
                           double(usage.ru_utime.tv_usec + usage.ru_stime.tv_usec) / 1e6;
        std::fprintf(report, "peak_kb=%ld cpu_s=%.3f\n", usage.ru_maxrss, cpu);
        std::fclose(report);
    }
    if (WIFSIGNALED(status))
        return 128 + WTERMSIG(status);
    return WEXITSTATUS(status);
}
