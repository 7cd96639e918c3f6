// rawcast-private-cups: a demo printer. Starts a private CUPS with one raw queue whose
// every job is written as a file into a folder, makes that queue the server's default,
// prints how to reach it and runs until SIGINT or SIGTERM.
//
//   rawcast-private-cups [--queue NAME] [--jobs DIR] [--pidfile FILE]
//                        [--limit-request-body BYTES] [--require-auth]
//
// Standard output gets three lines a shell can eval:
//   CUPS_SERVER=/tmp/rawcast-cups-XXXXXX/cups.sock   (127.0.0.1:PORT with --require-auth)
//   RAWCAST_QUEUE=rawcast-demo
//   RAWCAST_JOBS=/path/to/jobs
// The pid file, if asked for, is written once the server answers, and removed at the end.

#include "private_cups.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <csignal>
#include <cstdio>
#include <cstring>
#include <ctime>
#include <unistd.h>

namespace {

int usage(FILE* out)
{
    std::fprintf(out, "usage: rawcast-private-cups [--queue NAME] [--jobs DIR] [--pidfile FILE]\n"
                      "                            [--limit-request-body BYTES] [--require-auth]\n"
                      "  --queue NAME    name of the raw queue (default rawcast-demo)\n"
                      "  --jobs DIR      folder the jobs are written into as job-0001.prn, ...\n"
                      "                  (default ./rawcast-jobs)\n"
                      "  --pidfile FILE  write this process's id there once the server answers\n"
                      "  --limit-request-body BYTES\n"
                      "                  refuse documents larger than this (a failing spooler)\n"
                      "  --require-auth  jobs need a user name and password of this machine\n"
                      "                  (checked through PAM); CUPS_SERVER is then a TCP port\n"
                      "                  on 127.0.0.1, the only way in that asks for them\n"
                      "Runs until SIGINT (Ctrl+C) or SIGTERM.\n");
    // Status 2 for bad arguments on stderr, 0 when help was asked for.
    return out == stderr ? 2 : 0;
}

} // namespace

int main(int argc, char** argv)
{
    QString queue = QStringLiteral("rawcast-demo");
    QString jobsDir = QStringLiteral("rawcast-jobs");
    QString pidFile;
    qint64 limitRequestBody = 0;
    bool requireAuth = false;
    for (int i = 1; i < argc; ++i) {
        const char* arg = argv[i];
        // Consumes the next argument; an option that needs a value but comes last gets null and
        // falls through to the usage error.
        auto value = [&]() -> const char* { return i + 1 < argc ? argv[++i] : nullptr; };
        const char* v = nullptr;
        if (!std::strcmp(arg, "--help") || !std::strcmp(arg, "-h"))
            return usage(stdout);
        else if (!std::strcmp(arg, "--queue") && (v = value()))
            queue = QString::fromLocal8Bit(v);
        else if (!std::strcmp(arg, "--jobs") && (v = value()))
            jobsDir = QString::fromLocal8Bit(v);
        else if (!std::strcmp(arg, "--pidfile") && (v = value()))
            pidFile = QString::fromLocal8Bit(v);
        else if (!std::strcmp(arg, "--limit-request-body") && (v = value()))
            limitRequestBody = QByteArray(v).toLongLong();
        else if (!std::strcmp(arg, "--require-auth"))
            requireAuth = true;
        else
            return usage(stderr);
    }

    // The stopSignals are taken by sigwait below; block them before any thread starts.
    sigset_t stopSignals;
    sigemptyset(&stopSignals);
    sigaddset(&stopSignals, SIGINT);
    sigaddset(&stopSignals, SIGTERM);
    sigaddset(&stopSignals, SIGHUP);
    // Blocked in this thread before PrivateCups starts any, so later threads inherit the mask and
    // these signals wait for sigtimedwait instead of ending the process; SIGHUP stops the loop
    // too.
    pthread_sigmask(SIG_BLOCK, &stopSignals, nullptr);

    if (!QDir().mkpath(jobsDir)) {
        std::fprintf(stderr, "rawcast-private-cups: cannot create %s\n", qPrintable(jobsDir));
        return 1;
    }
    // Made absolute because it is printed for use from other working directories and handed to the
    // sink's thread.
    jobsDir = QFileInfo(jobsDir).absoluteFilePath();

    PrivateCups cups;
    cups.setLimitRequestBody(limitRequestBody);
    cups.setRequireAuthentication(requireAuth);
    QString error;
    if (!cups.start(&error)) {
        std::fprintf(stderr, "rawcast-private-cups: %s\n", qPrintable(error));
        return 1;
    }
    LoopbackSink* sink = cups.addRawQueue(queue, &error);
    if (!sink) {
        std::fprintf(stderr, "rawcast-private-cups: %s\n", qPrintable(error));
        return 1;
    }
    sink->setOutputDir(jobsDir);
    // Jobs go only to files: no bytes are kept in memory and none are hashed, and jobs() still
    // gives each job's size.
    sink->setKeepLimit(0);
    sink->setHashing(false);
    if (!cups.setDefault(queue)) {
        std::fprintf(stderr, "rawcast-private-cups: cannot make %s the default\n",
                     qPrintable(queue));
        return 1;
    }

    // With authentication required, the TCP address is printed instead of the socket path.
    const QString server = requireAuth ? cups.tcpServer() : cups.serverSocket();
    std::printf("CUPS_SERVER=%s\nRAWCAST_QUEUE=%s\nRAWCAST_JOBS=%s\n", qPrintable(server),
                qPrintable(queue), qPrintable(jobsDir));
    // Flushed so a reader on a pipe gets the three lines now, not when the process exits.
    std::fflush(stdout);
    std::fprintf(stderr,
                 "rawcast-private-cups: queue %s (default) on %s, jobs into %s; "
                 "stop with Ctrl+C or kill %d\n",
                 qPrintable(queue), qPrintable(server), qPrintable(jobsDir), int(getpid()));
    if (!pidFile.isEmpty()) {
        QFile file(pidFile);
        if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate) ||
            file.write(QByteArray::number(qint64(getpid())) + '\n') < 0) {
            std::fprintf(stderr, "rawcast-private-cups: cannot write %s\n", qPrintable(pidFile));
            return 1;
        }
    }

    std::size_t reported = 0;
    for (;;) {
        const timespec halfSecond{0, 500 * 1000 * 1000};
        // Waits at most half a second, so finished jobs get reported while no signal comes; it
        // returns the signal number, or -1 on timeout.
        const int caught = sigtimedwait(&stopSignals, nullptr, &halfSecond);
        const auto jobs = sink->jobs();
        // reported is the count already printed, so each job is printed once, in the order jobs()
        // lists them.
        for (; reported < jobs.size(); ++reported)
            std::fprintf(stderr, "rawcast-private-cups: job %zu: %lld bytes -> job-%04zu.prn\n",
                         reported + 1, static_cast<long long>(jobs[reported].size), reported + 1);
        if (caught > 0)
            break;
        // Also ends once the server is no longer running.
        if (!cups.isRunning())
            break;
    }
    // The server is stopped before the pid file is removed.
    cups.stop();
    if (!pidFile.isEmpty())
        QFile::remove(pidFile);
    return 0;
}
