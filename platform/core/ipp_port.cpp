/*
 * Sends one raw print job to an IPP printer through libcups. Start connects, checks that the
 * printer takes application/octet-stream and opens a Print-Job request of unknown length; Write
 * streams the bytes into it, and Finish reads the answer and its job id or drops the request.
 * Before each network step, Allow sets the time the connection may take. m_requestOpen must be set
 * before Write or Finish does anything, and failures become a message through Fail, FailErrno or
 * FailRequest. QueryJob uses a separate, short-lived connection to ask after a job and its
 * printer.
 */
#include "platform/core/ipp_port.h"

#include "platform/core/cups_connection.h"
#include "platform/core/direct_io.h"
#include "platform/core/endrequest.h"
#include "platform/core/hostlookup.h"
#include "platform/core/ipp_status.h"
#include "platform/core/strings.h"
#include "res/resource.h"

#include <QStringList>

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <initializer_list>
#include <unistd.h>

namespace {

using Clock = std::chrono::steady_clock;

constexpr char kRawFormat[] = "application/octet-stream";
// The document goes in pieces of this size, each with the stall time of its own.
constexpr std::size_t kPieceBytes = 64 * 1024;
// A connection that libcups could not make is tried once more for its reason, this long.
constexpr Clock::duration kProbeTime = std::chrono::seconds(1);

struct AddrListFree
{
    void operator()(http_addrlist_t* list) const { httpAddrFreeList(list); }
};
using AddrListPtr = std::unique_ptr<http_addrlist_t, AddrListFree>;

// The looked-up addresses as libcups takes them.
AddrListPtr toAddrList(const addrinfo* addresses)
{
    // next points at the slot the following node goes into, so nodes are appended in the lookup's
    // order without walking the list.
    http_addrlist_t* first = nullptr;
    http_addrlist_t** next = &first;
    for (const addrinfo* a = addresses; a; a = a->ai_next) {
        // Only IPv4 and IPv6 addresses are taken; any other family is passed over.
        if (a->ai_family != AF_INET && a->ai_family != AF_INET6)
            continue;
        auto* node = static_cast<http_addrlist_t*>(std::calloc(1, sizeof(http_addrlist_t)));
        // When an allocation fails, the nodes built so far are returned, which may be none (a null
        // list).
        if (!node)
            break;
        // At most the size of node->addr is copied, so a longer socket address cannot overrun the
        // node.
        std::memcpy(&node->addr, a->ai_addr,
                    std::min<std::size_t>(a->ai_addrlen, sizeof node->addr));
        *next = node;
        next = &node->next;
    }
    return AddrListPtr(first);
}

const char* requestingUser(const DirectUri& uri)
{
    // An empty user in the URI falls back to cupsUser(), libcups' name for the current user.
    return uri.user.isEmpty() ? cupsUser() : uri.user.constData();
}

IppPtr newRequest(ipp_op_t operation, const QByteArray& printerUri, const DirectUri& uri)
{
    IppPtr request(ippNewRequest(operation));
    ippAddString(request.get(), IPP_TAG_OPERATION, IPP_TAG_URI, "printer-uri", nullptr,
                 printerUri.constData());
    ippAddString(request.get(), IPP_TAG_OPERATION, IPP_TAG_NAME, "requesting-user-name", nullptr,
                 requestingUser(uri));
    return request;
}

bool answered(const IppPtr& answer)
{
    // No answer at all counts as failure, as does any status above
    // successful-ok-conflicting-attributes.
    return answer && ippGetStatusCode(answer.get()) <= IPP_STATUS_OK_CONFLICTING;
}

} // namespace

QString AfxRawDataRefusal(ipp_t* printerAttributes, const QString& printer)
{
    ipp_attribute_t* formats =
        ippFindAttribute(printerAttributes, "document-format-supported", IPP_TAG_MIMETYPE);
    // A printer that does not list its formats is not refused.
    if (!formats)
        return {};
    QStringList names;
    // The first match returns at once, so the names are only used when raw data is absent from the
    // list.
    for (int i = 0; i < ippGetCount(formats); ++i) {
        const char* name = ippGetString(formats, i, nullptr);
        if (name && std::strcmp(name, kRawFormat) == 0)
            return {};
        names << QString::fromUtf8(name ? name : "");
    }
    // With formats application/pdf and image/urf, %2 becomes "application/pdf, image/urf" and %1
    // the printer's name.
    return AfxLoadString(IDS_DIRECT_NO_RAW)
        .replace(QLatin1String("%1"), printer)
        .replace(QLatin1String("%2"), names.join(QLatin1String(", ")));
}

CIppPort::CIppPort(QString printer, const DirectUri& uri, const DirectWaits& waits)
    : CDirectPort(std::move(printer), uri, waits)
{
    char assembled[HTTP_MAX_URI];
    // The user part is left out of the assembled URI; the ipps kind selects the ipps scheme,
    // anything else ipp.
    httpAssembleURI(HTTP_URI_CODING_ALL, assembled, sizeof assembled,
                    uri.kind == DirectUri::Kind::Ipps ? "ipps" : "ipp", nullptr,
                    uri.host.constData(), uri.port, uri.resource.constData());
    m_printerUri = assembled;
}

CIppPort::~CIppPort()
{
    // A request left open here is dropped with the connection: the printer makes no job of it.
    m_connection.reset();
}

std::unique_ptr<CCupsConnection> CIppPort::Connect(DirectWaits::Duration time,
                                                   bool asksForPasswords)
{
    // One deadline covers both the lookup and the connect, so time spent looking up is taken from
    // the connect.
    const Clock::time_point deadline = Clock::now() + time;
    QString why;
    const AddrInfoPtr addresses = AfxLookUpHost(m_uri.host, m_uri.port, deadline, &why);
    if (!addresses) {
        // A lookup that gives no reason is reported with an empty message, otherwise as
        // unreachable with that reason.
        why.isEmpty() ? Fail(QString()) : Fail(IDS_DIRECT_UNREACHABLE, why);
        return nullptr;
    }
    const AddrListPtr list = toAddrList(addresses.get());
    auto connection = std::make_unique<CCupsConnection>(true);
    connection->SetAsksForPasswords(asksForPasswords);
    // ipps requires TLS from the start; plain ipp encrypts only when the printer asks for it.
    const http_encryption_t encryption =
        m_uri.kind == DirectUri::Kind::Ipps ? HTTP_ENCRYPTION_ALWAYS : HTTP_ENCRYPTION_IF_REQUESTED;
    // At least a millisecond, so a deadline already spent by the lookup still hands Open a
    // positive time.
    const auto left =
        std::max<Clock::duration>(deadline - Clock::now(), std::chrono::milliseconds(1));
    if (!connection->Open(m_uri.host, m_uri.port, list.get(), encryption, left)) {
        // libcups keeps no reason: a connection of our own, in the time left, learns it.
        int fd = -1;
        // Starts as a timeout, so a probe that ends without setting the error reports a timeout.
        int error = ETIMEDOUT;
        // When Open stopped because the program is ending, no probe is made. Otherwise the probe
        // runs until the later of the deadline and one second from now: with 0.2 s left it still
        // gets a full second.
        const DirectIo::Result probed =
            connection->Ended()
                ? DirectIo::Result::Ended
                : DirectIo::Connect(addresses.get(), std::max(deadline, Clock::now() + kProbeTime),
                                    &fd, &error);
        if (fd >= 0)
            ::close(fd);
        if (probed == DirectIo::Result::Ended)
            Fail(QString());
        else
            FailErrno(IDS_DIRECT_UNREACHABLE, error == 0 ? ECONNABORTED : error);
        return nullptr;
    }
    return connection;
}

bool CIppPort::FailRequest(const CCupsConnection& connection)
{
    // Checked from the most specific cause down: the program ending, the connection's time limit,
    // a socket error, then libcups' last IPP error text.
    if (connection.Ended())
        return Fail(QString());
    if (connection.GaveUp())
        return Fail(IDS_DIRECT_NO_ANSWER, {});
    if (const int error = httpError(connection.get()); error != 0)
        return FailErrno(IDS_DIRECT_SEND_FAILED, error);
    return Fail(QString::fromUtf8(cupsLastErrorString()));
}

bool CIppPort::Start(const QByteArray& title)
{
    m_connection = Connect(m_waits.connect);
    if (!m_connection)
        return false;
    http_t* http = m_connection->get();

    IppPtr query = newRequest(IPP_OP_GET_PRINTER_ATTRIBUTES, m_printerUri, m_uri);
    ippAddString(query.get(), IPP_TAG_OPERATION, IPP_TAG_KEYWORD, "requested-attributes", nullptr,
                 "document-format-supported");
    m_connection->Allow(m_waits.answer);
    // cupsDoRequest frees the request it is given, hence the release.
    const IppPtr attributes(cupsDoRequest(http, query.release(), m_uri.resource.constData()));
    if (!answered(attributes))
        return FailRequest(*m_connection);
    // The refusal is checked before the Print-Job request, so a printer that cannot take raw data
    // is never sent one.
    if (const QString refusal = AfxRawDataRefusal(attributes.get(), m_printer); !refusal.isEmpty())
        return Fail(refusal);

    IppPtr job = newRequest(IPP_OP_PRINT_JOB, m_printerUri, m_uri);
    ippAddString(job.get(), IPP_TAG_OPERATION, IPP_TAG_NAME, "job-name", nullptr,
                 title.constData());
    ippAddString(job.get(), IPP_TAG_OPERATION, IPP_TAG_MIMETYPE, "document-format", nullptr,
                 kRawFormat);
    m_connection->Allow(m_waits.answer);
    // A variable length sends the request chunked and leaves it open for data;
    // HTTP_STATUS_CONTINUE means the printer accepted it.
    const http_status_t status =
        cupsSendRequest(http, job.get(), m_uri.resource.constData(), CUPS_LENGTH_VARIABLE);
    if (status != HTTP_STATUS_CONTINUE)
        return FailRequest(*m_connection);
    m_requestOpen = true;
    return true;
}

bool CIppPort::Write(const char* data, std::size_t size)
{
    if (!m_requestOpen)
        return false;
    for (std::size_t done = 0; done < size;) {
        // 150 KiB goes as pieces of 64, 64 and 22 KiB, each with the full stall time.
        const std::size_t piece = std::min(size - done, kPieceBytes);
        m_connection->Allow(m_waits.stall);
        if (cupsWriteRequestData(m_connection->get(), data + done, piece) != HTTP_STATUS_CONTINUE) {
            // A failed piece closes the request, so later Write and Finish calls return false.
            m_requestOpen = false;
            // Giving up without the program ending means the stall time ran out, reported as a
            // stall rather than as a failed request.
            if (m_connection->GaveUp() && !m_connection->Ended())
                return FailStalled();
            return FailRequest(*m_connection);
        }
        done += piece;
        m_written += piece;
    }
    return true;
}

bool CIppPort::Finish()
{
    if (!m_requestOpen)
        return false;
    // Cleared first, so a second Finish returns false whatever happens below.
    m_requestOpen = false;
    // An empty document has nothing to print, and a program that is ending prints nothing:
    // the request is dropped unfinished, and the printer makes no job of it.
    const bool ending = AfxEndCutsWaits();
    if (m_written == 0 || ending) {
        m_connection.reset();
        // An empty document counts as success; a program that is ending fails with an empty
        // message.
        return ending ? Fail(QString()) : true;
    }
    m_connection->Allow(m_waits.answer);
    const IppPtr answer(cupsGetResponse(m_connection->get(), m_uri.resource.constData()));
    // The job fields are read even from an error answer, before it is judged, so m_job keeps
    // whatever it carries.
    if (answer)
        AfxReadJobStatus(answer.get(), m_job);
    if (!answered(answer))
        return FailRequest(*m_connection);
    return true;
}

void CIppPort::Abort()
{
    // The job is not made before its request is complete: dropping it is the cancel. Once
    // the request is complete the port is done with, so there is never a job to withdraw.
    m_requestOpen = false;
    m_connection.reset();
}

std::optional<JobStatus> CIppPort::Job() const
{
    // A job id of 0 means the printer has not yet given one.
    return m_job.jobId != 0 ? std::optional<JobStatus>(m_job) : std::nullopt;
}

bool CIppPort::QueryJob(JobStatus& status)
{
    const auto connection = Connect(CCupsConnection::kStatusTime, false);
    if (!connection)
        return false;
    // Builds, sends and judges one request on the short connection; a missing or unsuccessful
    // answer comes back null.
    const auto ask = [&](ipp_op_t operation, std::initializer_list<const char*> names) {
        IppPtr request = newRequest(operation, m_printerUri, m_uri);
        // Only the job query names a job; the printer query goes by printer-uri alone.
        if (operation == IPP_OP_GET_JOB_ATTRIBUTES)
            ippAddInteger(request.get(), IPP_TAG_OPERATION, IPP_TAG_INTEGER, "job-id",
                          int(status.jobId));
        ippAddStrings(request.get(), IPP_TAG_OPERATION, IPP_TAG_KEYWORD, "requested-attributes",
                      int(names.size()), nullptr, names.begin());
        connection->Allow(CCupsConnection::kStatusTime);
        IppPtr answer(
            cupsDoRequest(connection->get(), request.release(), m_uri.resource.constData()));
        return answered(answer) ? std::move(answer) : IppPtr();
    };
    const IppPtr job = ask(IPP_OP_GET_JOB_ATTRIBUTES, {"job-id", "job-state", "job-state-reasons"});
    if (!job)
        return false;
    AfxReadJobStatus(job.get(), status);
    // The printer's part is optional: when it fails, the job status already read is still returned
    // as true.
    if (const IppPtr printer =
            ask(IPP_OP_GET_PRINTER_ATTRIBUTES,
                {"printer-state", "printer-state-message", "printer-state-reasons"}))
        AfxReadPrinterStatus(printer.get(), status);
    return true;
}
