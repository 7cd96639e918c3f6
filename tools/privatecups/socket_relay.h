#pragma once

#include <QString>
#include <QTemporaryDir>

#include <atomic>
#include <memory>
#include <thread>

// A stand-in for a print server that is slow or silent: a Unix socket of its own in front
// of a server's socket. Point CUPS_SERVER at path(). Without a target it accepts every
// connection and never answers; with one it relays each connection both ways, the client's
// bytes limited to a rate and cut off after a count when asked. A thread of its own does
// the work; stop() and the destructor end it and close every connection.
class SocketRelay
{
public:
    SocketRelay();
    ~SocketRelay();
    SocketRelay(const SocketRelay&) = delete;
    SocketRelay& operator=(const SocketRelay&) = delete;

    // target: the server's socket, or empty for a server that never answers.
    bool start(const QString& target, QString* error = nullptr);
    void stop();
    QString path() const;

    // Bytes per second from each client to the server; 0 (the default) for no limit.
    void setRate(qint64 bytesPerSecond) { m_rate = bytesPerSecond; }
    // A connection whose client has sent this many bytes sends no more (-1: no limit).
    void setStallAfter(qint64 bytes) { m_stallAfter = bytes; }
    // Connections accepted so far.
    int accepted() const { return m_accepted; }

private:
    void run();

    QTemporaryDir m_dir;
    QString m_target;
    int m_listenFd = -1;
    int m_wake[2] = {-1, -1};
    std::thread m_thread;
    std::atomic<qint64> m_rate{0};
    std::atomic<qint64> m_stallAfter{-1};
    std::atomic<int> m_accepted{0};
};
