// A polite end (SIGTERM, SIGHUP, SIGINT) sent to the real program while each kind of modal
// dialog it shows is open (the password dialog too), and while a window job runs, on a private X
// server driven by real key events. Every time the dialog closes as its Cancel does, the job (if
// any) runs to its end, and the program ends as its close box does: exit code 0, the settings
// written in their usual order. `rawcast -p` ends the same way with 128 + the signal.
#include "program_run.h"

#include <QFileInfo>

namespace {

QString xdotool(const QStringList& arguments)
{
    QProcess process;
    process.start(QStringLiteral("xdotool"), arguments);
    process.waitForFinished(10000);
    return QString::fromUtf8(process.readAllStandardOutput()).trimmed();
}

// The newest visible window of the process whose title matches; empty when there is none.
QString visibleWindow(qint64 pid, const QString& title)
{
    const QStringList ids = xdotool({"search", "--all", "--onlyvisible", "--pid",
                                     QString::number(pid), "--name", title})
                                .split(QLatin1Char('\n'), Qt::SkipEmptyParts);
    return ids.isEmpty() ? QString() : ids.last();
}

struct Case
{
    const char* what;
    int signal;
    std::vector<QStringList> keys; // each one xdotool call, sent to the main window
    const char* dialog;            // the title of the dialog that is then open; null: a job
    bool refuseJobs;               // the queue refuses jobs (the job's failure box)
    bool printSwitch = false;      // rawcast -p FILE: no window, its failure box all the same
    bool password = false;         // the server asks for a password (the password dialog)
};

void PrintTo(const Case& c, std::ostream* os)
{
    *os << c.what;
}

class SignalTest : public ProgramTest<Case>
{
protected:
    void SetUp() override
    {
        // For the password dialog, the server's TCP port asks for a password.
        m_cups.setRequireAuthentication(GetParam().password);
        ProgramTest::SetUp();
        if (HasFatalFailure())
            return;
        // A window job that lasts a few seconds.
        m_relay.setRate(1 << 20);
        QString error;
        ASSERT_TRUE(m_relay.start(m_cups.serverSocket(), &error)) << error.toStdString();
    }
};

TEST_P(SignalTest, ClosesTheDialogThenEndsAsTheCloseBoxDoes)
{
    const Case& c = GetParam();
    if (c.refuseJobs)
        m_cups.runTool(QStringLiteral("cupsreject"), {kQueue});
    const QByteArray data = TempFiles::pattern(3 << 20, 's');
    const QString file =
        QFileInfo(m_files.write(QStringLiteral("job.prn"), data)).canonicalFilePath();
    ProgramRun run(c.password ? m_cups.tcpServer() : m_relay.path(), QStringLiteral("xcb"));
    ASSERT_TRUE(run.Start(c.printSwitch ? QStringList{"-p", file} : QStringList{file}));

    QString main;
    ASSERT_TRUE(c.printSwitch ||
                WaitUntil(
                    [&] {
                        main = visibleWindow(run.Pid(), QStringLiteral("^job.prn - Rawcast$"));
                        return !main.isEmpty();
                    },
                    15000))
        << "no main window";
    if (!main.isEmpty())
        xdotool({"windowfocus", "--sync", main});
    QThread::msleep(300);
    for (const QStringList& keys : c.keys) {
        xdotool(keys);
        QThread::msleep(200);
    }
    if (c.dialog) {
        ASSERT_TRUE(WaitUntil(
            [&] { return !visibleWindow(run.Pid(), QString::fromUtf8(c.dialog)).isEmpty(); },
            10000))
            << "the dialog did not open";
    } else {
        ASSERT_TRUE(WaitUntil([&] { return !m_cups.jobs().empty(); }, 10000)) << "no job";
    }

    run.Signal(c.signal);
    ASSERT_TRUE(run.WaitForEnd(30000)) << "the program did not end";
    EXPECT_EQ(run.ExitCode(), c.printSwitch ? 128 + c.signal : 0)
        << run.StandardError().toStdString();
    EXPECT_EQ(
        run.ProfileLines(),
        (QStringList{
            "[Default]", "BlockSize=10",
            QStringLiteral("Printer=cups,%1,socket://127.0.0.1:%2").arg(kQueue).arg(m_sink->port()),
            "[Recent File List]", "File1=" + file}));
    if (!c.dialog) {
        ASSERT_TRUE(m_sink->waitForJobs(1, 30000)) << "the window job did not run to its end";
        EXPECT_TRUE(m_sink->jobs()[0].data == data);
    }
}

const QStringList kTab = {"key", "Tab"};
const QStringList kSpace = {"key", "space"};

const Case kCases[] = {
    {"About", SIGTERM, {{"key", "alt+h"}, {"key", "a"}}, "^About$", false},
    {"FileOpen", SIGHUP, {{"key", "ctrl+o"}}, "^Open$", false},
    {"Add", SIGINT, {kTab, kSpace}, "^Open$", false},
    {"Ins", SIGTERM, {kTab, kTab, kSpace}, "^Open$", false},
    {"PrintSetup", SIGTERM, {{"key", "alt+f"}, {"key", "r"}}, "^Print Setup$", false},
    {"ValidationMessage",
     SIGHUP,
     {kTab,
      kTab,
      kTab,
      kTab,
      kTab,
      {"key", "ctrl+a"},
      {"type", "abc"},
      {"key", "shift+Tab"},
      kSpace},
     "^Rawcast$",
     false},
    {"JobFailureBox", SIGTERM, {{"key", "ctrl+p"}}, "^Rawcast$", true},
    {"WindowJob", SIGTERM, {{"key", "ctrl+p"}}, nullptr, false},
    {"PrintSwitchFailureBox", SIGTERM, {}, "^Rawcast$", true, true},
    {"PasswordDialog", SIGINT, {{"key", "ctrl+p"}}, "^Password$", false, false, true},
    {"PrintSwitchPasswordDialog", SIGTERM, {}, "^Password$", false, true, true},
};

INSTANTIATE_TEST_SUITE_P(Dialogs, SignalTest, ::testing::ValuesIn(kCases),
                         [](const ::testing::TestParamInfo<Case>& info) {
                             return info.param.what;
                         });

} // namespace
