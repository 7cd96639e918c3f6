#pragma once

#include "platform/core/afxtypes.h"
#include "platform/core/file.h"
#include "platform/core/printdlg.h"
#include "platform/core/spooler.h"

#include <QString>
#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

// What the job reads of the form's file list: the count once, each text when reached.
class IOutputFileList
{
public:
    virtual ~IOutputFileList() = default;
    virtual int GetCount() const = 0;
    virtual QString GetText(int index) const = 0;
};

// The bar and the percentage label. Each call must show its value at once.
class IOutputProgress
{
public:
    virtual ~IOutputProgress() = default;
    virtual void SetPos(int position) = 0;
    virtual void SetRange(int lower, int upper) = 0;
    virtual void SetPercent(const QString& text) = 0;
};

// The application's printer query: false when there is no printer at all.
using PrinterQuery = std::function<bool(PRINTDLG&)>;

// An entry of the list that did not open, and why.
struct PassedOverEntry
{
    QString path;
    QString cause; // as CFileException::GetCause words it
};

struct OutputResult
{
    bool printerOpened = false;              // a document was started
    bool failed = false;                     // a failure was reported
    bool interrupted = false;                // given up for an end request, the job withdrawn
    bool noPrinter = false;                  // the application has no printer at all
    int entries = 0;                         // the list's entries
    int filesSent = 0;                       // entries read to their end into the document
    int skipped = 0;                         // entries that did not open
    std::vector<PassedOverEntry> passedOver; // the same, with their causes
    std::uint64_t bytesWritten = 0;
    QString printerName;  // the device the job opened
    QString printerTitle; // the printer as the user chose it (its names record's device), if told
    DWORD jobId = 0;      // the spooler's job, 0 once withdrawn or when none was started
    QString notOpened;    // why the printer did not open, when the spooler said
    bool unreachable = false; // that was because no server answered
    QString failure;          // the text of the failure reported, if any

    // Every entry of the list reached the spooler in full.
    bool SentWhole() const { return printerOpened && !failed && !interrupted && skipped == 0; }
};

// Sends every file of the list, in order and unchanged, as one raw spooler document.
class COutputJob
{
public:
    COutputJob(const IOutputFileList& list, DWORD blockSize, PrinterQuery printerQuery,
               IOutputProgress& progress);

    // The seam for tests' file objects. The job sends to the spooler installed when it is
    // made (AfxSetSpooler).
    void SetFileFactory(std::function<std::unique_ptr<CFile>()> factory)
    {
        m_makeFile = std::move(factory);
    }
    // The machine's physical memory in bytes (0: unknown); a block may take half of it.
    void SetPhysicalMemory(std::uint64_t bytes) { m_physicalMemory = bytes; }
    // The print switches' job: an end request stops it, and its job is withdrawn. A window
    // job is not interruptible: it runs to its end.
    void SetInterruptible(bool interruptible) { m_bInterruptible = interruptible; }

    OutputResult Run();

private:
    void SendFiles(HANDLE hPrinter, std::byte* buffer, std::uint64_t blockBytes, int count,
                   OutputResult& result);
    bool Interrupted() const;
    // Shows the failure's one box and keeps its text.
    static void Report(const CException& e, OutputResult& result);

    const IOutputFileList& m_list;
    DWORD m_blockSize;
    PrinterQuery m_printerQuery;
    IOutputProgress& m_progress;
    CSpooler& m_spooler;
    std::function<std::unique_ptr<CFile>()> m_makeFile;
    std::uint64_t m_physicalMemory;
    bool m_bInterruptible = false;
};
