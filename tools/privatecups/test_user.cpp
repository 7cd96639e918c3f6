/*
 * Creates and removes a throwaway machine account for tests that log in through PAM. create
 * refuses unless the process runs as root, draws a random name and password, runs useradd and then
 * feeds chpasswd a name:password line. Each shadow tool goes through run, which finds the program
 * in fixed system directories, writes its standard input and waits with bounded timeouts. The name
 * is recorded as soon as useradd succeeds, so the destructor runs userdel even when setting the
 * password failed.
 */
#include "test_user.h"

#include <QProcess>
#include <QRandomGenerator>
#include <QStandardPaths>
#include <cstring>
#include <unistd.h>

namespace {

// Each character is drawn on its own from the alphabet with the system generator; a length of 0
// gives an empty string.
QString randomText(int length, const char* alphabet)
{
    const int size = int(std::strlen(alphabet));
    QString text;
    for (int i = 0; i < length; ++i)
        text += QLatin1Char(alphabet[QRandomGenerator::system()->bounded(size)]);
    return text;
}

// Runs a tool of the shadow suite; its output on failure.
bool run(const QString& program, const QStringList& args, const QByteArray& input, QString* output)
{
    // Only these three directories are searched, not PATH, so the tool is found even when PATH
    // lacks the sbin directories.
    const QString path = QStandardPaths::findExecutable(
        program,
        {QStringLiteral("/usr/sbin"), QStringLiteral("/sbin"), QStringLiteral("/usr/bin")});
    if (path.isEmpty()) {
        *output = program + QStringLiteral(" not found (install passwd)");
        return false;
    }
    QProcess process;
    process.start(path, args);
    if (!process.waitForStarted(10000)) {
        *output = program + QStringLiteral(": ") + process.errorString();
        return false;
    }
    process.write(input);
    // Closing the write channel gives the tool end of input; chpasswd, which reads its lines from
    // stdin, would otherwise wait until the timeout.
    process.closeWriteChannel();
    if (!process.waitForFinished(30000)) {
        // A tool that hangs is killed and briefly awaited so it does not outlive the call.
        process.kill();
        process.waitForFinished(5000);
        *output = program + QStringLiteral(" did not finish");
        return false;
    }
    *output =
        QString::fromLocal8Bit(process.readAllStandardOutput() + process.readAllStandardError())
            .trimmed();
    // Success needs both a normal exit and exit code 0; the output holds stdout followed by stderr
    // either way.
    return process.exitStatus() == QProcess::NormalExit && process.exitCode() == 0;
}

} // namespace

TestUser::~TestUser()
{
    if (m_name.isEmpty())
        return;
    QString output;
    // The result is ignored: a destructor has nowhere to report a failed removal.
    run(QStringLiteral("userdel"), {m_name}, {}, &output);
}

bool TestUser::create(QString* error)
{
    if (::geteuid() != 0) {
        *error = QStringLiteral("creating a user account for PAM needs root (useradd)");
        return false;
    }
    const QString name =
        QStringLiteral("rawcast-t") + randomText(6, "abcdefghijkmnpqrstuvwxyz23456789");
    const QString password =
        randomText(20, "ABCDEFGHJKLMNPQRSTUVWXYZabcdefghijkmnopqrstuvwxyz23456789-_.");
    QString output;
    if (!run(QStringLiteral("useradd"),
             {QStringLiteral("--no-create-home"), QStringLiteral("--shell"),
              QStringLiteral("/usr/sbin/nologin"), name},
             {}, &output)) {
        *error = QStringLiteral("useradd %1 failed: %2").arg(name, output);
        return false;
    }
    m_name = name; // removed from here on, whatever follows
    // chpasswd takes one "name:password" line ended by a newline on standard input.
    if (!run(QStringLiteral("chpasswd"), {}, (name + QLatin1Char(':') + password + '\n').toUtf8(),
             &output)) {
        *error = QStringLiteral("chpasswd for %1 failed: %2").arg(name, output);
        return false;
    }
    // Set only after chpasswd succeeds, so password() stays empty when create fails.
    m_password = password;
    return true;
}
