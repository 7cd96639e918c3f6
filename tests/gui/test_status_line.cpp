// The status bar's message pane after Output: what became of the job, followed between the
// window's events until it is final, replaced by a prompt while one is shown, and given up
// for "Ready" by the next New or Open.
#include "form_test.h"

#include "platform/core/strings.h"
#include "support/job_status.h"

#include <QApplication>
#include <QKeyEvent>
#include <QMenuBar>
#include <QStatusTipEvent>

namespace {

// The job the recording spooler starts: job 42 of "raw".
constexpr DWORD kJob = RecordingSpooler::kJobId;

class StatusLineTest : public FormTest
{
protected:
    void Prompt(const QString& text)
    {
        QStatusTipEvent tip(text);
        QApplication::sendEvent(Frame()->GetMainWindow(), &tip);
    }
};

TEST_F(StatusLineTest, TheJobsLineStaysUntilTheNextJobNewOrOpenAndPromptsStillShow)
{
    ASSERT_TRUE(Start());
    EXPECT_EQ(StatusText(), "Ready");
    m_spooler.jobStatuses = {StateOf(kJob, JobState::Completed)};
    const QString file = m_files.write("a.prn", 1500);
    Fill({file, m_files.path("missing.prn")});
    Click(IDC_OUTPUT);
    const QString line =
        "Job raw-42: 1 of 2 files, 1,500 bytes sent; 1 could not be opened; completed";
    EXPECT_EQ(StatusText(), line);
    EXPECT_FALSE(View()->m_jobWatch.IsFollowing()) << "a completed job changes no more";
    EXPECT_TRUE(m_boxes.boxes.empty()) << "a passed-over entry is counted, never a box";

    // A menu item's prompt takes the pane while it is highlighted, then the line is back.
    QAction* open = nullptr;
    for (QAction* popup : Frame()->GetMainWindow()->menuBar()->actions()) {
        for (QAction* item : popup->menu()->actions()) {
            if (item->data().toUInt() == ID_FILE_OPEN)
                open = item;
        }
    }
    ASSERT_NE(open, nullptr);
    open->showStatusText(Frame()->GetMainWindow());
    EXPECT_EQ(StatusText(), "Open an existing document");
    Prompt(QString());
    EXPECT_EQ(StatusText(), line);

    Command(ID_FILE_NEW);
    EXPECT_EQ(StatusText(), "Ready");

    Fill({file});
    m_spooler.jobStatuses = {StateOf(kJob, JobState::Processing),
                             StateOf(kJob, JobState::Completed)};
    Click(IDC_OUTPUT);
    EXPECT_EQ(StatusText(), "Job raw-42: 1 file, 1,500 bytes sent; printing");
    m_app->OpenDocumentFile(file);
    EXPECT_EQ(StatusText(), "Ready");
    EXPECT_FALSE(View()->m_jobWatch.IsFollowing()) << "Open gives the job up";
}

// The poll asks again only from the event loop, so the window takes input in between, and
// it stops once the job is final.
TEST_F(StatusLineTest, TheJobIsFollowedUntilItIsFinalWhileTheWindowTakesInput)
{
    ASSERT_TRUE(Start());
    m_spooler.jobStatuses = {WaitingForLabels(kJob), WaitingForLabels(kJob)};
    Fill({m_files.write("a.prn", 10), m_files.write("b.prn", 20)});
    Click(IDC_OUTPUT);
    EXPECT_EQ(StatusText(), "Job raw-42: 2 files, 30 bytes sent; waiting: printer stopped "
                            "(out of labels; paused)");
    ASSERT_TRUE(View()->m_jobWatch.IsFollowing());

    // Keys that reach the block-size box through the event loop while the job is followed.
    BlockSizeBox()->setFocus();
    BlockSizeBox()->selectAll();
    for (const Qt::Key key : {Qt::Key_6, Qt::Key_4}) {
        QCoreApplication::postEvent(
            BlockSizeBox(),
            new QKeyEvent(QEvent::KeyPress, key, Qt::NoModifier, QString(QChar(key))));
    }
    QTRY_COMPARE_WITH_TIMEOUT(BlockSizeBox()->text(), QStringLiteral("64"), 10000);
    const int asked = m_spooler.jobQueries;
    QTRY_VERIFY_WITH_TIMEOUT(m_spooler.jobQueries > asked, 10000);
    EXPECT_TRUE(View()->m_jobWatch.IsFollowing());

    // The printer gets its labels and prints the job.
    m_spooler.jobStatuses = {StateOf(kJob, JobState::Processing),
                             StateOf(kJob, JobState::Completed)};
    QTRY_VERIFY_WITH_TIMEOUT(!View()->m_jobWatch.IsFollowing(), 10000);
    EXPECT_EQ(StatusText(), "Job raw-42: 2 files, 30 bytes sent; completed");
    const int final = m_spooler.jobQueries;
    QTest::qWait(1500); // three intervals
    EXPECT_EQ(m_spooler.jobQueries, final) << "nothing is asked after the final state";
    EXPECT_EQ(m_spooler.queriedPrinter, "raw");
}

TEST_F(StatusLineTest, ASpoolerThatCannotTellKeepsWhatIsKnownAndIsNotAskedAgain)
{
    ASSERT_TRUE(Start());
    Fill({m_files.write("a.prn", 10)});
    Click(IDC_OUTPUT);
    EXPECT_EQ(StatusText(), "Job raw-42: 1 file, 10 bytes sent");
    EXPECT_FALSE(View()->m_jobWatch.IsFollowing());
    EXPECT_EQ(m_spooler.jobQueries, 1);
}

// The form stays quiet: no box, the label shows "0%" and empties, the pane tells why.
TEST_F(StatusLineTest, NoPrinterAtAllIsSaidInTheStatusBarInBothLanguages)
{
    m_spooler.defaultPrinter.reset();
    struct Case
    {
        ResourceLanguage language;
        const char* said;
    };
    const Case cases[] = {
        {ResourceLanguage::English, "No printer: choose one in File > Print Setup"},
        {ResourceLanguage::Japanese, "ﾌﾟﾘﾝﾀがありません: [ﾌｧｲﾙ] - [ﾌﾟﾘﾝﾀの設定] で選んでください"},
    };
    for (const Case& c : cases) {
        AfxSetResourceLanguage(c.language);
        ASSERT_TRUE(Restart({}));
        Fill({m_files.write("a.prn", 10)});
        Click(IDC_OUTPUT);
        EXPECT_EQ(StatusText().toStdString(), c.said);
        EXPECT_TRUE(m_boxes.boxes.empty());
        EXPECT_EQ(Label(IDC_PERCENT), "");
    }
    AfxSetResourceLanguage(ResourceLanguage::English);
}

} // namespace
