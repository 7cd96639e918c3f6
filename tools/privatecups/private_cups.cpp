/*
 * Runs a private cupsd as a child of this process, in a fresh temporary folder, and drives it for
 * tests. start() picks a short base folder that user lp can traverse, removes the folders of dead
 * earlier harnesses, writes cups-files.conf and cupsd.conf, forks and execs cupsd, and then polls
 * its Unix socket until an IPP request gets a response. Only after that does it repoint
 * CUPS_SERVER and libcups at the socket. Queues are changed by running lpadmin with CUPS_SERVER
 * set to the socket, and raw queues send to a LoopbackSink kept in m_sinks. stop() terminates and
 * reaps cupsd, drops the sinks, puts back the saved variables and removes the folder.
 */
#include "private_cups.h"

#include "loopback_port.h"

#include <QDateTime>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QProcessEnvironment>
#include <QStandardPaths>
#include <QThread>

#include <algorithm>
#include <cerrno>
#include <csignal>
#include <cstdlib>
#include <cstring>
#include <cups/cups.h>
#include <fcntl.h>
#include <netinet/in.h>
#include <sys/prctl.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

namespace {

// The variables start() changes, to be put back by stop().
const char* const kSavedVariables[] = {"CUPS_SERVER", "LPDEST", "PRINTER"};

// A name containing a slash comes back unchanged and is not checked. Otherwise PATH is searched
// first, then the usual sbin and bin folders, which may be missing from PATH. An empty result
// means the program was not found.
QString findProgram(const QString& program)
{
    if (program.contains(QLatin1Char('/')))
        return program;
    QString path = QStandardPaths::findExecutable(program);
    if (path.isEmpty())
        path = QStandardPaths::findExecutable(
            program, {QStringLiteral("/usr/sbin"), QStringLiteral("/usr/bin"),
                      QStringLiteral("/sbin"), QStringLiteral("/bin")});
    return path;
}

// Truncates and rewrites the file. A short write counts as a failure. error may be null.
bool writeFile(const QString& path, const QByteArray& text, QString* error)
{
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate) || file.write(text) != text.size()) {
        if (error)
            *error = QStringLiteral("cannot write %1: %2").arg(path, file.errorString());
        return false;
    }
    return true;
}

// An enum value not listed here comes back as its number, e.g. "10".
QString stateName(ipp_jstate_t state)
{
    switch (state) {
    case IPP_JSTATE_PENDING:
        return QStringLiteral("pending");
    case IPP_JSTATE_HELD:
        return QStringLiteral("held");
    case IPP_JSTATE_PROCESSING:
        return QStringLiteral("processing");
    case IPP_JSTATE_STOPPED:
        return QStringLiteral("stopped");
    case IPP_JSTATE_CANCELED:
        return QStringLiteral("canceled");
    case IPP_JSTATE_ABORTED:
        return QStringLiteral("aborted");
    case IPP_JSTATE_COMPLETED:
        return QStringLiteral("completed");
    }
    return QString::number(int(state));
}

// The last lines of a text, for error messages.
QString tail(const QString& text, int lines)
{
    QStringList all = text.split(QLatin1Char('\n'));
    if (all.size() > lines)
        all = all.mid(all.size() - lines);
    return all.join(QLatin1Char('\n'));
}

// True when user lp can pass through the folder and every folder above it.
bool traversableByOthers(const QString& path)
{
    // Walks from the absolute path upward, needing the others-execute bit on each component. For
    // /tmp/x it checks /tmp/x, then /tmp, and stops when the slash is at index 0, so / itself is
    // not checked. A failing stat counts as not traversable.
    QByteArray dir = QFile::encodeName(QFileInfo(path).absoluteFilePath());
    for (;;) {
        struct stat info;
        if (::stat(dir.constData(), &info) < 0 || !(info.st_mode & S_IXOTH))
            return false;
        const qsizetype slash = dir.lastIndexOf('/');
        if (slash <= 0)
            return true;
        dir.truncate(slash);
    }
}

// Folders of earlier harnesses whose process died without stop() (a crash, SIGKILL): their
// cupsd went with them, the folder stayed. Only folders of a dead cupsd, untouched for ten
// minutes, so that a harness starting next to this one is never taken for one.
void removeStaleRoots(const QString& base)
{
    const QDir dir(base);
    const auto entries = dir.entryInfoList({QStringLiteral("rawcast-cups-*")},
                                           QDir::Dirs | QDir::NoDotAndDotDot | QDir::NoSymLinks);
    for (const QFileInfo& entry : entries) {
        // Folders modified in the last 600 seconds are kept, whatever their pid file says.
        if (entry.lastModified().secsTo(QDateTime::currentDateTime()) < 600)
            continue;
        QFile pidFile(entry.filePath() + QStringLiteral("/state/cupsd.pid"));
        if (pidFile.open(QIODevice::ReadOnly)) {
            // kill with signal 0 only probes. Success, or EPERM (the process exists but belongs to
            // someone else), means that cupsd still lives, so its folder stays. An unreadable pid
            // file or a pid of 0 or less leads to removal.
            const pid_t pid = pid_t(pidFile.readAll().trimmed().toLong());
            if (pid > 0 && (::kill(pid, 0) == 0 || errno == EPERM))
                continue;
        }
        QDir(entry.filePath()).removeRecursively();
    }
}

// A TCP port on loopback that nobody listens on right now.
quint16 freeLoopbackPort()
{
    // The port comes from bindLoopback on a throwaway socket. 0 means no port could be had, which
    // start() reports as a failure.
    const int fd = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
    if (fd < 0)
        return 0;
    const quint16 port = bindLoopback(fd);
    ::close(fd);
    return port;
}

} // namespace

PrivateCups::PrivateCups() = default;

// Calling stop() here means a harness that is never stopped still has its cupsd reaped and its
// folder removed.
PrivateCups::~PrivateCups()
{
    stop();
}

QString PrivateCups::serverSocket() const
{
    return m_socket;
}

QString PrivateCups::rootDir() const
{
    return m_root;
}

QString PrivateCups::queueUri(const QString& queue) const
{
    return QStringLiteral("ipp://127.0.0.1:%1/printers/%2").arg(m_tcpPort).arg(queue);
}

QString PrivateCups::tcpServer() const
{
    return m_tcpPort > 0 ? QStringLiteral("127.0.0.1:%1").arg(m_tcpPort) : QString();
}

bool PrivateCups::start(QString* error)
{
    // A second start() while running does nothing. Settings changed since the first start() are
    // not applied.
    if (m_pid > 0)
        return true;
    // From here on every failure path writes *error without checking for null.
    QString ignored;
    if (!error)
        error = &ignored;

    const QString cupsd = findProgram(QStringLiteral("cupsd"));
    if (cupsd.isEmpty()) {
        *error = QStringLiteral("cupsd not found (install cups-daemon)");
        return false;
    }

    // A short base keeps the socket path within the 108 bytes a Unix socket allows; a
    // private TMPDIR (0700 somewhere above) would lock the backends out.
    QString base = QDir::tempPath();
    // Size check, e.g. 60 base bytes + "/rawcast-cups-XXXXXX" (20) + "/cups.sock" (10) = 90, under
    // the 108-byte limit. Any longer, missing or locked base falls back to /tmp.
    if (base.size() > 60 || !QFileInfo(base).isDir() || !traversableByOthers(base))
        base = QStringLiteral("/tmp");
    removeStaleRoots(base);
    if (m_requireAuthentication) {
        // cupsd checks a Basic password through PAM, with this service's rules.
        if (!QFileInfo::exists(QStringLiteral("/etc/pam.d/cups"))) {
            *error = QStringLiteral("/etc/pam.d/cups is missing: cupsd could not check "
                                    "passwords through PAM (install cups-daemon)");
            return false;
        }
    }
    m_tcpPort = 0;
    // A port is needed both for password checks and for plain TCP listening. Otherwise it stays 0,
    // and writeConfig() writes no TCP Listen line.
    if (m_requireAuthentication || m_tcpListening) {
        m_tcpPort = freeLoopbackPort();
        if (m_tcpPort == 0) {
            *error = QStringLiteral("no free TCP port on 127.0.0.1");
            return false;
        }
    }
    // mkdtemp replaces the six X's in place and creates the folder with mode 0700, which is why
    // the chmod below is needed.
    QByteArray pattern = QFile::encodeName(base + QStringLiteral("/rawcast-cups-XXXXXX"));
    if (!::mkdtemp(pattern.data())) {
        *error = QStringLiteral("cannot create a folder in %1: %2")
                     .arg(base, QString::fromLocal8Bit(std::strerror(errno)));
        return false;
    }
    m_root = QFile::decodeName(pattern);
    // Backends run as lp: every folder on the way must be traversable by it.
    ::chmod(pattern.constData(), 0755);
    m_socket = m_root + QStringLiteral("/cups.sock");
    // m_pid is still -1 here, so stop() only removes the half-built folder.
    if (!writeConfig(error)) {
        stop();
        return false;
    }

    const QByteArray program = QFile::encodeName(cupsd);
    const QByteArray conf = QFile::encodeName(m_root + QStringLiteral("/cupsd.conf"));
    const QByteArray files = QFile::encodeName(m_root + QStringLiteral("/cups-files.conf"));
    const QByteArray output = QFile::encodeName(m_root + QStringLiteral("/cupsd.out"));
    // These descriptors are opened before fork, because the child may only make async-signal-safe
    // calls. O_CLOEXEC closes the originals at exec, while the dup2 copies stay open. A failed
    // open leaves -1, and the child then keeps the inherited stdin or output.
    const int outFd = ::open(output.constData(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
    const int nullFd = ::open("/dev/null", O_RDONLY | O_CLOEXEC);
    // Recorded before fork so that the child can tell whether this process died before
    // PR_SET_PDEATHSIG took effect.
    const pid_t parent = ::getpid();

    const pid_t pid = ::fork();
    if (pid < 0) {
        *error = QStringLiteral("fork: %1").arg(QString::fromLocal8Bit(std::strerror(errno)));
        if (outFd >= 0)
            ::close(outFd);
        if (nullFd >= 0)
            ::close(nullFd);
        stop();
        return false;
    }
    // Child side: stdin comes from /dev/null, and stdout and stderr go to cupsd.out. cupsd runs
    // with -f so that it stays in the foreground as this very pid, which waitpid and kill in
    // stop() rely on; -c and -s name the two files written above.
    if (pid == 0) {
        // Only async-signal-safe calls from here to exec.
        ::setpgid(0, 0); // out of the terminal's way: Ctrl+C reaches our process, not cupsd
        ::prctl(PR_SET_PDEATHSIG, SIGTERM); // cupsd dies with the process that started it
        // If the parent has already gone, the child is reparented and getppid differs, so it exits
        // with 127 instead of running orphaned.
        if (::getppid() != parent)
            ::_exit(127);
        // Clears any blocked or ignored signals inherited from this process, so that SIGTERM from
        // stop() or from the parent-death setting really ends cupsd.
        sigset_t none;
        sigemptyset(&none);
        ::sigprocmask(SIG_SETMASK, &none, nullptr);
        ::signal(SIGINT, SIG_DFL);
        ::signal(SIGTERM, SIG_DFL);
        ::signal(SIGPIPE, SIG_DFL);
        if (nullFd >= 0)
            ::dup2(nullFd, 0);
        if (outFd >= 0) {
            ::dup2(outFd, 1);
            ::dup2(outFd, 2);
        }
        ::execl(program.constData(), "cupsd", "-f", "-c", conf.constData(), "-s", files.constData(),
                static_cast<char*>(nullptr));
        ::_exit(127);
    }
    // The parent's copies are no longer needed; cupsd holds its own.
    if (outFd >= 0)
        ::close(outFd);
    if (nullFd >= 0)
        ::close(nullFd);
    // Set before waiting, so that stop() after a failed wait kills and reaps the child.
    m_pid = pid;

    // Allows 20 s for the first answer.
    if (!waitUntilAnswering(20000, error)) {
        stop();
        return false;
    }

    // This process's libcups now talks to the private server only.
    m_savedEnvironment.clear();
    // Presence and value are stored separately, in kSavedVariables order, so that stop() can tell
    // an unset variable from an empty one.
    for (const char* name : kSavedVariables) {
        const char* value = std::getenv(name);
        m_savedEnvironment.emplace_back(value != nullptr, value ? QByteArray(value) : QByteArray());
    }
    ::setenv("CUPS_SERVER", QFile::encodeName(m_socket).constData(), 1);
    ::unsetenv("LPDEST");
    ::unsetenv("PRINTER");
    // LPDEST and PRINTER are unset above so that no user-chosen destination overrides the private
    // server's default.
    cupsSetServer(QFile::encodeName(m_socket).constData()); // also drops a cached connection
    return true;
}

// Creates the five subfolders with mode 0755. It fails if any already exists or cannot be made.
// Then it builds both configuration files: every writable path lies under the root, and filters,
// backends and data come from the system's CUPS install.
bool PrivateCups::writeConfig(QString* error)
{
    const QByteArray root = QFile::encodeName(m_root);
    for (const char* sub : {"spool", "tmp", "cache", "state", "ppd"}) {
        const QByteArray dir = root + '/' + sub;
        if (::mkdir(dir.constData(), 0755) < 0) {
            *error = QStringLiteral("cannot create %1").arg(QFile::decodeName(dir));
            return false;
        }
    }
    const QByteArray files = "# Written by PrivateCups: everything lives under this folder.\n"
                             "ServerRoot " +
                             root +
                             "\n"
                             "RequestRoot " +
                             root +
                             "/spool\n"
                             "TempDir " +
                             root +
                             "/tmp\n"
                             "CacheDir " +
                             root +
                             "/cache\n"
                             "StateDir " +
                             root +
                             "/state\n"
                             "ErrorLog " +
                             root +
                             "/error_log\n"
                             "AccessLog " +
                             root +
                             "/access_log\n"
                             "PageLog " +
                             root +
                             "/page_log\n"
                             "Printcap " +
                             root +
                             "/printcap\n"
                             "ServerBin /usr/lib/cups\n"
                             "DataDir /usr/share/cups\n"
                             "FileDevice Yes\n"
                             "User lp\n"
                             "Group lp\n"
                             "SystemGroup root\n"
                             "LogFileGroup root\n"
                             "CreateSelfSignedCerts no\n";
    // The TCP port, when passwords are asked for, is the only way in that asks for one. cupsd
    // takes a Basic answer only where Basic is the default (its locations name none).
    QByteArray tcpListen;
    // Only when start() picked a port.
    if (m_tcpPort > 0)
        tcpListen = "Listen 127.0.0.1:" + QByteArray::number(m_tcpPort) + "\n";
    QByteArray passwordLimit;
    QByteArray authType = "None";
    // With passwords, Create-Job and Print-Job on any queue need an authenticated user; all other
    // operations stay open.
    if (m_requireAuthentication) {
        authType = "Basic";
        passwordLimit = "  <Limit Create-Job Print-Job>\n"
                        "    AuthType Basic\n"
                        "    Require valid-user\n"
                        "    Order deny,allow\n"
                        "  </Limit>\n";
    }
    // PreserveJobHistory keeps finished jobs so that jobs() can report them as completed.
    // JobPrivateValues none lets titles and formats be read without credentials. ErrorPolicy
    // abort-job makes a failing backend abort the job rather than stop the queue. MaxJobs 0 lifts
    // the job count limit.
    const QByteArray conf =
        "# Written by PrivateCups: a Unix socket (and maybe a loopback TCP port), no web.\n"
        "LogLevel " +
        m_logLevel.toLatin1() +
        "\n"
        "MaxLogSize 0\n"
        "LimitRequestBody " +
        QByteArray::number(m_limitRequestBody) +
        "\n"
        "Listen " +
        QFile::encodeName(m_socket) + "\n" + tcpListen +
        "Browsing No\n"
        "BrowseLocalProtocols none\n"
        "WebInterface No\n"
        "DefaultAuthType " +
        authType +
        "\n"
        "DefaultEncryption Never\n"
        "PreserveJobHistory Yes\n"
        "PreserveJobFiles No\n"
        "MaxJobs 0\n"
        "ErrorPolicy abort-job\n"
        "<Location />\n"
        "  Order allow,deny\n"
        "  Allow all\n"
        "</Location>\n"
        "<Policy default>\n"
        "  JobPrivateAccess all\n"
        "  JobPrivateValues none\n"
        "  SubscriptionPrivateAccess all\n"
        "  SubscriptionPrivateValues none\n" +
        passwordLimit +
        "  <Limit All>\n"
        "    Order deny,allow\n"
        "  </Limit>\n"
        "</Policy>\n";
    // cups-files.conf is written first; the && skips cupsd.conf once a write fails.
    return writeFile(m_root + QStringLiteral("/cups-files.conf"), files, error) &&
           writeFile(m_root + QStringLiteral("/cupsd.conf"), conf, error);
}

// Polls every 10 ms. A child that has already exited is reaped and m_pid is set to -1, so stop()
// will not signal it. Otherwise, once the socket file exists, it connects with a 1 s timeout and
// sends CUPS-Get-Default; a response, whatever it says, means the server is up.
bool PrivateCups::waitUntilAnswering(int timeoutMs, QString* error)
{
    QElapsedTimer timer;
    timer.start();
    const QByteArray socket = QFile::encodeName(m_socket);
    for (;;) {
        int status = 0;
        if (::waitpid(m_pid, &status, WNOHANG) == m_pid) {
            m_pid = -1;
            *error = failureText(
                WIFEXITED(status)
                    ? QStringLiteral("cupsd exited with status %1").arg(WEXITSTATUS(status))
                    : QStringLiteral("cupsd died of signal %1").arg(WTERMSIG(status)));
            return false;
        }
        // The socket file can exist before cupsd accepts on it, so a failed connect here just
        // means the next round tries again.
        if (QFileInfo::exists(m_socket)) {
            http_t* http = httpConnect2(socket.constData(), 0, nullptr, AF_UNSPEC,
                                        HTTP_ENCRYPTION_NEVER, 1, 1000, nullptr);
            if (http) {
                ipp_t* response = cupsDoRequest(http, ippNewRequest(IPP_OP_CUPS_GET_DEFAULT), "/");
                httpClose(http);
                if (response) {
                    ippDelete(response);
                    return true;
                }
            }
        }
        // The timeout is checked after an attempt, so at least one attempt is made even with 0.
        if (timer.elapsed() > timeoutMs) {
            *error =
                failureText(QStringLiteral("cupsd did not answer within %1 ms").arg(timeoutMs));
            return false;
        }
        QThread::msleep(10);
    }
}

// Combines the reason and the root with the last 20 lines of cupsd's own output and the last 40 of
// error_log, leaving out whichever is empty or unreadable.
QString PrivateCups::failureText(const QString& what) const
{
    QString text = what + QStringLiteral(" (root %1)").arg(m_root);
    QFile out(m_root + QStringLiteral("/cupsd.out"));
    if (out.open(QIODevice::ReadOnly)) {
        const QString output = QString::fromLocal8Bit(out.readAll()).trimmed();
        if (!output.isEmpty())
            text += QStringLiteral("\ncupsd output:\n") + tail(output, 20);
    }
    const QString log = errorLog().trimmed();
    if (!log.isEmpty())
        text += QStringLiteral("\nerror_log:\n") + tail(log, 40);
    return text;
}

// Can be called again at any time: each step first checks whether it has anything to undo.
void PrivateCups::stop()
{
    if (m_pid > 0) {
        ::kill(m_pid, SIGTERM);
        QElapsedTimer timer;
        timer.start();
        bool reaped = false;
        while (!reaped && timer.elapsed() < 5000) {
            int status = 0;
            const pid_t r = ::waitpid(m_pid, &status, WNOHANG);
            if (r == m_pid || (r < 0 && errno == ECHILD))
                reaped = true;
            else
                QThread::msleep(5);
        }
        // The negative pid reaches the process group the child set up with setpgid. The blocking
        // waitpid is retried only when a signal interrupts it.
        if (!reaped) {
            ::kill(-m_pid, SIGKILL); // cupsd and whatever it left in its process group
            ::kill(m_pid, SIGKILL);
            int status = 0;
            while (::waitpid(m_pid, &status, 0) < 0 && errno == EINTR) {
            }
        }
        m_pid = -1;
    }
    // The sinks go after cupsd, so no backend is left writing to them.
    m_sinks.clear();

    // Entry i belongs to kSavedVariables[i]. The vector is filled only at the very end of a
    // successful start(), so a failed start() leaves the environment untouched.
    if (!m_savedEnvironment.empty()) {
        for (std::size_t i = 0; i < m_savedEnvironment.size(); ++i) {
            const auto& [set, value] = m_savedEnvironment[i];
            if (set)
                ::setenv(kSavedVariables[i], value.constData(), 1);
            else
                ::unsetenv(kSavedVariables[i]);
        }
        m_savedEnvironment.clear();
        cupsSetServer(nullptr); // back to the environment's server, dropping the connection
    }

    if (!m_root.isEmpty()) {
        // qEnvironmentVariableIntValue yields 0 for unset or non-numeric values, so "1" keeps the
        // folder while "yes" does not.
        if (qEnvironmentVariableIntValue("RAWCAST_KEEP_PRIVATE_CUPS") == 0)
            QDir(m_root).removeRecursively();
        m_root.clear();
        m_socket.clear();
    }
    // This makes tcpServer() return empty again.
    m_tcpPort = 0;
}

// The sink starts first, because its port goes into the device URI. If lpadmin fails, the
// unique_ptr frees the sink. Reusing a name replaces and destroys the earlier sink. The returned
// pointer stays owned here until removeQueue() or stop().
LoopbackSink* PrivateCups::addRawQueue(const QString& name, QString* error)
{
    auto sink = std::make_unique<LoopbackSink>();
    if (!sink->start(error))
        return nullptr;
    if (!addQueue(name, QStringLiteral("socket://127.0.0.1:%1").arg(sink->port()), error))
        return nullptr;
    LoopbackSink* raw = sink.get();
    m_sinks[name] = std::move(sink);
    return raw;
}

// -E enables the queue and lets it accept jobs. No model is given, so the queue is raw. code stays
// -1 when lpadmin is missing, hangs or crashes, and output then holds runTool's message.
bool PrivateCups::addQueue(const QString& name, const QString& deviceUri, QString* error)
{
    int code = -1;
    const QString output = runTool(
        QStringLiteral("lpadmin"),
        {QStringLiteral("-p"), name, QStringLiteral("-E"), QStringLiteral("-v"), deviceUri}, &code);
    if (code != 0) {
        if (error)
            *error =
                QStringLiteral("lpadmin -p %1 failed (%2): %3").arg(name).arg(code).arg(output);
        return false;
    }
    return true;
}

bool PrivateCups::removeQueue(const QString& name)
{
    int code = -1;
    // The sink is dropped only when lpadmin removed the queue.
    runTool(QStringLiteral("lpadmin"), {QStringLiteral("-x"), name}, &code);
    if (code == 0)
        m_sinks.erase(name);
    return code == 0;
}

bool PrivateCups::setDefault(const QString& name)
{
    int code = -1;
    runTool(QStringLiteral("lpadmin"), {QStringLiteral("-d"), name}, &code);
    return code == 0;
}

// A failure in addRawQueue leaves the server running, with error set there. A failed setDefault
// returns null but keeps the queue and its sink, which sink(name) still finds.
LoopbackSink* PrivateCups::startWithDefaultQueue(const QString& name, QString* error)
{
    if (!start(error))
        return nullptr;
    LoopbackSink* sink = addRawQueue(name, error);
    if (sink && !setDefault(name)) {
        if (error)
            *error = QStringLiteral("lpadmin -d %1 failed").arg(name);
        return nullptr;
    }
    return sink;
}

// Empty while cupsd is not running or when the connection fails (10 s timeout). A null destination
// with myjobs 0 asks for every user's jobs on every queue. Sorting by id gives creation order.
std::vector<PrivateCups::JobRecord> PrivateCups::jobs()
{
    std::vector<JobRecord> records;
    if (m_pid <= 0)
        return records;
    http_t* http = httpConnect2(QFile::encodeName(m_socket).constData(), 0, nullptr, AF_UNSPEC,
                                HTTP_ENCRYPTION_NEVER, 1, 10000, nullptr);
    if (!http)
        return records;
    cups_job_t* list = nullptr;
    const int count = cupsGetJobs2(http, &list, nullptr, 0, CUPS_WHICHJOBS_ALL);
    for (int i = 0; i < count; ++i) {
        const cups_job_t& job = list[i];
        records.push_back({job.id, QString::fromUtf8(job.title), QString::fromUtf8(job.format),
                           stateName(job.state), QString::fromUtf8(job.dest)});
    }
    cupsFreeJobs(count, list);
    httpClose(http);
    std::sort(records.begin(), records.end(),
              [](const JobRecord& a, const JobRecord& b) { return a.id < b.id; });
    return records;
}

// Held, stopped and finished jobs count as idle. Returning m_pid > 0 keeps a dead server, whose
// job list is always empty, from looking idle.
bool PrivateCups::waitForIdle(int timeoutMs)
{
    QElapsedTimer timer;
    timer.start();
    for (;;) {
        const auto all = jobs();
        const bool busy = std::any_of(all.begin(), all.end(), [](const JobRecord& job) {
            return job.state == QLatin1String("pending") ||
                   job.state == QLatin1String("processing");
        });
        if (!busy)
            return m_pid > 0;
        if (timer.elapsed() > timeoutMs)
            return false;
        QThread::msleep(20);
    }
}

// exitCode stays -1 when the program is missing, fails to start, runs past 120 s (it is then
// killed) or crashes. CUPS_SERVER is overridden only while a socket exists; otherwise the tool
// inherits this process's environment. Standard output and standard error are concatenated, not
// interleaved.
QString PrivateCups::runTool(const QString& program, const QStringList& args, int* exitCode)
{
    if (exitCode)
        *exitCode = -1;
    const QString path = findProgram(program);
    if (path.isEmpty())
        return QStringLiteral("%1: not found").arg(program);
    QProcess process;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    if (!m_socket.isEmpty())
        env.insert(QStringLiteral("CUPS_SERVER"), m_socket);
    process.setProcessEnvironment(env);
    process.setProgram(path);
    process.setArguments(args);
    process.start();
    if (!process.waitForStarted(10000))
        return QStringLiteral("%1: %2").arg(program, process.errorString());
    process.closeWriteChannel();
    if (!process.waitForFinished(120000)) {
        process.kill();
        process.waitForFinished(5000);
        return QStringLiteral("%1: did not finish").arg(program);
    }
    const QString output = QString::fromLocal8Bit(process.readAllStandardOutput()) +
                           QString::fromLocal8Bit(process.readAllStandardError());
    if (exitCode)
        *exitCode = process.exitStatus() == QProcess::NormalExit ? process.exitCode() : -1;
    return output;
}

// Null for unknown queues and for queues made with addQueue().
LoopbackSink* PrivateCups::sink(const QString& queue) const
{
    const auto it = m_sinks.find(queue);
    return it == m_sinks.end() ? nullptr : it->second.get();
}

// Empty before start(), after stop(), or while cupsd has not yet written the log.
QString PrivateCups::errorLog() const
{
    if (m_root.isEmpty())
        return QString();
    QFile log(m_root + QStringLiteral("/error_log"));
    if (!log.open(QIODevice::ReadOnly))
        return QString();
    return QString::fromLocal8Bit(log.readAll());
}
