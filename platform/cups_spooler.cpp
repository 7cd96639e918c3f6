#include "platform/cups_spooler.h"

#include <cstdint>
#include <cstring>
#include <cups/cups.h>
#include <memory>

namespace {

struct HttpClose
{
    void operator()(http_t* http) const { httpClose(http); }
};
using HttpPtr = std::unique_ptr<http_t, HttpClose>;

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
    HttpPtr http;
    int jobId = 0;
    bool documentOpen = false;
    std::uint64_t bytesWritten = 0; // into the open document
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

DestsPtr namedDest(const QString& name)
{
    const auto [queue, instance] = splitName(name);
    if (queue.isEmpty())
        return DestsPtr(nullptr, DestsFree{0});
    cups_dest_t* dest = cupsGetNamedDest(CUPS_HTTP_DEFAULT, queue.constData(),
                                         instance.isEmpty() ? nullptr : instance.constData());
    return DestsPtr(dest, DestsFree{dest ? 1 : 0});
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
    DestsPtr dest = namedDest(printerName);
    if (!dest)
        return false;
    HttpPtr http(httpConnect2(cupsServer(), ippPort(), nullptr, AF_UNSPEC, cupsEncryption(), 1,
                              30000, nullptr));
    if (!http)
        return false;
    auto printer = std::make_unique<CupsPrinter>();
    printer->queue = dest->name;
    if (dest->instance)
        printer->instance = dest->instance;
    for (int i = 0; i < dest->num_options; ++i)
        printer->options.emplace_back(dest->options[i].name, dest->options[i].value);
    printer->http = std::move(http);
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
            if (!name.startsWith("printer-") && name != "device-uri" && !name.startsWith("marker-"))
                numOptions =
                    cupsAddOption(name.constData(), value.constData(), numOptions, &options);
        }
    }
    const int jobId = cupsCreateJob(printer->http.get(), printer->queue.constData(),
                                    printer->title.constData(), numOptions, options);
    cupsFreeOptions(numOptions, options);
    if (jobId <= 0)
        return 0;
    const char* format = docInfo.pDatatype.compare(QLatin1String("RAW"), Qt::CaseInsensitive) == 0
                             ? CUPS_FORMAT_RAW
                             : CUPS_FORMAT_AUTO;
    if (cupsStartDocument(printer->http.get(), printer->queue.constData(), jobId,
                          printer->title.constData(), format, 1) != HTTP_STATUS_CONTINUE) {
        cupsCancelJob2(printer->http.get(), printer->queue.constData(), jobId, 0);
        return 0;
    }
    printer->jobId = jobId;
    printer->documentOpen = true;
    printer->bytesWritten = 0;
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
    if (cupsWriteRequestData(printer->http.get(), static_cast<const char*>(buffer), count) !=
        HTTP_STATUS_CONTINUE)
        return false;
    printer->bytesWritten += count;
    if (pWritten)
        *pWritten = count;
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
    const ipp_status_t status = cupsFinishDocument(printer->http.get(), printer->queue.constData());
    if (printer->bytesWritten == 0) {
        // CUPS refuses a document without data ("No file in print request") and would keep
        // the job held. An empty document has nothing to print: withdraw the job, and the
        // document has ended as it should.
        cupsCancelJob2(printer->http.get(), printer->queue.constData(), printer->jobId, 0);
        return true;
    }
    return status <= IPP_STATUS_OK_CONFLICTING;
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
    if (mode == 0 && !pDevModeOutput)
        return static_cast<long>(record.size());
    if (!(mode & DM_OUT_BUFFER) || !pDevModeOutput || outputSize < std::size_t(record.size()))
        return -1;
    std::memcpy(pDevModeOutput, record.constData(), record.size());
    return IDOK;
}

std::optional<PrinterInfo> CCupsSpooler::GetDefaultPrinter()
{
    cups_dest_t* dest = cupsGetNamedDest(CUPS_HTTP_DEFAULT, nullptr, nullptr);
    if (!dest)
        return std::nullopt;
    DestsPtr owner(dest, DestsFree{1});
    PrinterInfo info = infoOf(*dest);
    info.isDefault = true;
    return info;
}

std::vector<PrinterInfo> CCupsSpooler::EnumPrinters()
{
    cups_dest_t* dests = nullptr;
    const int count = cupsGetDests2(CUPS_HTTP_DEFAULT, &dests);
    DestsPtr owner(dests, DestsFree{count});
    std::vector<PrinterInfo> printers;
    for (int i = 0; i < count; ++i)
        printers.push_back(infoOf(dests[i]));
    return printers;
}
