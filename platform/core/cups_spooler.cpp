#include "platform/core/cups_spooler.h"

#include "platform/core/cups_connection.h"
#include "platform/core/endrequest.h"
#include "platform/core/ipp_status.h"

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <cups/cups.h>
#include <initializer_list>
#include <memory>
#include <utility>

namespace {

using Clock = CCupsConnection::Clock;

// A piece of a document that does not reach the server within this time is given up.
constexpr Clock::duration kStallTime = std::chrono::seconds(30);
// A document goes to the server in pieces of this size, each with its own stall time.
// Smaller writes are gathered into one piece: every piece is an HTTP chunk that the client
// sends in three calls and cupsd parses on its own, which made 1 KB blocks cost twice the
// time of 64 KB ones.
constexpr std::size_t kPieceBytes = 64 * 1024;
// Withdrawing a job must not hold up a program that is ending.
constexpr Clock::duration kEndingTime = std::chrono::milliseconds(500);

struct DestsFree
{
    int count;
    void operator()(cups_dest_t* dests) const { cupsFreeDests(count, dests); }
};
using DestsPtr = std::unique_ptr<cups_dest_t, DestsFree>;

// What an open printer handle stands for.
struct CupsPrinter
{
    QByteArray queue;
    QByteArray instance;
    QByteArray title;
    std::vector<std::pair<QByteArray, QByteArray>> options;
    CCupsConnection connection;
    int jobId = 0;
    bool documentOpen = false;
    std::uint64_t bytesWritten = 0;   // into the open document, gathered bytes included
    std::unique_ptr<char[]> gathered; // kPieceBytes, made at the first small write
    std::size_t gatheredBytes = 0;
};

CupsPrinter* printerOf(HANDLE hPrinter)
{
    return static_cast<CupsPrinter*>(hPrinter);
}

// "queue/instance" into its parts.
std::pair<QByteArray, QByteArray> splitName(const QString& name)
{
    const QByteArray bytes = name.toUtf8();
    const int slash = bytes.indexOf('/');
    if (slash < 0)
        return {bytes, {}};
    return {bytes.left(slash), bytes.mid(slash + 1)};
}

QByteArray printerUri(const QByteArray& queue)
{
    char uri[HTTP_MAX_URI];
    httpAssembleURIf(HTTP_URI_CODING_ALL, uri, sizeof uri, "ipp", nullptr, "localhost", ippPort(),
                     "/printers/%s", queue.constData());
    return uri;
}

// Whether the server knows the queue: a request of our own first, since libcups looks
// for a queue it does not find on the network, over a connection that waits for ever.
bool serverKnowsQueue(CCupsConnection& connection, const QByteArray& queue)
{
    ipp_t* request = ippNewRequest(IPP_OP_GET_PRINTER_ATTRIBUTES);
    ippAddString(request, IPP_TAG_OPERATION, IPP_TAG_URI, "printer-uri", nullptr,
                 printerUri(queue).constData());
    ippAddString(request, IPP_TAG_OPERATION, IPP_TAG_KEYWORD, "requested-attributes", nullptr,
                 "printer-name");
    connection.Allow(CCupsConnection::kAnswerTime);
    const IppPtr response(cupsDoRequest(connection.get(), request, "/"));
    return response && cupsLastError() <= IPP_STATUS_OK_CONFLICTING;
}

DestsPtr namedDest(CCupsConnection& connection, const QString& name)
{
    const auto [queue, instance] = splitName(name);
    if (queue.isEmpty() || !serverKnowsQueue(connection, queue))
        return DestsPtr(nullptr, DestsFree{0});
    connection.Allow(CCupsConnection::kAnswerTime);
    cups_dest_t* dest = cupsGetNamedDest(connection.get(), queue.constData(),
                                         instance.isEmpty() ? nullptr : instance.constData());
    return DestsPtr(dest, DestsFree{dest ? 1 : 0});
}

// Create-Job itself: libcups' own first looks the queue up the way namedDest avoids.
int createJob(CupsPrinter& printer, int numOptions, cups_option_t* options)
{
    ipp_t* request = ippNewRequest(IPP_OP_CREATE_JOB);
    ippAddString(request, IPP_TAG_OPERATION, IPP_TAG_URI, "printer-uri", nullptr,
                 printerUri(printer.queue).constData());
    ippAddString(request, IPP_TAG_OPERATION, IPP_TAG_NAME, "requesting-user-name", nullptr,
                 cupsUser());
    ippAddString(request, IPP_TAG_OPERATION, IPP_TAG_NAME, "job-name", nullptr,
                 printer.title.constData());
    cupsEncodeOptions2(request, numOptions, options, IPP_TAG_OPERATION);
    cupsEncodeOptions2(request, numOptions, options, IPP_TAG_JOB);
    printer.connection.Allow(CCupsConnection::kAnswerTime);
    const QByteArray resource = "/printers/" + printer.queue;
    const IppPtr response(cupsDoRequest(printer.connection.get(), request, resource.constData()));
    if (!response || cupsLastError() > IPP_STATUS_OK_CONFLICTING)
        return 0;
    ipp_attribute_t* id = ippFindAttribute(response.get(), "job-id", IPP_TAG_INTEGER);
    return id ? ippGetInteger(id, 0) : 0;
}

// Cancel-Job on a connection of its own: the job's may be in the middle of a document.
bool cancelJob(const CupsPrinter& printer)
{
    const bool ending = AfxEndSignal() != 0;
    const Clock::duration time = ending ? kEndingTime : CCupsConnection::kAnswerTime;
    CCupsConnection connection(false);
    if (!connection.Open(time))
        return false;
    connection.Allow(time);
    return cupsCancelJob2(connection.get(), printer.queue.constData(), printer.jobId, 0) <=
           IPP_STATUS_OK_CONFLICTING;
}

// One piece of the document to the server, within the stall time.
bool sendPiece(CupsPrinter& printer, const char* bytes, std::size_t count)
{
    printer.connection.Allow(kStallTime);
    if (cupsWriteRequestData(printer.connection.get(), bytes, count) == HTTP_STATUS_CONTINUE)
        return true;
    printer.connection.ReadRefusal();
    return false;
}

// The bytes gathered from small writes, if any.
bool flushGathered(CupsPrinter& printer)
{
    const std::size_t count = std::exchange(printer.gatheredBytes, 0);
    return count == 0 || sendPiece(printer, printer.gathered.get(), count);
}

IppPtr attributesOf(CCupsConnection& connection, ipp_op_t operation, const QByteArray& queue,
                    int jobId, std::initializer_list<const char*> names)
{
    ipp_t* request = ippNewRequest(operation);
    ippAddString(request, IPP_TAG_OPERATION, IPP_TAG_URI, "printer-uri", nullptr,
                 printerUri(queue).constData());
    if (jobId > 0)
        ippAddInteger(request, IPP_TAG_OPERATION, IPP_TAG_INTEGER, "job-id", jobId);
    ippAddStrings(request, IPP_TAG_OPERATION, IPP_TAG_KEYWORD, "requested-attributes",
                  int(names.size()), nullptr, names.begin());
    connection.Allow(CCupsConnection::kStatusTime);
    IppPtr response(cupsDoRequest(connection.get(), request, "/"));
    if (response && cupsLastError() > IPP_STATUS_OK_CONFLICTING)
        response.reset();
    return response;
}

bool isQueueAttribute(const QByteArray& name)
{
    return name.startsWith("printer-") || name.startsWith("marker-") || name == "device-uri";
}

QString destName(const cups_dest_t& dest)
{
    QString name = QString::fromUtf8(dest.name);
    if (dest.instance)
        name += QLatin1Char('/') + QString::fromUtf8(dest.instance);
    return name;
}

QString option(const cups_dest_t& dest, const char* key)
{
    return QString::fromUtf8(cupsGetOption(key, dest.num_options, dest.options));
}

PrinterInfo infoOf(const cups_dest_t& dest)
{
    PrinterInfo info;
    info.name = destName(dest);
    info.driver = QStringLiteral("cups");
    info.port = MaskDeviceUri(option(dest, "device-uri"));
    info.makeModel = option(dest, "printer-make-and-model");
    info.location = option(dest, "printer-location");
    const int state = option(dest, "printer-state").toInt();
    info.status = state == 5   ? QStringLiteral("stopped")
                  : state == 4 ? QStringLiteral("printing")
                               : QStringLiteral("idle");
    const QString message = option(dest, "printer-state-message");
    if (!message.isEmpty())
        info.status += QStringLiteral(" - ") + message;
    info.isDefault = dest.is_default != 0;
    return info;
}

} // namespace

namespace {

// scheme://user:password@host/... keeps the user and hides the password. The user part
// ends at the last '@' before the path, so an '@' inside a password is hidden too. Only
// ASCII delimiters count: every other character or byte stays as it is.
template <typename Text> Text maskPassword(const Text& uri)
{
    const qsizetype schemeEnd = uri.indexOf("://");
    if (schemeEnd <= 0)
        return uri;
    const qsizetype start = schemeEnd + 3;
    qsizetype end = start;
    while (end < uri.size() && uri[end] != '/' && uri[end] != '?' && uri[end] != '#')
        ++end;
    const qsizetype at = uri.lastIndexOf('@', end - 1);
    if (at < start)
        return uri;
    const qsizetype colon = uri.indexOf(':', start);
    if (colon < 0 || colon > at)
        return uri;
    return uri.left(colon + 1) + "***" + uri.mid(at);
}

} // namespace

QString MaskDeviceUri(const QString& uri)
{
    return maskPassword(uri);
}

QByteArray MaskDeviceUri(const QByteArray& uri)
{
    return maskPassword(uri);
}

bool CCupsSpooler::OpenPrinter(const QString& printerName, HANDLE* phPrinter)
{
    *phPrinter = nullptr;
    auto printer = std::make_unique<CupsPrinter>();
    if (!printer->connection.Open())
        return fail(printer->connection);
    DestsPtr dest = namedDest(printer->connection, printerName);
    if (!dest)
        return fail(printer->connection);
    printer->queue = dest->name;
    if (dest->instance)
        printer->instance = dest->instance;
    for (int i = 0; i < dest->num_options; ++i)
        printer->options.emplace_back(dest->options[i].name, dest->options[i].value);
    *phPrinter = printer.release();
    return true;
}

DWORD CCupsSpooler::StartDocPrinter(HANDLE hPrinter, DWORD, const DOC_INFO_1& docInfo)
{
    CupsPrinter* printer = printerOf(hPrinter);
    if (!printer || printer->documentOpen)
        return 0;
    printer->title = docInfo.pDocName.toUtf8();
    // An instance's saved options go with the job; the queue's own attributes do not.
    int numOptions = 0;
    cups_option_t* options = nullptr;
    if (!printer->instance.isEmpty()) {
        for (const auto& [name, value] : printer->options) {
            if (!isQueueAttribute(name))
                numOptions =
                    cupsAddOption(name.constData(), value.constData(), numOptions, &options);
        }
    }
    const int jobId = createJob(*printer, numOptions, options);
    cupsFreeOptions(numOptions, options);
    if (jobId <= 0) {
        fail(printer->connection);
        return 0;
    }
    printer->jobId = jobId;
    const char* format = docInfo.pDatatype.compare(QLatin1String("RAW"), Qt::CaseInsensitive) == 0
                             ? CUPS_FORMAT_RAW
                             : CUPS_FORMAT_AUTO;
    printer->connection.Allow(CCupsConnection::kAnswerTime);
    if (cupsStartDocument(printer->connection.get(), printer->queue.constData(), jobId,
                          printer->title.constData(), format, 1) != HTTP_STATUS_CONTINUE) {
        fail(printer->connection);
        cancelJob(*printer);
        printer->jobId = 0;
        return 0;
    }
    printer->documentOpen = true;
    printer->bytesWritten = 0;
    printer->gatheredBytes = 0;
    return static_cast<DWORD>(jobId);
}

bool CCupsSpooler::StartPagePrinter(HANDLE hPrinter)
{
    // A raw stream has no pages of its own.
    return printerOf(hPrinter) && printerOf(hPrinter)->documentOpen;
}

bool CCupsSpooler::WritePrinter(HANDLE hPrinter, const void* buffer, std::size_t count,
                                std::size_t* pWritten)
{
    if (pWritten)
        *pWritten = 0;
    CupsPrinter* printer = printerOf(hPrinter);
    if (!printer || !printer->documentOpen)
        return false;
    const char* bytes = static_cast<const char*>(buffer);
    std::size_t done = 0;
    while (done < count) {
        const std::size_t left = count - done;
        if (printer->gatheredBytes == 0 && left >= kPieceBytes) {
            // A whole piece goes out from the caller's buffer as it is.
            if (!sendPiece(*printer, bytes + done, kPieceBytes))
                return fail(printer->connection);
            done += kPieceBytes;
        } else {
            if (!printer->gathered)
                printer->gathered = std::make_unique<char[]>(kPieceBytes);
            const std::size_t take = std::min(left, kPieceBytes - printer->gatheredBytes);
            std::memcpy(printer->gathered.get() + printer->gatheredBytes, bytes + done, take);
            printer->gatheredBytes += take;
            done += take;
            if (printer->gatheredBytes == kPieceBytes && !flushGathered(*printer))
                return fail(printer->connection);
        }
        if (pWritten)
            *pWritten = done;
    }
    printer->bytesWritten += count;
    return true;
}

bool CCupsSpooler::EndPagePrinter(HANDLE hPrinter)
{
    return printerOf(hPrinter) && printerOf(hPrinter)->documentOpen;
}

bool CCupsSpooler::EndDocPrinter(HANDLE hPrinter)
{
    CupsPrinter* printer = printerOf(hPrinter);
    if (!printer || !printer->documentOpen)
        return false;
    printer->documentOpen = false;
    if (!flushGathered(*printer))
        return fail(printer->connection);
    printer->connection.Allow(CCupsConnection::kAnswerTime);
    const ipp_status_t status =
        cupsFinishDocument(printer->connection.get(), printer->queue.constData());
    if (printer->bytesWritten == 0) {
        // CUPS refuses a document without data ("No file in print request") and would keep
        // the job held. An empty document has nothing to print: withdraw the job, and the
        // document has ended as it should.
        cancelJob(*printer);
        printer->jobId = 0;
        return true;
    }
    if (status > IPP_STATUS_OK_CONFLICTING)
        return fail(printer->connection);
    return true;
}

bool CCupsSpooler::ClosePrinter(HANDLE hPrinter)
{
    std::unique_ptr<CupsPrinter> printer(printerOf(hPrinter));
    if (!printer)
        return false;
    if (printer->documentOpen)
        EndDocPrinter(printer.get());
    return true;
}

bool CCupsSpooler::AbortPrinter(HANDLE hPrinter)
{
    CupsPrinter* printer = printerOf(hPrinter);
    if (!printer)
        return false;
    printer->documentOpen = false;
    printer->gatheredBytes = 0;
    if (printer->jobId <= 0)
        return true;
    const bool cancelled = cancelJob(*printer);
    printer->jobId = 0;
    return cancelled;
}

bool CCupsSpooler::GetJob(const QString& printerName, DWORD jobId, JobStatus& status)
{
    const QByteArray queue = splitName(printerName).first;
    if (queue.isEmpty() || jobId == 0)
        return false;
    CCupsConnection connection;
    connection.SetAsksForPasswords(false);
    if (!connection.Open(CCupsConnection::kStatusTime))
        return false;
    const IppPtr job = attributesOf(connection, IPP_OP_GET_JOB_ATTRIBUTES, queue, int(jobId),
                                    {"job-state", "job-state-reasons"});
    ipp_attribute_t* state = job ? ippFindAttribute(job.get(), "job-state", IPP_TAG_ENUM) : nullptr;
    if (!state)
        return false;
    status = JobStatus{};
    status.jobId = jobId;
    AfxReadJobStatus(job.get(), status);
    // What the printer says comes with the job's state, when the server tells.
    const IppPtr printer =
        attributesOf(connection, IPP_OP_GET_PRINTER_ATTRIBUTES, queue, 0,
                     {"printer-state", "printer-state-message", "printer-state-reasons"});
    if (printer)
        AfxReadPrinterStatus(printer.get(), status);
    return true;
}

SpoolerFailure CCupsSpooler::GetLastFailure() const
{
    return m_lastFailure;
}

bool CCupsSpooler::fail(const CCupsConnection& connection)
{
    m_lastFailure = connection.Failure();
    return false;
}

long CCupsSpooler::DocumentProperties(HANDLE hPrinter, const QString& deviceName,
                                      void* pDevModeOutput, std::size_t outputSize, DWORD mode)
{
    CupsPrinter* printer = printerOf(hPrinter);
    if (!printer)
        return -1;
    QByteArray record = deviceName.toUtf8();
    record.append('\0');
    // The destination's default options; the queue's own attributes (its state, its
    // device URI with any password) are no settings and stay out of the record.
    for (const auto& [name, value] : printer->options) {
        if (isQueueAttribute(name))
            continue;
        record.append(name).append('=').append(value).append('\0');
    }
    record.append('\0');
    return AnswerDocumentProperties(record, pDevModeOutput, outputSize, mode);
}

std::optional<PrinterInfo> CCupsSpooler::GetDefaultPrinter()
{
    CCupsConnection connection;
    if (!connection.Open()) {
        fail(connection);
        return std::nullopt;
    }
    // Without a name libcups looks nowhere else: every wait stays on this connection.
    connection.Allow(CCupsConnection::kAnswerTime);
    cups_dest_t* dest = cupsGetNamedDest(connection.get(), nullptr, nullptr);
    if (!dest) {
        fail(connection);
        return std::nullopt;
    }
    DestsPtr owner(dest, DestsFree{1});
    PrinterInfo info = infoOf(*dest);
    info.isDefault = true;
    return info;
}

std::vector<PrinterInfo> CCupsSpooler::EnumPrinters()
{
    std::vector<PrinterInfo> printers;
    CCupsConnection connection;
    if (!connection.Open()) {
        fail(connection);
        return printers;
    }
    connection.Allow(CCupsConnection::kAnswerTime);
    cups_dest_t* dests = nullptr;
    const int count = cupsGetDests2(connection.get(), &dests);
    DestsPtr owner(dests, DestsFree{count});
    if (count <= 0)
        fail(connection);
    for (int i = 0; i < count; ++i)
        printers.push_back(infoOf(dests[i]));
    return printers;
}
