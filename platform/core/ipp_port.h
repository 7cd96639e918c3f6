#pragma once

#include "platform/core/direct_port.h"

#include <cups/ipp.h>
#include <memory>

class CCupsConnection;

// An IPP printer (ipp://, ipps://): one Print-Job named after the document, of format
// application/octet-stream, its bytes streamed through libcups as they are written. Any
// authentication goes through libcups' password callback, TLS through libcups' own.
class CIppPort : public CDirectPort
{
public:
    CIppPort(QString printer, const DirectUri& uri, const DirectWaits& waits);
    ~CIppPort() override;

    bool Start(const QByteArray& title) override;
    bool Write(const char* data, std::size_t size) override;
    bool Finish() override;
    void Abort() override;
    std::optional<JobStatus> Job() const override;

    // How a job of this printer stands, with what the printer says: a short wait, and no
    // password asked for; false when it does not answer.
    bool QueryJob(JobStatus& status);

private:
    // A new connection to the printer within the time allowed.
    std::unique_ptr<CCupsConnection> Connect(DirectWaits::Duration time,
                                             bool asksForPasswords = true);
    // The cause of a failed request on the connection.
    bool FailRequest(const CCupsConnection& connection);

    QByteArray m_printerUri; // printer-uri: the URI without any user part
    std::unique_ptr<CCupsConnection> m_connection;
    bool m_requestOpen = false; // the Print-Job request is under way
    std::uint64_t m_written = 0;
    JobStatus m_job; // as the printer answered the request; no job id before that
};

// Why a printer with these attributes cannot take the job's raw data: empty when its
// document-format-supported lists application/octet-stream (or is not given at all),
// else the message naming the formats it takes.
QString AfxRawDataRefusal(ipp_t* printerAttributes, const QString& printer);
