#pragma once

// The real program as a process of its own: its profile in a folder of its own, the print
// server it is told to use, and what it wrote and how it ended; and the private print
// server its tests start.

#include "private_cups.h"
#include "socket_relay.h"
#include "support/test_env.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QProcess>
#include <QProcessEnvironment>
#include <QStringList>
#include <QTemporaryDir>
#include <QThread>
#include <csignal>
#include <cstdlib>
#include <fcntl.h>
#include <functional>
#include <gtest/gtest.h>
#include <poll.h>
#include <sys/ioctl.h>
#include <unistd.h>

class ProgramRun
{
public:
    // What the program has for a controlling terminal.
    enum class Terminal
    {
        Inherited, // the test's own, if it has one
        None,      // a session of its own without any, as from cron
        Pseudo,    // a pseudo-terminal the test reads and types into
    };

    // server: the CUPS_SERVER the program gets; platform: QT_QPA_PLATFORM, or empty for
    // no display at all (no DISPLAY, no WAYLAND_DISPLAY, no QT_QPA_PLATFORM).
    ProgramRun(const QString& server, const QString& platform)
    {
        m_env = QProcessEnvironment::systemEnvironment();
        m_env.insert(QStringLiteral("CUPS_SERVER"), server);
        if (platform.isEmpty()) {
            for (const char* name : {"DISPLAY", "WAYLAND_DISPLAY", "QT_QPA_PLATFORM"})
                m_env.remove(QString::fromLatin1(name));
        } else {
            m_env.insert(QStringLiteral("QT_QPA_PLATFORM"), platform);
        }
        m_env.insert(QStringLiteral("XDG_CONFIG_HOME"), m_config.path());
        m_env.insert(QStringLiteral("LC_ALL"), QStringLiteral("C.UTF-8"));
        m_env.remove(QStringLiteral("LPDEST"));
        m_env.remove(QStringLiteral("PRINTER"));
        m_process.setProgram(QStringLiteral(RAWCAST_PROGRAM));
    }
    ~ProgramRun()
    {
        if (m_process.state() != QProcess::NotRunning) {
            m_process.kill();
            m_process.waitForFinished(5000);
        }
        if (m_terminal >= 0)
            ::close(m_terminal);
    }

    void SetEnv(const QString& name, const QString& value) { m_env.insert(name, value); }
    void UnsetEnv(const QString& name) { m_env.remove(name); }

    void WriteProfile(const QByteArray& text) const
    {
        QFile file(ProfilePath());
        if (file.open(QIODevice::WriteOnly))
            file.write(text);
    }
    QStringList ProfileLines() const
    {
        QFile file(ProfilePath());
        if (!file.open(QIODevice::ReadOnly))
            return {};
        return QString::fromUtf8(file.readAll()).split(QLatin1Char('\n'), Qt::SkipEmptyParts);
    }
    QString ProfilePath() const { return m_config.filePath(QStringLiteral("rawcast.INI")); }

    bool Start(const QStringList& arguments, Terminal terminal = Terminal::Inherited)
    {
        m_process.setProcessEnvironment(m_env);
        m_process.setArguments(arguments);
        QByteArray pseudo;
        if (terminal == Terminal::Pseudo) {
            m_terminal = ::posix_openpt(O_RDWR | O_NOCTTY | O_CLOEXEC);
            if (m_terminal < 0 || ::grantpt(m_terminal) != 0 || ::unlockpt(m_terminal) != 0)
                return false;
            pseudo = ::ptsname(m_terminal);
        }
        if (terminal != Terminal::Inherited) {
            // Only async-signal-safe calls: this runs between fork and exec.
            m_process.setChildProcessModifier([pseudo] {
                ::setsid();
                if (!pseudo.isEmpty()) {
                    const int fd = ::open(pseudo.constData(), O_RDWR);
                    ::ioctl(fd, TIOCSCTTY, 0);
                }
            });
        }
        m_process.start();
        return m_process.waitForStarted(10000);
    }

    // Reads the pseudo-terminal until its text holds what (times over), for at most
    // limitMs; all it has read.
    QByteArray ReadTerminalUntil(const QByteArray& what, int limitMs, int times = 1)
    {
        QElapsedTimer timer;
        timer.start();
        while (m_typedOut.count(what) < times && timer.elapsed() < limitMs) {
            pollfd ready{m_terminal, POLLIN, 0};
            if (::poll(&ready, 1, 100) > 0) {
                char buffer[256];
                const ssize_t got = ::read(m_terminal, buffer, sizeof buffer);
                if (got <= 0)
                    break;
                m_typedOut.append(buffer, got);
            }
        }
        return m_typedOut;
    }
    void Type(const QByteArray& keys)
    {
        [[maybe_unused]] const auto written = ::write(m_terminal, keys.constData(), keys.size());
    }
    void Signal(int signal) const { ::kill(pid_t(m_process.processId()), signal); }
    qint64 Pid() const { return m_process.processId(); }

    // Waits at most limitMs for the end; false when it has not ended (a hang).
    bool WaitForEnd(int limitMs) { return m_process.waitForFinished(limitMs); }
    // The exit code, or -signal when a signal ended the process.
    int ExitCode() const
    {
        return m_process.exitStatus() == QProcess::NormalExit ? m_process.exitCode() : -1;
    }
    QString StandardError() { return QString::fromUtf8(m_process.readAllStandardError()); }

    QString StandardOutput() { return QString::fromUtf8(m_process.readAllStandardOutput()); }

private:
    QTemporaryDir m_config;
    QProcessEnvironment m_env;
    QProcess m_process;
    int m_terminal = -1; // the pseudo-terminal's master side
    QByteArray m_typedOut;
};

// Polls until the condition holds or the time is up.
inline bool WaitUntil(const std::function<bool()>& condition, int limitMs)
{
    QElapsedTimer timer;
    timer.start();
    while (!condition()) {
        if (timer.elapsed() > limitMs)
            return false;
        QThread::msleep(50);
    }
    return true;
}

inline const QString kQueue = QStringLiteral("rawcast-test");

// A private cupsd whose one raw queue is the server's default, a relay to stand in front of
// it, and files to print.
template <typename Param> class ProgramTest : public ::testing::TestWithParam<Param>
{
protected:
    void SetUp() override
    {
        QString error;
        m_sink = m_cups.startWithDefaultQueue(kQueue, &error);
        ASSERT_NE(m_sink, nullptr) << error.toStdString();
    }

    PrivateCups m_cups;
    LoopbackSink* m_sink = nullptr;
    SocketRelay m_relay;
    TempFiles m_files;
};
