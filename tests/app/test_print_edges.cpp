// The print switches at the edges, the real program against real print servers: one that
// is stopped, one that never answers, one that answers slowly or stops taking the job, and
// a polite end (SIGINT, SIGTERM) at any point. Every run ends, says why on standard error,
// withdraws what it had started, and writes its settings.
#include "program_run.h"

namespace {

const QByteArray kStored = "cups,rawcast-test,socket://stored-host:9100";

enum class Server
{
    Stopped,   // nothing listens where CUPS_SERVER points
    Silent,    // accepts and never answers
    Answering, // the private cupsd itself
    Slow,      // the cupsd behind a relay that lets 256 KB a second through
    Stalling,  // the cupsd behind a relay that takes 1 MB of a connection, then nothing
};

struct Case
{
    const char* what;
    Server server;
    const char* stored; // [Default] Printer before the run
    int signal;         // sent once the server holds the job, or after a second without one
    int exitCode;
    const char* said;    // on standard error, "%1" standing for the server
    const char* printer; // [Default] Printer after the run; "*" for the server's default
    const char* job;     // the state of the one job the server then holds, null for none
};

void PrintTo(const Case& c, std::ostream* os)
{
    *os << c.what;
}

class PrintEdgesTest : public ProgramTest<Case>
{
protected:
    QString ServerFor(Server server, QString* error)
    {
        switch (server) {
        case Server::Stopped:
            return m_cups.rootDir() + QStringLiteral("/stopped.sock");
        case Server::Silent:
            return m_relay.start(QString(), error) ? m_relay.path() : QString();
        case Server::Answering:
            return m_cups.serverSocket();
        case Server::Slow:
            m_relay.setRate(256 * 1024);
            return m_relay.start(m_cups.serverSocket(), error) ? m_relay.path() : QString();
        case Server::Stalling:
            m_relay.setStallAfter(1 << 20);
            return m_relay.start(m_cups.serverSocket(), error) ? m_relay.path() : QString();
        }
        return {};
    }
};

TEST_P(PrintEdgesTest, EndsSaysWhyWithdrawsAndWritesTheSettings)
{
    const Case& c = GetParam();
    QString error;
    const QString server = ServerFor(c.server, &error);
    ASSERT_FALSE(server.isEmpty()) << error.toStdString();
    const QString file = m_files.write(QStringLiteral("job.prn"), 4 << 20, 'j');
    ProgramRun run(server, QStringLiteral("offscreen"));
    if (c.stored)
        run.WriteProfile(QByteArray("[Default]\nPrinter=") + c.stored + "\n");

    ASSERT_TRUE(run.Start({QStringLiteral("-p"), file}));
    if (c.signal) {
        WaitUntil([&] { return !m_cups.jobs().empty(); }, c.job ? 20000 : 1000);
        run.Signal(c.signal);
        ASSERT_TRUE(run.WaitForEnd(5000)) << "the program did not end after the signal";
    } else {
        ASSERT_TRUE(run.WaitForEnd(60000)) << "the program hangs";
    }

    EXPECT_EQ(run.ExitCode(), c.exitCode);
    const QString said = run.StandardError();
    if (*c.said)
        EXPECT_TRUE(said.contains(QString::fromUtf8(c.said).arg(server))) << said.toStdString();
    const QStringList lines = run.ProfileLines();
    EXPECT_TRUE(lines.contains(QStringLiteral("BlockSize=10"))) << lines.join('\n').toStdString();
    EXPECT_TRUE(lines.contains(QStringLiteral("File1=") + file)) << lines.join('\n').toStdString();
    const QString printer = QString::fromUtf8(c.printer);
    if (printer == QLatin1String("*")) {
        EXPECT_TRUE(lines.filter(QStringLiteral("Printer=cups,") + kQueue + ',').size() == 1)
            << lines.join('\n').toStdString();
    } else {
        EXPECT_TRUE(lines.contains(QStringLiteral("Printer=") + printer))
            << lines.join('\n').toStdString();
    }

    if (c.server != Server::Stopped && c.server != Server::Silent) {
        ASSERT_TRUE(m_cups.waitForIdle(30000));
        const auto jobs = m_cups.jobs();
        if (c.job) {
            ASSERT_EQ(jobs.size(), 1u);
            EXPECT_EQ(jobs[0].state.toStdString(), c.job);
        } else {
            EXPECT_TRUE(jobs.empty());
        }
    }
    if (c.job && QByteArray(c.job) != "completed")
        EXPECT_FALSE(m_sink->waitForJobs(1, 500)) << "nothing is printed";
}

const Case kCases[] = {
    {"a stopped server", Server::Stopped, kStored, 0, 1,
     "rawcast: Could not start print job. The print server %1 could not be reached.\n", kStored,
     nullptr},
    {"a server that never answers", Server::Silent, kStored, 0, 1,
     "rawcast: Could not start print job. The print server %1 did not answer.\n", kStored, nullptr},
    {"a server that answers that the stored printer is gone", Server::Answering,
     "cups,gone,socket://stored-host:9100", 0, 0, "", "*", "completed"},
    {"SIGTERM while the server says nothing", Server::Silent, kStored, SIGTERM, 143, "", kStored,
     nullptr},
    {"SIGINT while the job goes out", Server::Slow, nullptr, SIGINT, 130, "", "*", "canceled"},
    {"SIGTERM while the server takes no more", Server::Stalling, nullptr, SIGTERM, 143, "", "*",
     "canceled"},
};

INSTANTIATE_TEST_SUITE_P(Servers, PrintEdgesTest, ::testing::ValuesIn(kCases),
                         [](const ::testing::TestParamInfo<Case>& info) {
                             return TestNameOf(info.param.what);
                         });

} // namespace
