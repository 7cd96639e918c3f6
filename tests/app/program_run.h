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
#include <functional>
#include <gtest/gtest.h>

class ProgramRun
{
public:
    // server: the CUPS_SERVER the program gets; platform: QT_QPA_PLATFORM.
    ProgramRun(const QString& server, const QString& platform)
    {
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert(QStringLiteral("CUPS_SERVER"), server);
        env.insert(QStringLiteral("QT_QPA_PLATFORM"), platform);
        env.insert(QStringLiteral("XDG_CONFIG_HOME"), m_config.path());
        env.insert(QStringLiteral("LC_ALL"), QStringLiteral("C.UTF-8"));
        env.remove(QStringLiteral("LPDEST"));
        env.remove(QStringLiteral("PRINTER"));
        m_process.setProcessEnvironment(env);
        m_process.setProgram(QStringLiteral(RAWCAST_PROGRAM));
    }
    ~ProgramRun()
    {
        if (m_process.state() != QProcess::NotRunning) {
            m_process.kill();
            m_process.waitForFinished(5000);
        }
    }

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

    bool Start(const QStringList& arguments)
    {
        m_process.setArguments(arguments);
        m_process.start();
        return m_process.waitForStarted(10000);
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

private:
    QTemporaryDir m_config;
    QProcess m_process;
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
        ASSERT_TRUE(m_cups.start(&error)) << error.toStdString();
        m_sink = m_cups.addRawQueue(kQueue, &error);
        ASSERT_NE(m_sink, nullptr) << error.toStdString();
        ASSERT_TRUE(m_cups.setDefault(kQueue));
    }

    PrivateCups m_cups;
    LoopbackSink* m_sink = nullptr;
    SocketRelay m_relay;
    TempFiles m_files;
};
