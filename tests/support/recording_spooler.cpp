/*
 * A CSpooler for tests that appends each call's name to calls, keeps the written bytes and
 * documents, and fails wherever the public flags say. Handles point at one static token and are
 * never dereferenced, so every open returns the same handle. GetJob answers from the jobStatuses
 * queue, and EnumPrinters answers from destinations or the default printer.
 */
#include "support/recording_spooler.h"

#include <cstring>

namespace {
// Only its address is used, as a handle that is not null.
int handleToken;
}

bool RecordingSpooler::OpenPrinter(const QString& printerName, HANDLE* phPrinter)
{
    calls << QStringLiteral("OpenPrinter %1").arg(printerName);
    openedName = printerName;
    if (unreachable)
        failure = {true, QStringLiteral("The print server test could not be reached.")};
    // An empty printers list lets every name open; a failed open sets the handle to null and
    // leaves openHandles unchanged.
    if (unreachable || (!printers.isEmpty() && !printers.contains(printerName))) {
        *phPrinter = nullptr;
        return false;
    }
    *phPrinter = &handleToken;
    // Counts up here and down in ClosePrinter, so it is back at 0 once each opened handle has been
    // closed.
    ++openHandles;
    return true;
}

DWORD RecordingSpooler::StartDocPrinter(HANDLE, DWORD level, const DOC_INFO_1& info)
{
    calls << QStringLiteral("StartDocPrinter %1").arg(level);
    docInfo = info;
    // 0 is the failure value; success always starts job kJobId.
    return failStartDoc ? 0 : kJobId;
}

bool RecordingSpooler::StartPagePrinter(HANDLE)
{
    calls << QStringLiteral("StartPagePrinter");
    return true;
}

bool RecordingSpooler::WritePrinter(HANDLE, const void* buffer, std::size_t count,
                                    std::size_t* pWritten)
{
    calls << QStringLiteral("WritePrinter %1").arg(count);
    // Compared before the push, so failWriteAt is the 0-based index of this call: with 2, the
    // third write fails. The requested count is recorded even then.
    const bool failing = int(writes.size()) == failWriteAt;
    writes.push_back(count);
    if (failing && !shortWriteAt) {
        *pWritten = 0;
        return false;
    }
    // A short write accepts half, e.g. 10240 becomes 5120 with true returned, and only those bytes
    // are kept and counted.
    const std::size_t accepted = failing ? count / 2 : count;
    if (keepData)
        data.append(static_cast<const char*>(buffer), static_cast<qsizetype>(accepted));
    totalBytes += accepted;
    *pWritten = accepted;
    return true;
}

bool RecordingSpooler::EndPagePrinter(HANDLE)
{
    calls << QStringLiteral("EndPagePrinter");
    return true;
}

bool RecordingSpooler::EndDocPrinter(HANDLE)
{
    calls << QStringLiteral("EndDocPrinter");
    return !failEndDoc;
}

bool RecordingSpooler::GetJob(const QString& printerName, DWORD jobId, JobStatus& status)
{
    ++jobQueries;
    queriedPrinter = printerName;
    if (jobId != kJobId || jobStatuses.empty())
        return false;
    status = jobStatuses.front();
    status.jobId = jobId;
    // Answers are popped one per query until one is left, which then answers every later query.
    if (jobStatuses.size() > 1)
        jobStatuses.pop_front();
    return true;
}

bool RecordingSpooler::AbortPrinter(HANDLE)
{
    calls << QStringLiteral("AbortPrinter");
    return true;
}

bool RecordingSpooler::ClosePrinter(HANDLE)
{
    calls << QStringLiteral("ClosePrinter");
    --openHandles;
    return true;
}

long RecordingSpooler::DocumentProperties(HANDLE, const QString& deviceName, void* pDevModeOutput,
                                          std::size_t outputSize, DWORD mode)
{
    calls << QStringLiteral("DocumentProperties %1").arg(mode);
    // The record is the device name's UTF-8 and 11 fixed bytes, embedded NULs included: "Label"
    // gives 5 + 11 = 16.
    QByteArray record = deviceName.toUtf8() + QByteArray("\0copies=1\0\0", 11);
    // Mode 0 with no buffer is the size query; filling needs a buffer of at least the record's
    // size and returns 1.
    if (mode == 0 && !pDevModeOutput)
        return failDevModeSize ? -1 : record.size();
    if (failDevModeFill || !pDevModeOutput || outputSize < std::size_t(record.size()))
        return -1;
    std::memcpy(pDevModeOutput, record.constData(), record.size());
    return 1;
}

std::optional<PrinterInfo> RecordingSpooler::GetDefaultPrinter()
{
    calls << QStringLiteral("GetDefaultPrinter");
    if (unreachable) {
        failure = {true, QStringLiteral("The print server test could not be reached.")};
        return std::nullopt;
    }
    return defaultPrinter;
}

std::vector<PrinterInfo> RecordingSpooler::EnumPrinters()
{
    // A non-empty destinations list wins; otherwise the list holds the default alone, or nothing.
    if (!destinations.empty())
        return destinations;
    std::vector<PrinterInfo> list;
    if (defaultPrinter)
        list.push_back(*defaultPrinter);
    return list;
}

PrinterInfo CupsDestination(const QString& name, const QString& port)
{
    PrinterInfo info;
    info.name = name;
    info.driver = QStringLiteral("cups");
    info.port = port;
    return info;
}
