#pragma once

#include "platform/core/directuri.h"
#include "platform/core/spooler.h"

#include <QString>
#include <chrono>
#include <cstddef>
#include <memory>
#include <optional>

// How long a direct printer is waited for. Every wait also gives way to an end request
// within a quarter of a second (unless a window job shields it).
struct DirectWaits
{
    using Duration = std::chrono::steady_clock::duration;
    Duration connect = std::chrono::seconds(10); // name lookup and connection
    Duration stall = std::chrono::seconds(30);   // a write that makes no progress
    Duration close = std::chrono::seconds(10);   // the printer closing after the last byte
    Duration answer = std::chrono::seconds(10);  // an IPP answer
};

// One document on its way to a direct printer: the connection, or the open device, and the
// protocol on it.
class CDirectPort
{
public:
    // printer: the printer as messages name it.
    CDirectPort(QString printer, const DirectUri& uri, const DirectWaits& waits)
        : m_printer(std::move(printer)), m_uri(uri), m_waits(waits)
    {}
    virtual ~CDirectPort() = default;
    CDirectPort(const CDirectPort&) = delete;
    CDirectPort& operator=(const CDirectPort&) = delete;

    // Before the first byte; the title names the job where the protocol has job names.
    virtual bool Start(const QByteArray& title) = 0;
    // All of the bytes, or failure.
    virtual bool Write(const char* data, std::size_t size) = 0;
    // After the last byte: the document is complete at the printer.
    virtual bool Finish() = 0;
    // Stops at once; the printer gets nothing more.
    virtual void Abort() = 0;

    // Why the last call failed: empty after an end request, which needs no message.
    QString Cause() const { return m_cause; }
    // The printer's job id and state, where it told them.
    virtual std::optional<JobStatus> Job() const { return std::nullopt; }

protected:
    // Records the cause; false.
    bool Fail(QString cause);
    // The message with the printer for %1 and detail for %2.
    bool Fail(UINT messageId, const QString& detail);
    // The message with the system's text for errno error.
    bool FailErrno(UINT messageId, int error);
    // No progress for the stall time.
    bool FailStalled();
    // Every byte to the open descriptor within the waits, or the cause of the failure.
    bool WriteTo(int fd, const char* data, std::size_t size, bool socket);

    const QString m_printer;
    const DirectUri m_uri;
    const DirectWaits m_waits;

private:
    QString m_cause;
};

// The port for a URI: socket, IPP or device.
std::unique_ptr<CDirectPort> AfxCreateDirectPort(const QString& uri, const DirectUri& parsed,
                                                 const DirectWaits& waits);
