// A direct IPP printer: a private cupsd listening on a loopback TCP port stands in for it,
// its raw queue reached by its ipp://127.0.0.1:PORT/printers/QUEUE URI alone, while the
// program's own CUPS client settings point nowhere. The job is the program's, through the
// spooler it uses by default.
#include "../output/job_fixture.h"
#include "direct_test.h"

#include "platform/core/strings.h"
#include "sha256.h"

#include <QFile>
#include <QThread>
#include <cups/cups.h>

namespace {

class DirectIppTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        AfxSetResourceLanguage(ResourceLanguage::English);
        QString error;
        m_sink = StartIppPrinter(m_cups, &error);
        ASSERT_NE(m_sink, nullptr) << error.toStdString();
        // Nothing but the printer's URI leads to it (stop() puts the setting back).
        ::setenv("CUPS_SERVER", kNowhere, 1);
        cupsSetServer(kNowhere);
    }

    OutputResult Send(const QString& uri)
    {
        PrinterSelection selection(uri);
        COutputJob job(list, 64, selection.query(), progress);
        return job.Run();
    }

    PrivateCups m_cups;
    LoopbackSink* m_sink = nullptr;
    TempFiles files;
    CPathList list;
    ProgressRecorder progress;
    MessageBoxRecorder boxes;
};

TEST_F(DirectIppTest, OneJobTitledRawcastArrivesWhole)
{
    EXPECT_FALSE(AfxGetSpooler().GetDefaultPrinter()) << "the CUPS settings lead nowhere";
    list.m_paths = {files.write("a.prn", 5 << 20, 'a'), files.path("missing.prn"),
                    files.write("b.prn", 70000, 'b')};
    const OutputResult result = Send(m_cups.queueUri(QStringLiteral("label")));
    EXPECT_TRUE(result.printerOpened);
    EXPECT_FALSE(result.failed);
    ASSERT_TRUE(boxes.boxes.empty()) << boxes.boxes[0].text.toStdString();

    ASSERT_TRUE(m_sink->waitForJobs(1, 30000)) << m_cups.errorLog().right(3000).toStdString();
    EXPECT_EQ(m_sink->jobs()[0].sha256, Sha256::of(ListBytes(list)));
    ASSERT_TRUE(m_cups.waitForIdle(30000));
    const auto jobs = m_cups.jobs();
    ASSERT_EQ(jobs.size(), 1u);
    EXPECT_EQ(jobs[0].title, "Rawcast");
    EXPECT_EQ(jobs[0].format, "application/octet-stream");
    EXPECT_EQ(jobs[0].state, "completed");

    // The printer's own job id, and its state when asked again.
    JobStatus status;
    ASSERT_TRUE(AfxGetSpooler().GetJob(result.printerName, result.jobId, status));
    EXPECT_EQ(status.jobId, DWORD(jobs[0].id));
    EXPECT_EQ(status.state, JobState::Completed);
}

// Nothing to print makes no job: the request is dropped before it is complete.
TEST_F(DirectIppTest, AnEmptyDocumentMakesNoJob)
{
    list.m_paths = {files.path("missing.prn")};
    const OutputResult result = Send(m_cups.queueUri(QStringLiteral("label")));
    EXPECT_TRUE(result.printerOpened);
    EXPECT_FALSE(result.failed);
    QThread::msleep(300);
    EXPECT_TRUE(m_cups.jobs().empty());
}

TEST_F(DirectIppTest, APrinterThatRefusesSaysWhy)
{
    struct Case
    {
        QString uri;
        const char* first;
        const char* cause;
    };
    const Case cases[] = {
        {m_cups.queueUri(QStringLiteral("nosuch")), "Could not start print job.",
         "The printer or class does not exist."},
        {QStringLiteral("ipp://127.0.0.1:%1/printers/label").arg(LoopbackSink::refusedPort()),
         "Could not start print job.", "could not be reached: Connection refused"},
    };
    list.m_paths = {files.write("a.prn", 1000, 'a')};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.uri.toStdString());
        boxes.boxes.clear();
        const OutputResult result = Send(c.uri);
        EXPECT_TRUE(result.failed);
        ASSERT_EQ(boxes.boxes.size(), 1u);
        const QString text = boxes.boxes[0].text;
        EXPECT_TRUE(text.startsWith(QString::fromUtf8(c.first) + "\n\n")) << text.toStdString();
        EXPECT_TRUE(text.endsWith(QString::fromUtf8(c.cause))) << text.toStdString();
    }
    EXPECT_TRUE(m_cups.jobs().empty());
}

} // namespace
