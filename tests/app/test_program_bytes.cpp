// The program itself, started as a user starts it, at the edges of bytes and files: file
// names that hold a double quote or are not UTF-8 given on its command line, and a profile
// that is not a regular file. The jobs go to a private CUPS whose printer records every
// byte.

#include "private_cups.h"
#include "support/test_env.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <algorithm>
#include <cerrno>
#include <csignal>
#include <fcntl.h>
#include <gtest/gtest.h>
#include <iostream>
#include <poll.h>
#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <sys/wait.h>
#include <unistd.h>

extern char** environ;

namespace {

const QString kQueue = QStringLiteral("rawcast-bytes");
constexpr int kNoAnswerMs = 60000; // far beyond any run: past it the program hangs

struct RunResult
{
    bool ended = false; // false: it still ran when the time was up and was killed
    int exitCode = -1;
    QByteArray output; // standard output and standard error
};

// Starts the program with these argument bytes (given to exec as they are: a QProcess
// would pass them through a text encoding) and waits for its end.
RunResult runProgram(const std::vector<QByteArray>& arguments, const QByteArray& folder,
                     const std::vector<QByteArray>& environment)
{
    std::vector<QByteArray> argBytes{QByteArrayLiteral(RAWCAST_PROGRAM)};
    argBytes.insert(argBytes.end(), arguments.begin(), arguments.end());
    std::vector<char*> argv;
    for (QByteArray& word : argBytes)
        argv.push_back(word.data());
    argv.push_back(nullptr);

    std::vector<QByteArray> envBytes = environment;
    for (char** entry = environ; *entry; ++entry) {
        const QByteArray variable(*entry);
        const QByteArray name = variable.left(variable.indexOf('=') + 1);
        if (std::none_of(environment.begin(), environment.end(),
                         [&](const QByteArray& own) { return own.startsWith(name); }))
            envBytes.push_back(variable);
    }
    std::vector<char*> envp;
    for (QByteArray& variable : envBytes)
        envp.push_back(variable.data());
    envp.push_back(nullptr);

    RunResult result;
    int out[2];
    if (::pipe2(out, O_CLOEXEC) != 0)
        return result;
    const pid_t pid = ::fork();
    if (pid == 0) {
        ::dup2(out[1], 1);
        ::dup2(out[1], 2);
        if (::chdir(folder.constData()) == 0)
            ::execve(argv[0], argv.data(), envp.data());
        ::_exit(127);
    }
    ::close(out[1]);
    int status = 0;
    for (int waited = 0; waited < kNoAnswerMs; waited += 10) {
        pollfd fd{out[0], POLLIN, 0};
        if (::poll(&fd, 1, 10) > 0) {
            char buffer[4096];
            const ssize_t n = ::read(out[0], buffer, sizeof buffer);
            if (n > 0)
                result.output.append(buffer, n);
        }
        if (::waitpid(pid, &status, WNOHANG) == pid) {
            result.ended = true;
            result.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
            break;
        }
    }
    if (!result.ended) {
        ::kill(pid, SIGKILL);
        ::waitpid(pid, &status, 0);
    }
    ::close(out[0]);
    return result;
}

class ProgramBytesTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        QString error;
        m_sink = m_cups.startWithDefaultQueue(kQueue, &error);
        ASSERT_NE(m_sink, nullptr) << error.toStdString();
        m_folder = QFile::encodeName(QDir(m_dir.path()).canonicalPath());
        m_config = m_folder + "/config";
        ASSERT_TRUE(QDir().mkpath(QFile::decodeName(m_config)));
    }

    // rawcast -p with the name, from the folder of the files; the bytes that reached the
    // printer in the run's one job.
    RunResult PrintSwitch(const QByteArray& name)
    {
        const RunResult run = runProgram(
            {"-p", name}, m_folder,
            {"QT_QPA_PLATFORM=offscreen", "HOME=" + m_folder, "XDG_CONFIG_HOME=" + m_config});
        EXPECT_TRUE(run.ended) << "rawcast -p " << name.toPercentEncoding("/\"").constData()
                               << " did not end: " << run.output.constData();
        return run;
    }
    QByteArray LastJob()
    {
        const auto jobs = m_sink->jobs();
        return jobs.empty() ? QByteArray() : jobs.back().data;
    }
    QByteArray Profile() const
    {
        QFile file(QFile::decodeName(m_config + "/rawcast.INI"));
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    }

    QTemporaryDir m_dir;
    QByteArray m_folder;
    QByteArray m_config;
    PrivateCups m_cups;
    LoopbackSink* m_sink = nullptr;
};

// The very file named goes out, byte for byte, and becomes the recent-file entry with its
// bytes: named with a double quote beside the file that the quote rules would name, or
// named with bytes that are not UTF-8; written as a full path or relative to the folder.
TEST_F(ProgramBytesTest, PrintSwitchSendsTheFileNamedByItsBytes)
{
    const ByteNamedFile decoy(QFile::decodeName(m_folder), "q", "the wrong file");
    const struct
    {
        QByteArray name;
        QByteArray contents;
    } files[] = {
        {"q\"x.prn", "ZPL ^XA^FDquote^FS^XZ"},
        {"\xff\xfe.prn", "ESC/POS \x1b@\xff\xfe"},
        {"\x83\x65\x83\x58\x83\x67.prn", "Shift-JIS name"},
    };
    int jobs = 0;
    for (const auto& f : files) {
        const ByteNamedFile file(QFile::decodeName(m_folder), f.name, f.contents);
        for (const QByteArray& given : {file.bytes(), f.name}) {
            SCOPED_TRACE(given.toPercentEncoding("/\"").toStdString());
            const RunResult run = PrintSwitch(given);
            EXPECT_EQ(run.exitCode, 0) << run.output.constData();
            ASSERT_TRUE(m_sink->waitForJobs(++jobs, 30000)) << "nothing reached the printer";
            EXPECT_EQ(LastJob(), f.contents);
            EXPECT_TRUE(Profile().contains("\nFile1=" + file.bytes() + '\n'))
                << Profile().constData();
        }
    }
}

// A profile that is a FIFO, a device node or a link to either: the program neither hangs
// nor replaces it (run as root, that would destroy the node), and the job goes out.
TEST_F(ProgramBytesTest, AProfileThatIsNoRegularFileNeitherHangsNorIsReplaced)
{
    const ByteNamedFile file(QFile::decodeName(m_folder), "a.prn",
                             "PCL \x1b"
                             "E");
    const QByteArray fifo = m_folder + "/fifo";
    const QByteArray device = m_folder + "/device";
    ASSERT_EQ(::mkfifo(fifo.constData(), 0600), 0);
    ASSERT_EQ(::mknod(device.constData(), S_IFCHR | 0666, makedev(1, 3)), 0)
        << "creating a device node needs root";
    const QByteArray profile = m_config + "/rawcast.INI";
    const struct
    {
        const char* name;
        QByteArray node;
        bool link;
        mode_t type;
    } cases[] = {
        {"FIFO", fifo, false, S_IFIFO},
        {"link to a FIFO", fifo, true, S_IFIFO},
        {"device node", device, false, S_IFCHR},
        {"link to a device node", device, true, S_IFCHR},
    };
    int jobs = 0;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        ::unlink(profile.constData());
        if (c.link)
            ASSERT_EQ(::symlink(c.node.constData(), profile.constData()), 0);
        else if (c.type == S_IFIFO)
            ASSERT_EQ(::mkfifo(profile.constData(), 0600), 0);
        else
            ASSERT_EQ(::mknod(profile.constData(), S_IFCHR | 0666, makedev(1, 3)), 0);

        const RunResult run = PrintSwitch(file.bytes());
        if (!run.ended)
            continue;
        EXPECT_EQ(run.exitCode, 0) << run.output.constData();
        ASSERT_TRUE(m_sink->waitForJobs(++jobs, 30000)) << "nothing reached the printer";
        EXPECT_EQ(LastJob(), "PCL \x1b"
                             "E");

        struct stat st
        {};
        ASSERT_EQ(::lstat(profile.constData(), &st), 0);
        EXPECT_EQ(S_ISLNK(st.st_mode), c.link);
        ASSERT_EQ(::stat(profile.constData(), &st), 0);
        EXPECT_EQ(st.st_mode & S_IFMT, c.type) << "the profile's node was replaced";
        ASSERT_EQ(::stat(device.constData(), &st), 0);
        EXPECT_TRUE(S_ISCHR(st.st_mode));
    }
}

} // namespace
