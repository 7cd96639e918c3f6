// What the print switches tell, the real program against a real private print server: the
// lp-like request line and the job's state on standard output, every failure and every
// passed-over entry as "rawcast: ..." on standard error; without any display variable; and
// a server that asks for a password, with and without a terminal to ask on.
#include "program_run.h"
#include "sha256.h"
#include "test_user.h"

#include <QFileInfo>
#include <cups/cups.h>

namespace {

enum class Queue
{
    Ready,
    Disabled,  // cupsdisable -r "out of labels"
    Rejecting, // cupsreject
};

struct ReportCase
{
    const char* what;
    Queue queue;
    bool fileExists;
    int exitCode;
    const char* out; // "%1" for the job's id, "%2" for the file's size
    const char* err; // "%1" for the file's path; empty: nothing from the program
};

void PrintTo(const ReportCase& c, std::ostream* os)
{
    *os << c.what;
}

class PrintReportTest : public ProgramTest<ReportCase>
{};

TEST_P(PrintReportTest, SaysWhatBecameOfTheJob)
{
    const ReportCase& c = GetParam();
    if (c.queue == Queue::Disabled)
        m_cups.runTool("cupsdisable", {"-r", "out of labels", kQueue});
    if (c.queue == Queue::Rejecting)
        m_cups.runTool("cupsreject", {kQueue});
    const QString file =
        c.fileExists ? m_files.write("label.zpl", 5000, 'z') : m_files.path("missing.zpl");
    ProgramRun run(m_cups.serverSocket(), QStringLiteral("offscreen"));
    ASSERT_TRUE(run.Start({"-p", file}));
    ASSERT_TRUE(run.WaitForEnd(60000)) << "the program hangs";
    EXPECT_EQ(run.ExitCode(), c.exitCode);

    const auto jobs = m_cups.jobs();
    const int id = jobs.empty() ? 0 : jobs.back().id;
    const QString out = QString::fromUtf8(c.out);
    EXPECT_EQ(run.StandardOutput(), *c.out ? out.arg(id).arg(5000) : out);
    // Qt may add warnings of its own; the program's lines are whole lines of their own.
    const QString err = run.StandardError();
    const QString said = QString::fromUtf8(c.err).replace(QStringLiteral("%1"), file);
    if (*c.err)
        EXPECT_TRUE(err.contains(said)) << err.toStdString();
    EXPECT_FALSE(err.contains(QStringLiteral("\nrawcast: \n"))) << err.toStdString();
    if (!*c.err)
        EXPECT_FALSE(err.contains(QStringLiteral("rawcast:"))) << err.toStdString();
}

const ReportCase kReportCases[] = {
    {"a job that goes to a ready queue", Queue::Ready, true, 0,
     "request id is rawcast-test-%1 (1 file, %2 bytes)\n", ""},
    {"a job that waits in a disabled queue", Queue::Disabled, true, 0,
     "request id is rawcast-test-%1 (1 file, %2 bytes)\n"
     "waiting: printer stopped (out of labels; paused)\n",
     ""},
    {"a queue that rejects jobs", Queue::Rejecting, true, 1, "",
     "rawcast: Could not start print job. Destination \"rawcast-test\" is not accepting "
     "jobs.\n"},
    {"a file that is missing", Queue::Ready, false, 1, "",
     "rawcast: %1: No such file or directory\n"},
};

INSTANTIATE_TEST_SUITE_P(Report, PrintReportTest, ::testing::ValuesIn(kReportCases),
                         [](const ::testing::TestParamInfo<ReportCase>& info) {
                             return TestNameOf(info.param.what);
                         });

class PrintSwitchRunTest : public ProgramTest<int>
{};

// Started from cron or over ssh: no display variable at all, and no runtime folder. The
// program runs offscreen by itself, a Japanese locale gets the request line in Japanese, and
// nothing goes to standard error, which cron would mail.
TEST_F(PrintSwitchRunTest, WithoutAnyDisplayTheFileGoesOutAndTheLineFollowsTheLocale)
{
    const QByteArray bytes = TempFiles::pattern(70000, 'n');
    const QString file = m_files.write("headless.prn", bytes);
    ProgramRun run(m_cups.serverSocket(), QString());
    run.SetEnv(QStringLiteral("LC_ALL"), QStringLiteral("ja_JP.UTF-8"));
    run.UnsetEnv(QStringLiteral("XDG_RUNTIME_DIR"));
    ASSERT_TRUE(run.Start({"-p", file}));
    ASSERT_TRUE(run.WaitForEnd(60000)) << "the program hangs";
    EXPECT_EQ(run.ExitCode(), 0);
    EXPECT_EQ(run.StandardError().toStdString(), "");
    ASSERT_TRUE(m_sink->waitForJobs(1, 30000));
    EXPECT_EQ(m_sink->jobs()[0].sha256.toHex(), Sha256::of(bytes).toHex());
    const int id = m_cups.jobs().back().id;
    EXPECT_EQ(run.StandardOutput(),
              QStringLiteral("要求 ID は rawcast-test-%1 です (1 ﾌｧｲﾙ、70000 ﾊﾞｲﾄ)\n").arg(id));
}

// A private cupsd whose TCP port wants a password for Create-Job, checked through PAM
// against a user account made for the test.
class PrintPasswordTest : public ProgramTest<int>
{
protected:
    void SetUp() override
    {
        QString error;
        ASSERT_TRUE(m_user.create(&error)) << error.toStdString();
        m_cups.setRequireAuthentication(true);
        ProgramTest::SetUp();
        if (HasFatalFailure())
            return;
        m_file = m_files.write("secret.prn", m_bytes);
    }
    // The print server goes before the user account it checks passwords against.
    void TearDown() override { m_cups.stop(); }

    // The program as the test user, on the port that asks for a password.
    std::unique_ptr<ProgramRun> Program()
    {
        auto run = std::make_unique<ProgramRun>(m_cups.tcpServer(), QStringLiteral("offscreen"));
        run->SetEnv(QStringLiteral("CUPS_USER"), m_user.name());
        return run;
    }

    TestUser m_user;
    const QByteArray m_bytes = TempFiles::pattern(30000, 'p');
    QString m_file;
};

TEST_F(PrintPasswordTest, WithoutATerminalNobodyIsAskedAndTheJobFailsAtOnce)
{
    const auto run = Program();
    ASSERT_TRUE(run->Start({"-p", m_file}, ProgramRun::Terminal::None));
    ASSERT_TRUE(run->WaitForEnd(20000)) << "the program waits for an answer nobody can give";
    EXPECT_EQ(run->ExitCode(), 1);
    const QString err = run->StandardError();
    EXPECT_TRUE(err.contains("rawcast: Could not start print job. authentication required\n"))
        << err.toStdString();
    EXPECT_TRUE(m_cups.jobs().empty());
}

// libcups' prompt on the terminal, answered there: a wrong password is refused by PAM and
// asked for again, the right one lets the job through whole. Nothing typed is echoed.
TEST_F(PrintPasswordTest, OnATerminalThePasswordIsAskedThereUntilItIsRight)
{
    const auto run = Program();
    ASSERT_TRUE(run->Start({"-p", m_file}, ProgramRun::Terminal::Pseudo));
    const QByteArray prompt = "Password for " + m_user.name().toUtf8() + " on ";
    ASSERT_TRUE(run->ReadTerminalUntil(prompt, 20000).contains(prompt));
    run->Type("wrong-password\n");
    const QByteArray asked = run->ReadTerminalUntil(prompt, 20000, 2);
    ASSERT_EQ(asked.count(prompt), 2) << asked.toStdString();
    run->Type(m_user.password().toUtf8() + "\n");
    ASSERT_TRUE(run->WaitForEnd(30000));
    EXPECT_EQ(run->ExitCode(), 0) << run->StandardError().toStdString();
    ASSERT_TRUE(m_sink->waitForJobs(1, 30000));
    EXPECT_EQ(m_sink->jobs()[0].sha256.toHex(), Sha256::of(m_bytes).toHex());
    const QByteArray shown = run->ReadTerminalUntil("\x01", 200);
    EXPECT_FALSE(shown.contains("wrong-password")) << "the terminal echoed the password";
    EXPECT_FALSE(shown.contains(m_user.password().toUtf8()));
}

TEST_F(PrintPasswordTest, ASignalAtThePromptEndsTheRunAtOnce)
{
    const auto run = Program();
    ASSERT_TRUE(run->Start({"-p", m_file}, ProgramRun::Terminal::Pseudo));
    ASSERT_TRUE(run->ReadTerminalUntil("Password for ", 20000).contains("Password for "));
    run->Signal(SIGINT);
    ASSERT_TRUE(run->WaitForEnd(5000)) << "the prompt held the program";
    EXPECT_EQ(run->ExitCode(), 130);
    EXPECT_TRUE(m_cups.jobs().empty());
}

} // namespace
