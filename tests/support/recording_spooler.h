#pragma once

#include "platform/core/spooler.h"

#include <QString>
#include <QStringList>
#include <deque>
#include <vector>

// A CUPS destination as the spooler lists it: driver "cups", the port its device URI.
PrinterInfo CupsDestination(const QString& name, const QString& port);

// A spooler that records every call and the bytes written, and can be told to fail.
class RecordingSpooler : public CSpooler
{
public:
    struct Write
    {
        std::size_t size;
    };
    // The id of every job StartDocPrinter starts.
    static constexpr DWORD kJobId = 42;

    bool OpenPrinter(const QString& printerName, HANDLE* phPrinter) override;
    DWORD StartDocPrinter(HANDLE hPrinter, DWORD level, const DOC_INFO_1& docInfo) override;
    bool StartPagePrinter(HANDLE hPrinter) override;
    bool WritePrinter(HANDLE hPrinter, const void* buffer, std::size_t count,
                      std::size_t* pWritten) override;
    bool EndPagePrinter(HANDLE hPrinter) override;
    bool EndDocPrinter(HANDLE hPrinter) override;
    bool ClosePrinter(HANDLE hPrinter) override;
    bool AbortPrinter(HANDLE hPrinter) override;
    SpoolerFailure GetLastFailure() const override { return failure; }
    bool GetJob(const QString& printerName, DWORD jobId, JobStatus& status) override;
    long DocumentProperties(HANDLE hPrinter, const QString& deviceName, void* pDevModeOutput,
                            std::size_t outputSize, DWORD mode) override;
    std::optional<PrinterInfo> GetDefaultPrinter() override;
    std::vector<PrinterInfo> EnumPrinters() override;

    // The calls in order, by name ("OpenPrinter", "WritePrinter 10240", ...).
    QStringList calls;
    std::vector<std::size_t> writes;
    QByteArray data; // every byte written, unless keepData is false
    bool keepData = true;
    std::uint64_t totalBytes = 0;
    QString openedName;
    DOC_INFO_1 docInfo;
    int openHandles = 0;

    // Destinations that open; empty means every name opens.
    QStringList printers;
    std::optional<PrinterInfo> defaultPrinter;
    std::vector<PrinterInfo> destinations; // EnumPrinters; empty: the default alone
    bool failDevModeSize = false;          // DocumentProperties' size query fails
    bool failDevModeFill = false;          // DocumentProperties with DM_OUT_BUFFER fails
    bool failStartDoc = false;
    bool failEndDoc = false;
    int failWriteAt = -1;      // index of the write that fails
    bool shortWriteAt = false; // that write reports fewer bytes instead of failing
    // No server answers: every open and every query for the default fails so.
    bool unreachable = false;
    SpoolerFailure failure; // what GetLastFailure tells

    // What GetJob tells of job kJobId (the one StartDocPrinter starts), one answer per question;
    // the last one stays. Empty: the spooler cannot tell.
    std::deque<JobStatus> jobStatuses;
    int jobQueries = 0;
    QString queriedPrinter;
};
