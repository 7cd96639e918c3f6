/*
 * Runs a private Xvfb for window runs and gives the runner ways to read and drive it. start
 * launches Xvfb through sh with descriptor 3 going to a file, then polls that file until the
 * display number appears; display() returns it as ":N", and xdotool sets that as DISPLAY for every
 * call, including the title searches of waitForWindow. cpuSeconds reads the server's user and
 * system time from /proc by its process id. The destructor stops a running server with SIGTERM,
 * then kills it if it has not ended within 5 s.
 */
#include "xserver.h"

#include <QElapsedTimer>
#include <QFile>
#include <QThread>

#include <unistd.h>

XServer::~XServer()
{
    if (m_xvfb.state() != QProcess::NotRunning) {
        m_xvfb.terminate();
        if (!m_xvfb.waitForFinished(5000))
            m_xvfb.kill();
        m_xvfb.waitForFinished(5000);
    }
}

bool XServer::start(const QString& workDir, QString* error)
{
    // Xvfb names the display it chose on descriptor 3; the shell gives way to it.
    const QString displayFile = workDir + QStringLiteral("/xvfb.display");
    m_xvfb.setProgram(QStringLiteral("sh"));
    m_xvfb.setArguments({QStringLiteral("-c"),
                         QStringLiteral("exec Xvfb -displayfd 3 -screen 0 1280x1024x24 -nolisten "
                                        "tcp -noreset 3>\"$0\""),
                         displayFile});
    m_xvfb.setStandardOutputFile(workDir + QStringLiteral("/xvfb.log"));
    m_xvfb.setStandardErrorFile(workDir + QStringLiteral("/xvfb.log"), QIODevice::Append);
    m_xvfb.start();
    if (!m_xvfb.waitForStarted(10000)) {
        *error = QStringLiteral("cannot start Xvfb: %1").arg(m_xvfb.errorString());
        return false;
    }
    QElapsedTimer timer;
    timer.start();
    // Polls up to 20 s; an empty or absent file means not yet written, and an ended Xvfb will
    // write nothing, so the loop stops.
    while (timer.elapsed() < 20000) {
        QFile file(displayFile);
        if (file.open(QIODevice::ReadOnly)) {
            const QByteArray number = file.readAll().trimmed();
            if (!number.isEmpty()) {
                // A file holding "99\n" gives ":99".
                m_display = QStringLiteral(":") + QString::fromLatin1(number);
                return true;
            }
        }
        if (m_xvfb.waitForFinished(50))
            break;
    }
    *error = QStringLiteral("Xvfb did not start (see %1/xvfb.log)").arg(workDir);
    return false;
}

double XServer::cpuSeconds() const
{
    QFile stat(QStringLiteral("/proc/%1/stat").arg(m_xvfb.processId()));
    // 0 when the process cannot be read, e.g. the server is not running.
    if (!stat.open(QIODevice::ReadOnly))
        return 0;
    // Fields 14 and 15, counted after the command name in parentheses.
    const QByteArray text = stat.readAll();
    // Cutting after the last ')' copes with spaces or parentheses in the name; the list then
    // starts at field 3, so fields[11] and fields[12] are fields 14 and 15, in clock ticks: 250 +
    // 50 ticks at 100 per second gives 3.0 s.
    const QList<QByteArray> fields = text.mid(text.lastIndexOf(')') + 2).split(' ');
    if (fields.size() < 13)
        return 0;
    return double(fields[11].toLongLong() + fields[12].toLongLong()) / double(sysconf(_SC_CLK_TCK));
}

QString XServer::waitForWindow(const QString& titlePattern, int timeoutMs) const
{
    QElapsedTimer timer;
    timer.start();
    while (timer.elapsed() < timeoutMs) {
        QByteArray ids;
        xdotool({QStringLiteral("search"), QStringLiteral("--onlyvisible"),
                 QStringLiteral("--name"), titlePattern},
                &ids);
        // When several windows match, the last id listed is taken.
        if (!ids.trimmed().isEmpty())
            return QString::fromLatin1(ids.trimmed().split('\n').last());
        QThread::msleep(50);
    }
    return {};
}

bool XServer::xdotool(const QStringList& words, QByteArray* output) const
{
    QProcess tool;
    tool.setProgram(QStringLiteral("xdotool"));
    tool.setArguments(words);
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("DISPLAY"), m_display);
    tool.setProcessEnvironment(env);
    tool.start();
    // A tool still running after 10 s counts as failed; its output is read either way.
    const bool ok = tool.waitForFinished(10000) && tool.exitStatus() == QProcess::NormalExit &&
                    tool.exitCode() == 0;
    if (output)
        *output = tool.readAllStandardOutput();
    return ok;
}
