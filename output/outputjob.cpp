#include "output/outputjob.h"

#include "output/printerjob.h"
#include "platform/core/bytetext.h"
#include "platform/core/cups_password.h"
#include "platform/core/devnames.h"
#include "platform/core/endrequest.h"
#include "platform/core/msgbox.h"
#include "platform/core/strings.h"
#include "res/resource.h"

#include <algorithm>
#include <new>
#include <optional>
#include <unistd.h>

namespace {
std::uint64_t physicalMemory()
{
    const long pages = ::sysconf(_SC_PHYS_PAGES);
    const long pageSize = ::sysconf(_SC_PAGE_SIZE);
    return pages > 0 && pageSize > 0 ? std::uint64_t(pages) * std::uint64_t(pageSize) : 0;
}
} // namespace

COutputJob::COutputJob(const IOutputFileList& list, DWORD blockSize, PrinterQuery printerQuery,
                       IOutputProgress& progress)
    : m_list(list), m_blockSize(blockSize), m_printerQuery(std::move(printerQuery)),
      m_progress(progress), m_spooler(AfxGetSpooler()),
      m_makeFile([] { return std::make_unique<CFile>(); }), m_physicalMemory(physicalMemory())
{}

OutputResult COutputJob::Run()
{
    OutputResult result;
    const int count = m_list.GetCount();
    result.entries = std::max(count, 0);
    if (count <= 0)
        return result;
    // A block of no bytes would never finish a file.
    if (m_blockSize == 0) {
        result.failed = true;
        result.failure = AfxLoadString(AFX_IDP_PARSE_UINT);
        AfxMessageBox(result.failure, MB_OK | MB_ICONEXCLAMATION);
        return result;
    }
    if (Interrupted()) {
        result.interrupted = true;
        return result;
    }

    m_progress.SetPercent(QStringLiteral("0%"));
    m_progress.SetPos(0);
    m_progress.SetRange(0, 100);

    // Nothing cancels a window job: an end request waits until it is over.
    std::optional<CEndShield> shield;
    if (!m_bInterruptible)
        shield.emplace();

    CPrinterJob job(m_spooler);
    std::unique_ptr<std::byte[]> buffer;
    try {
        // 64 bits: a block size of 4,194,304 KB or more must not wrap.
        const std::uint64_t blockBytes = std::uint64_t(m_blockSize) << 10;
        // Memory the machine cannot really back is granted all the same and fails only when
        // touched, in the middle of the job, by the kernel's OOM killer.
        if (m_physicalMemory && blockBytes > m_physicalMemory / 2)
            throw CMemoryException();
        buffer.reset(new (std::nothrow) std::byte[blockBytes]);
        if (!buffer)
            throw CMemoryException();

        const DOC_INFO_1 docInfo{QStringLiteral("Rawcast"), QStringLiteral("FILE"),
                                 QStringLiteral("RAW")};
        PRINTDLG pd;
        result.noPrinter = !m_printerQuery || !m_printerQuery(pd);
        if (!result.noPrinter) {
            CGlobalLock devMode(pd.hDevMode);
            result.noPrinter = !devMode;
            if (devMode) {
                result.printerName = DevModeDeviceName(devMode.data(), devMode.size());
                // A direct printer opens by its URI but is known by the name it was given.
                const std::optional<DevNamesStrings> names = ReadDevNames(pd.hDevNames);
                if (names)
                    result.printerTitle = AfxTextFromBytes(names->device);
                if (m_spooler.OpenPrinter(result.printerName, &job.m_hPrinter)) {
                    result.jobId = m_spooler.StartDocPrinter(job.m_hPrinter, 1, docInfo);
                    if (result.jobId == 0) {
                        m_spooler.ClosePrinter(job.m_hPrinter);
                        job.m_hPrinter = nullptr;
                        throw CSpoolerException(AFX_IDP_FAILED_TO_START_PRINT,
                                                m_spooler.GetLastFailure().cause);
                    }
                    m_spooler.StartPagePrinter(job.m_hPrinter);
                }
            }
        }

        if (!job.m_hPrinter) {
            // As quiet as no printer at all; whoever reports it learns why.
            if (!result.noPrinter) {
                const SpoolerFailure failure = m_spooler.GetLastFailure();
                result.notOpened = failure.cause;
                result.unreachable = failure.unreachable;
            }
        } else {
            result.printerOpened = true;
            SendFiles(job.m_hPrinter, buffer.get(), blockBytes, count, result);

            m_spooler.EndPagePrinter(job.m_hPrinter);
            if (!m_spooler.EndDocPrinter(job.m_hPrinter))
                throw CSpoolerException(IDS_PRINT_JOB_INCOMPLETE, m_spooler.GetLastFailure().cause);
            // A document without data prints nothing (CUPS withdraws it): no job to follow.
            if (result.bytesWritten == 0)
                result.jobId = 0;
            m_spooler.ClosePrinter(job.m_hPrinter);
            job.m_hPrinter = nullptr;
        }
    } catch (const CSpoolerException& e) {
        // Data that could not all reach the spooler is withdrawn before anything is said:
        // no partial raw stream is ever printed, and nothing is left in the queue.
        if (job.m_hPrinter) {
            m_spooler.AbortPrinter(job.m_hPrinter);
            m_spooler.ClosePrinter(job.m_hPrinter);
            job.m_hPrinter = nullptr;
        }
        if (Interrupted()) {
            result.interrupted = true;
        } else {
            Report(e, result);
        }
    } catch (const CException& e) {
        Report(e, result);
    } catch (const std::bad_alloc&) {
        Report(CMemoryException(), result);
    }
    // The password a server asked for goes with the job.
    AfxForgetPassword();

    buffer.reset();
    m_progress.SetPos(0);
    m_progress.SetPercent(QString());
    return result;
}

void COutputJob::Report(const CException& e, OutputResult& result)
{
    result.failed = true;
    if (!e.GetErrorMessage(result.failure))
        result.failure.clear();
    e.ReportError(MB_OK, 0);
}

bool COutputJob::Interrupted() const
{
    return m_bInterruptible && AfxEndSignal() != 0;
}

void COutputJob::SendFiles(HANDLE hPrinter, std::byte* buffer, std::uint64_t blockBytes, int count,
                           OutputResult& result)
{
    const std::unique_ptr<CFile> file = m_makeFile();
    for (int i = 0; i < count; ++i) {
        const QString name = m_list.GetText(i);
        CFileException error;
        if (!file->Open(name, CFile::modeRead, &error)) {
            ++result.skipped;
            result.passedOver.push_back({name, error.GetCause()});
            continue;
        }
        const std::uint64_t length = file->GetLength();
        std::uint64_t done = 0;
        while (done < length) {
            if (Interrupted())
                throw CSpoolerException(IDS_PRINT_JOB_INCOMPLETE);
            const std::size_t n = file->Read(buffer, blockBytes);
            // The file shrank since its length was taken: it ends here.
            if (n == 0)
                break;
            done += n;
            std::size_t written = 0;
            if (!m_spooler.WritePrinter(hPrinter, buffer, n, &written) || written != n)
                throw CSpoolerException(IDS_PRINT_JOB_INCOMPLETE, m_spooler.GetLastFailure().cause);
            result.bytesWritten += n;

            const std::uint64_t filePercent = std::min<std::uint64_t>(done * 100 / length, 100);
            const int listPercent =
                static_cast<int>(std::uint64_t(i + 1) * filePercent / std::uint64_t(count));
            m_progress.SetPos(listPercent);
            m_progress.SetPercent(QString::asprintf("%d%%", listPercent));
        }
        file->Close();
        ++result.filesSent;
    }
}
