// What the user is told about a job: the status bar's line and the print switches' lines,
// in both languages.
#include "output/jobreport.h"
#include "platform/core/bytetext.h"
#include "platform/core/msgbox.h"
#include "platform/core/strings.h"
#include "support/job_status.h"

#include <cstdio>
#include <gtest/gtest.h>

namespace {

// The job every result and state here is about.
constexpr DWORD kJob = 17;

// Three files of ten thousand bytes or so went whole into job 17 of rawcast-demo.
OutputResult sent()
{
    OutputResult result;
    result.printerOpened = true;
    result.entries = 3;
    result.filesSent = 3;
    // The status line groups this as 30,044, while the print switches' request line writes byte
    // counts ungrouped, as 123457 below.
    result.bytesWritten = 30044;
    result.printerName = QStringLiteral("rawcast-demo");
    result.jobId = kJob;
    return result;
}

struct LineCase
{
    const char* what;
    std::function<OutputResult()> result;
    // Empty means the job's state is not known; the loop passes a null JobStatus pointer for it,
    // and the line then ends after the counts.
    std::optional<JobStatus> status;
    const char* english;
    const char* japanese; // null: not checked in Japanese
};

TEST(JobOutcomeLine, SaysWhatBecameOfTheJobInBothLanguages)
{
    const LineCase cases[] = {
        {"completed", sent, StateOf(kJob, JobState::Completed),
         "Job rawcast-demo-17: 3 files, 30,044 bytes sent; completed",
         "ｼﾞｮﾌﾞ rawcast-demo-17: 3 ﾌｧｲﾙ、30,044 ﾊﾞｲﾄ を送信; 完了"},
        {"state not known yet", sent, std::nullopt,
         "Job rawcast-demo-17: 3 files, 30,044 bytes sent", nullptr},
        {"waiting in a stopped queue", sent, WaitingForLabels(kJob),
         "Job rawcast-demo-17: 3 files, 30,044 bytes sent; waiting: printer stopped "
         "(out of labels; paused)",
         "ｼﾞｮﾌﾞ rawcast-demo-17: 3 ﾌｧｲﾙ、30,044 ﾊﾞｲﾄ を送信; 待機中: ﾌﾟﾘﾝﾀ停止中 "
         "(out of labels; paused)"},
        {"a completed job leaves the printer's state out", sent,
         [] {
             // Only the state changes from the waiting case, so the stopped printer's reasons are
             // still there; the expected line shows that a completed job drops them.
             JobStatus status = WaitingForLabels(kJob);
             status.state = JobState::Completed;
             return status;
         }(),
         "Job rawcast-demo-17: 3 files, 30,044 bytes sent; completed", nullptr},
        {"aborted, with the job's reason", sent,
         [] {
             JobStatus status = StateOf(kJob, JobState::Aborted);
             // The job's reason strings appear in parentheses after aborted by the printer.
             status.reasons = {QStringLiteral("aborted-by-system")};
             return status;
         }(),
         "Job rawcast-demo-17: 3 files, 30,044 bytes sent; aborted by the printer "
         "(aborted-by-system)",
         nullptr},
        {"printing, with the printer's message", sent,
         [] {
             JobStatus status = StateOf(kJob, JobState::Processing);
             // A processing job shows the printer's message in parentheses after printing.
             status.printerMessage = QStringLiteral("Connected to printer.");
             return status;
         }(),
         "Job rawcast-demo-17: 3 files, 30,044 bytes sent; printing (Connected to printer.)",
         nullptr},
        {"one passed over",
         [] {
             OutputResult result = sent();
             // When fewer files were sent than there were entries, the line says 2 of 3 and adds
             // how many could not be opened; with all sent it says just 3 files.
             result.filesSent = 2;
             result.skipped = 1;
             result.bytesWritten = 20000;
             return result;
         },
         StateOf(kJob, JobState::Pending),
         "Job rawcast-demo-17: 2 of 3 files, 20,000 bytes sent; 1 could not be opened; waiting",
         "ｼﾞｮﾌﾞ rawcast-demo-17: 3 ﾌｧｲﾙ中 2 ﾌｧｲﾙ、20,000 ﾊﾞｲﾄ を送信; 1 ﾌｧｲﾙを開けませんでした; "
         "待機中"},
        {"one byte of an instance's job",
         [] {
             OutputResult result = sent();
             result.entries = result.filesSent = 1;
             result.bytesWritten = 1;
             // Of this printer name only the part before the slash shows, giving labels-17; a
             // count of one takes the singular file and byte.
             result.printerName = QStringLiteral("labels/wide");
             return result;
         },
         StateOf(kJob, JobState::Held), "Job labels-17: 1 file, 1 byte sent; held", nullptr},
        {"nothing opened: the empty document was withdrawn",
         [] {
             OutputResult result = sent();
             result.entries = 2;
             result.filesSent = 0;
             result.skipped = 2;
             result.bytesWritten = 0;
             // A job id of 0 makes the line start with No job instead of naming the printer and
             // the job.
             result.jobId = 0;
             return result;
         },
         std::nullopt, "No job: 0 of 2 files, 0 bytes sent; 2 could not be opened", nullptr},
        {"a write failed and the job was withdrawn",
         [] {
             OutputResult result = sent();
             result.filesSent = 1;
             result.bytesWritten = 10240;
             result.failed = true;
             // The blank line inside the failure text becomes one space in the status line, and
             // the failure sits between the counts and the state.
             result.failure =
                 QStringLiteral("The print job could not be completed.\n\nBroken pipe");
             return result;
         },
         StateOf(kJob, JobState::Canceled),
         "Job rawcast-demo-17: 1 of 3 files, 10,240 bytes sent; The print job could not be "
         "completed. Broken pipe; canceled",
         nullptr},
        {"no printer at all",
         [] {
             OutputResult result;
             result.entries = 1;
             // noPrinter alone decides this line: counts are left out and the user is pointed to
             // Print Setup.
             result.noPrinter = true;
             return result;
         },
         std::nullopt, "No printer: choose one in File > Print Setup",
         "ﾌﾟﾘﾝﾀがありません: [ﾌｧｲﾙ] - [ﾌﾟﾘﾝﾀの設定] で選んでください"},
        {"the printer did not open",
         [] {
             OutputResult result;
             result.entries = 1;
             // The printer's open failure is prefixed with Could not start print job.
             result.notOpened = QStringLiteral("The print server /x.sock could not be reached.");
             result.unreachable = true;
             return result;
         },
         std::nullopt, "Could not start print job. The print server /x.sock could not be reached.",
         nullptr},
        {"the document did not start",
         [] {
             OutputResult result;
             result.entries = 1;
             // With nothing sent and no job id, the line carries the failure text alone, its blank
             // line made one space.
             result.failed = true;
             result.failure = QStringLiteral(
                 "Could not start print job.\n\nDestination \"q1\" is not accepting jobs.");
             return result;
         },
         std::nullopt, "Could not start print job. Destination \"q1\" is not accepting jobs.",
         nullptr},
    };
    for (const LineCase& c : cases) {
        SCOPED_TRACE(c.what);
        const OutputResult result = c.result();
        const JobStatus* status = c.status ? &*c.status : nullptr;
        // English is set before each case because the one before may have left Japanese in force;
        // the reset after the loop keeps later tests in English.
        AfxSetResourceLanguage(ResourceLanguage::English);
        EXPECT_EQ(JobOutcomeLine(result, status).toStdString(), c.english);
        if (c.japanese) {
            AfxSetResourceLanguage(ResourceLanguage::Japanese);
            EXPECT_EQ(JobOutcomeLine(result, status).toStdString(), c.japanese);
        }
    }
    AfxSetResourceLanguage(ResourceLanguage::English);
}

// What a stream received.
class Captured
{
public:
    // std::tmpfile gives an unnamed file that is removed when closed, so nothing is left behind.
    Captured() : m_file(std::tmpfile()) {}
    ~Captured() { std::fclose(m_file); }
    std::FILE* get() const { return m_file; }
    std::string text() const
    {
        // Flushing makes buffered output visible, and rewinding returns to the start, since the
        // writer left the position at the end; without either, text would come back short or
        // empty.
        std::fflush(m_file);
        std::rewind(m_file);
        std::string text;
        for (int c; (c = std::fgetc(m_file)) != EOF;)
            text += char(c);
        return text;
    }

private:
    std::FILE* m_file;
};

TEST(PrintReport, TellsTheRequestItsStateUnlessPrintingOrDoneAndEveryPassedOverEntry)
{
    // Passed-over entries on the error stream start with the program's name, as in the last case.
    const std::string program = AfxProgramName().toStdString();
    const std::string request = "request id is rawcast-demo-17 (1 file, 123457 bytes)\n";
    OutputResult whole = sent();
    // One file makes the request line singular: 1 file, 123457 bytes.
    whole.entries = whole.filesSent = 1;
    whole.bytesWritten = 123457;
    OutputResult missing;
    missing.printerOpened = true;
    missing.entries = 1;
    missing.skipped = 1;
    // The name is built from raw bytes, and the expected error line repeats those bytes unchanged.
    missing.passedOver = {{AfxTextFromBytes("/x/\xff.prn"), "No such file or directory"}};
    struct Case
    {
        const char* what;
        OutputResult result;
        std::optional<JobStatus> status;
        std::string out;
        std::string err;
    };
    // Completed, printing and unknown states print the request line alone; waiting and held add a
    // line of their own. With nothing sent there is no request line, and each passed-over entry
    // goes to the error stream as program: path: cause.
    const Case cases[] = {
        {"completed", whole, StateOf(kJob, JobState::Completed), request, ""},
        {"printing", whole, StateOf(kJob, JobState::Processing), request, ""},
        {"state unknown", whole, std::nullopt, request, ""},
        {"waiting", whole, WaitingForLabels(kJob),
         request + "waiting: printer stopped (out of labels; paused)\n", ""},
        {"held", whole, StateOf(kJob, JobState::Held), request + "held\n", ""},
        // The name goes out as its bytes are.
        {"passed over", missing, std::nullopt, "",
         program + ": /x/\xff.prn: No such file or directory\n"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const Captured out;
        const Captured err;
        // Each case gets fresh streams, so out and err hold only what this call wrote.
        WritePrintReport(c.result, c.status ? &*c.status : nullptr, out.get(), err.get());
        EXPECT_EQ(out.text(), c.out);
        EXPECT_EQ(err.text(), c.err);
    }
}

} // namespace
