// A whole job from the form against a real, private CUPS: the files chosen with Add go
// out with Output as one raw job and reach the printer byte for byte.
#include "form_test.h"

#include "private_cups.h"
#include "sha256.h"

#include <iostream>

namespace {

const QString kQueue = QStringLiteral("rawcast-form");

class FormCupsTest : public FormTest
{
protected:
    void SetUp() override
    {
        FormTest::SetUp();
        // The program's own CUPS spooler, talking to the private server.
        m_spoolerScope.reset();
        QString error;
        m_sink = m_cups.startWithDefaultQueue(kQueue, &error);
        ASSERT_NE(m_sink, nullptr) << error.toStdString();
    }
    void TearDown() override
    {
        FormTest::TearDown();
        if (HasFailure() && m_cups.isRunning())
            std::cerr << "---- error_log of the private cupsd ----\n"
                      << m_cups.errorLog().right(30000).toStdString() << "---- end ----\n";
    }

    PrivateCups m_cups;
    LoopbackSink* m_sink = nullptr;
};

TEST_F(FormCupsTest, ThreeFilesAddedAndSentWithOutputArriveAsOneRawJob)
{
    // Around the 10 KB block: a short last block, an exact multiple, a single byte.
    const QByteArray a = TempFiles::pattern(25600, 'a');
    const QByteArray b = TempFiles::pattern(20480, 'b');
    const QByteArray c = TempFiles::pattern(1, 'c');
    m_fileAnswers = {m_files.write("a.prn", a), m_files.write("b.prn", b),
                     m_files.write("c.prn", c)};
    ASSERT_TRUE(Start());
    EXPECT_TRUE(Label(IDC_TARGET_PORT).startsWith("cups," + kQueue + ",socket://127.0.0.1:"))
        << Label(IDC_TARGET_PORT).toStdString();
    for (int i = 0; i < 3; ++i)
        Click(IDC_ADD);
    ASSERT_EQ(Entries().size(), 3);

    Click(IDC_OUTPUT);
    EXPECT_TRUE(View()->m_lastJob.SentWhole());
    EXPECT_TRUE(m_boxes.boxes.empty());
    EXPECT_EQ(Bar()->value(), 0);
    EXPECT_EQ(Label(IDC_PERCENT), "");

    ASSERT_TRUE(m_sink->waitForJobs(1, 30000)) << "nothing reached the printer";
    const QByteArray all = a + b + c;
    const auto received = m_sink->jobs();
    ASSERT_EQ(received.size(), 1u);
    EXPECT_EQ(received[0].size, all.size());
    EXPECT_EQ(received[0].sha256.toHex(), Sha256::of(all).toHex());

    ASSERT_TRUE(m_cups.waitForIdle(30000));
    const auto jobs = m_cups.jobs();
    ASSERT_EQ(jobs.size(), 1u);
    EXPECT_EQ(jobs[0].title, "Rawcast");
    EXPECT_EQ(jobs[0].printer, kQueue);
    EXPECT_EQ(jobs[0].format, "application/vnd.cups-raw");
    EXPECT_EQ(jobs[0].state, "completed");

    // The status bar follows the job to its end, then stops asking.
    QTRY_VERIFY_WITH_TIMEOUT(!View()->m_jobWatch.IsFollowing(), 30000);
    EXPECT_EQ(StatusText(), QStringLiteral("Job %1-%2: 3 files, 46,081 bytes sent; completed")
                                .arg(kQueue)
                                .arg(jobs[0].id));
}

// A queue stopped for want of labels: the job waits, the status bar says why and follows
// it until the queue is enabled and the job printed; the entry passed over is counted.
TEST_F(FormCupsTest, AJobInADisabledQueueIsFollowedUntilItIsPrinted)
{
    m_cups.runTool("cupsdisable", {"-r", "out of labels", kQueue});
    ASSERT_TRUE(Start());
    Fill({m_files.write("label.zpl", 700), m_files.path("missing.zpl")});
    Click(IDC_OUTPUT);
    const auto jobs = m_cups.jobs();
    ASSERT_EQ(jobs.size(), 1u);
    const QString line = QStringLiteral("Job %1-%2: 1 of 2 files, 700 bytes sent; 1 could not be "
                                        "opened; ")
                             .arg(kQueue)
                             .arg(jobs[0].id);
    EXPECT_EQ(StatusText(), line + "waiting: printer stopped (out of labels; paused)");
    EXPECT_TRUE(m_boxes.boxes.empty());
    EXPECT_TRUE(View()->m_jobWatch.IsFollowing());

    m_cups.runTool("cupsenable", {kQueue});
    QTRY_VERIFY_WITH_TIMEOUT(!View()->m_jobWatch.IsFollowing(), 30000);
    EXPECT_EQ(StatusText(), line + "completed");
    EXPECT_EQ(m_sink->jobs().size(), 1u);
}

TEST_F(FormCupsTest, AQueueThatRejectsJobsGivesCupssCauseUnderTheMessage)
{
    m_cups.runTool("cupsreject", {kQueue});
    ASSERT_TRUE(Start());
    Fill({m_files.write("label.zpl", 700)});
    Click(IDC_OUTPUT);
    const QString cause = QStringLiteral("Destination \"%1\" is not accepting jobs.").arg(kQueue);
    ASSERT_EQ(m_boxes.boxes.size(), 1u);
    EXPECT_EQ(m_boxes.boxes[0].text, "Could not start print job.\n\n" + cause);
    EXPECT_EQ(StatusText(), "Could not start print job. " + cause);
    EXPECT_TRUE(m_cups.jobs().empty());
}

} // namespace
