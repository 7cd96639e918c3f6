#pragma once

// What the direct printers' tests share: the bytes a list should deliver, CUPS settings
// that lead nowhere, a private cupsd that stands in for an IPP printer, and a
// pseudo-terminal that stands in for a character device.

#include "output/pathlist.h"
#include "private_cups.h"

#include <QElapsedTimer>
#include <QFile>
#include <atomic>
#include <chrono>
#include <fcntl.h>
#include <gtest/gtest.h>
#include <mutex>
#include <poll.h>
#include <termios.h>
#include <thread>
#include <unistd.h>

// A CUPS server that does not exist: only a printer's own URI leads to it.
inline constexpr char kNowhere[] = "/nonexistent/rawcast-no-server.sock";

// Every entry of the list that exists, back to back in list order.
inline QByteArray ListBytes(const CPathList& list)
{
    QByteArray all;
    for (const QString& path : list.m_paths) {
        QFile file(path);
        if (file.open(QIODevice::ReadOnly))
            all += file.readAll();
    }
    return all;
}

// Starts cupsd listening on a loopback TCP port with one raw queue "label", reached as the
// IPP printer cups.queueUri("label"); its sink, or null with the reason in error.
inline LoopbackSink* StartIppPrinter(PrivateCups& cups, QString* error)
{
    cups.setTcpListening(true);
    return cups.start(error) ? cups.addRawQueue(QStringLiteral("label"), error) : nullptr;
}

// A pseudo-terminal whose slave is the printer, a real character device, and whose master
// the test reads: what is written to the slave arrives there unchanged, although the
// terminal's output processing (set here) would make LF into CR LF.
class PseudoTerminal
{
public:
    PseudoTerminal()
    {
        m_master = ::posix_openpt(O_RDWR | O_NOCTTY | O_CLOEXEC);
        if (m_master < 0 || ::grantpt(m_master) < 0 || ::unlockpt(m_master) < 0)
            return;
        m_slavePath = QString::fromLocal8Bit(::ptsname(m_master));
        // Held open here, so that the master never sees the slave hang up between jobs.
        m_slave = ::open(::ptsname(m_master), O_RDWR | O_NOCTTY | O_CLOEXEC);
        termios settings;
        ::tcgetattr(m_slave, &settings);
        settings.c_oflag |= OPOST | ONLCR;
        ::tcsetattr(m_slave, TCSANOW, &settings);
    }
    ~PseudoTerminal()
    {
        StopReading();
        ::close(m_slave);
        ::close(m_master);
    }
    QString SlavePath() const { return m_slavePath; }
    // False when the terminal could not be made.
    bool Ready() const { return m_slave >= 0; }
    tcflag_t OutputFlags() const
    {
        termios settings;
        ::tcgetattr(m_slave, &settings);
        return settings.c_oflag;
    }

    // What arrives while the program runs, until it ends or limitMs have passed (a failure).
    template <typename Run> QByteArray ReadWhile(Run& run, int limitMs)
    {
        QByteArray received;
        QElapsedTimer timer;
        timer.start();
        while (timer.elapsed() < limitMs) {
            if (ReadInto(received))
                continue;
            if (run.WaitForEnd(0))
                return received;
        }
        ADD_FAILURE() << "the program still runs after " << limitMs << " ms";
        return received;
    }

    // Reads the master on a thread of its own until stopped.
    void StartReading()
    {
        m_reader = std::thread([this] {
            while (!m_stop) {
                QByteArray chunk;
                if (ReadInto(chunk)) {
                    std::lock_guard lock(m_mutex);
                    m_received += chunk;
                }
            }
        });
    }
    void StopReading()
    {
        m_stop = true;
        if (m_reader.joinable())
            m_reader.join();
    }
    // All the reading thread has read once it is size bytes, or after ten seconds.
    QByteArray WaitFor(qsizetype size)
    {
        for (int i = 0; i < 400; ++i) {
            {
                std::lock_guard lock(m_mutex);
                if (m_received.size() >= size)
                    return m_received;
            }
            std::this_thread::sleep_for(std::chrono::milliseconds(25));
        }
        std::lock_guard lock(m_mutex);
        return m_received;
    }

private:
    // Waits up to 50 ms for the master to have something and appends what it has; false
    // when nothing came.
    bool ReadInto(QByteArray& received) const
    {
        pollfd one{m_master, POLLIN, 0};
        if (::poll(&one, 1, 50) <= 0)
            return false;
        char buffer[65536];
        const ssize_t n = ::read(m_master, buffer, sizeof buffer);
        if (n > 0)
            received.append(buffer, n);
        return true;
    }

    int m_master = -1;
    int m_slave = -1;
    QString m_slavePath;
    std::thread m_reader;
    std::atomic<bool> m_stop{false};
    std::mutex m_mutex;
    QByteArray m_received;
};
