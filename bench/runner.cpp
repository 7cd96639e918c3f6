/*
 * Measures one sender per call of measure, against a private CUPS server that start brings up with
 * one raw queue, made the default, whose loopback sink counts and optionally hashes what arrives,
 * plus an X server only for window runs. measure clears the sink, starts the sender under the
 * launcher with its words expanded and its environment set, then waits for every byte, timing job
 * creation, exit and delivery on one timer. A window sender is started by key events and ended
 * with SIGTERM. Afterwards the launcher's memory and CPU report is read and the sink must show one
 * connection of exactly the set's bytes; any failure ends the program through Fail.
 */
#include "runner.h"

#include "fail.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QThread>

#include <algorithm>
#include <cups/cups.h>

namespace {
const QString kQueue = QStringLiteral("rawcast-bench");
} // namespace

Runner::Runner(bool verify, const Programs& programs, const QString& workDir)
    : m_verify(verify), m_programs(programs), m_work(workDir)
{}

void Runner::start(bool window)
{
    QString error;
    m_cups.setLogLevel(QStringLiteral("warn"));
    if (!m_cups.start(&error))
        Fail(error);
    m_sink = m_cups.addRawQueue(kQueue, &error);
    if (!m_sink)
        Fail(error);
    if (!m_cups.setDefault(kQueue))
        Fail(QStringLiteral("cannot make %1 the default").arg(kQueue));
    m_sink->setKeepLimit(0);
    m_sink->setHashing(m_verify);
    if (window && !m_x.start(m_work, &error))
        Fail(error);
}

Sample Runner::measure(const Sender& sender, const FileSet& set)
{
    // Emptying the sink first lets checkJob expect exactly one connection, this run's.
    m_sink->clear();
    const QString report = m_work + QStringLiteral("/launch.report");
    // A report left by an earlier run must not pass for this one; readReport fails when none
    // appears.
    QFile::remove(report);
    QProcess process;
    process.setProgram(m_programs.launcher);
    // The launcher takes the report path first, then the sender's own command line.
    process.setArguments(QStringList{report} + expand(sender, set));
    process.setProcessEnvironment(environment(sender));
    process.setStandardOutputFile(m_work + QStringLiteral("/sender.out"));
    process.setStandardErrorFile(m_work + QStringLiteral("/sender.err"));

    Sample sample;
    QElapsedTimer timer;
    timer.start();
    process.start();
    if (!process.waitForStarted(10000))
        Fail(QStringLiteral("cannot start %1").arg(sender.name));
    // pressOutput restarts the timer at the key press, so the window's times count from there.
    if (sender.launch == Launch::Window) {
        const double xBefore = pressOutput(process, set, timer, sample);
        waitForSink(process, timer, set, sample);
        sample.xCpu = m_x.cpuSeconds() - xBefore;
        // The window program must still run after delivery; one that ended by itself is a failure.
        if (sample.exit >= 0)
            Fail(QStringLiteral("%1 ended by itself").arg(sender.name));
        process.terminate(); // the launcher passes SIGTERM on; the program ends politely
        if (!process.waitForFinished(60000))
            Fail(QStringLiteral("%1 did not end").arg(sender.name));
    } else {
        waitForSink(process, timer, set, sample);
        // Every byte arrived before the sender ended: wait up to ten minutes for its end and time
        // it.
        if (sample.exit < 0) {
            if (!process.waitForFinished(600000))
                Fail(QStringLiteral("%1 did not end").arg(sender.name));
            sample.exit = double(timer.nsecsElapsed()) / 1e9;
        }
    }
    // Both branches reach here with the process ended; a window program must also exit with code 0
    // after SIGTERM.
    if (process.exitStatus() != QProcess::NormalExit || process.exitCode() != 0)
        Fail(QStringLiteral("%1 ended with %2: %3")
                 .arg(sender.name)
                 .arg(process.exitCode())
                 .arg(senderErrors()));
    readReport(report, sample);
    checkJob(sender, set);
    return sample;
}

QStringList Runner::expand(const Sender& sender, const FileSet& set) const
{
    QStringList words;
    for (const QString& word : sender.words) {
        if (word == QLatin1String("{files}")) {
            words << set.paths;
            continue;
        }
        QString w = word;
        w.replace(QLatin1String("{rawcast}"), m_programs.rawcast)
            .replace(QLatin1String("{engine}"), m_programs.engine)
            .replace(QLatin1String("{baseline}"), m_programs.baseline)
            .replace(QLatin1String("{queue}"), kQueue)
            .replace(QLatin1String("{port}"), QString::number(m_sink->port()))
            .replace(QLatin1String("{block}"), QString::number(sender.blockKb))
            .replace(QLatin1String("{file}"), set.paths.value(0));
        words << w;
    }
    return words;
}

// The program's own profile holds the block size; the printer is the server's default.
QProcessEnvironment Runner::environment(const Sender& sender) const
{
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    if (sender.blockKb > 0) {
        // One directory per block size, e.g. config-64 holding a profile with BlockSize=64.
        const QString config = m_work + QStringLiteral("/config-%1").arg(sender.blockKb);
        QDir().mkpath(config);
        // Named as the program names it: after its executable.
        QFile profile(config + QLatin1Char('/') + QFileInfo(m_programs.rawcast).fileName() +
                      QStringLiteral(".INI"));
        if (!profile.open(QIODevice::WriteOnly | QIODevice::Truncate) ||
            profile.write(
                QStringLiteral("[Default]\nBlockSize=%1\n").arg(sender.blockKb).toLatin1()) < 0)
            Fail(QStringLiteral("cannot write %1").arg(profile.fileName()));
        // Pointing XDG_CONFIG_HOME there makes the program read that profile.
        env.insert(QStringLiteral("XDG_CONFIG_HOME"), config);
    }
    if (sender.launch == Launch::Window) {
        env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("xcb"));
        env.insert(QStringLiteral("DISPLAY"), m_x.display());
    } else {
        env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
    }
    return env;
}

// The sender's exit and the sink's byte count, watched in turn a few milliseconds each.
void Runner::waitForSink(QProcess& process, const QElapsedTimer& timer, const FileSet& set,
                         Sample& sample)
{
    bool delivered = false;
    while (!delivered) {
        // Taken once, and only while the sender still runs; a job first seen after its exit leaves
        // -1.
        if (sample.jobAt < 0 && sample.exit < 0 && activeJobs() > 0)
            sample.jobAt = double(timer.nsecsElapsed()) / 1e9;
        // A 2 ms look at the exit; a failure before the sink has every byte stops the benchmark at
        // once.
        if (sample.exit < 0 && process.waitForFinished(2)) {
            sample.exit = double(timer.nsecsElapsed()) / 1e9;
            if (process.exitStatus() != QProcess::NormalExit || process.exitCode() != 0)
                Fail(QStringLiteral("the sender ended with %1 before the sink had every "
                                    "byte: %2")
                         .arg(process.exitCode())
                         .arg(senderErrors()));
        }
        // Only 3 ms on the sink while the sender runs, so its exit is timed closely; after it, 1 s
        // steps. The 30-minute limit counts from the timer's start.
        if (m_sink->waitForBytes(set.total, sample.exit < 0 ? 3 : 1000)) {
            sample.sink = double(timer.nsecsElapsed()) / 1e9;
            delivered = true;
        } else if (timer.elapsed() > 1800000) {
            Fail(QStringLiteral("the sink received %1 of %2 bytes in 30 minutes\n%3")
                     .arg(m_sink->bytesReceived())
                     .arg(set.total)
                     .arg(m_cups.errorLog().right(4000)));
        }
    }
}

// Jobs of the queue not yet ended: a cheap question while a job runs.
int Runner::activeJobs() const
{
    cups_job_t* jobs = nullptr;
    // Only the count is needed, so the list is freed at once; an error count below zero reads as
    // no jobs.
    const int count = cupsGetJobs2(CUPS_HTTP_DEFAULT, &jobs, kQueue.toUtf8().constData(), 0,
                                   CUPS_WHICHJOBS_ACTIVE);
    cupsFreeJobs(count, jobs);
    return std::max(count, 0);
}

// The focus starts on the list: four Tabs reach Output, space presses it.
double Runner::pressOutput(QProcess& process, const FileSet& set, QElapsedTimer& timer,
                           Sample& sample)
{
    // One program at a time on this server: its main window is the one so named.
    const QString window = m_x.waitForWindow(QStringLiteral(" - Rawcast$"), 30000);
    if (window.isEmpty() || process.state() == QProcess::NotRunning)
        Fail(QStringLiteral("the window did not show: %1").arg(senderErrors()));
    m_x.xdotool({QStringLiteral("windowfocus"), QStringLiteral("--sync"), window});
    QThread::msleep(300);
    m_x.xdotool({QStringLiteral("key"), QStringLiteral("Tab"), QStringLiteral("Tab"),
                 QStringLiteral("Tab"), QStringLiteral("Tab")});
    QThread::msleep(200);
    // Read before the timer restarts and the key goes, so xCpu covers the X server from the press
    // on.
    const double xCpu = m_x.cpuSeconds();
    timer.start();
    m_x.xdotool({QStringLiteral("key"), QStringLiteral("space")});
    // The job's first call creates the CUPS job: a lost key shows as none. A small job may
    // have ended before it is seen.
    while (activeJobs() == 0 && m_sink->bytesReceived() < set.total) {
        if (timer.elapsed() > 5000)
            Fail(QStringLiteral("the window started no job"));
        QThread::msleep(1);
    }
    // Seconds from the press until either was seen.
    sample.jobAt = double(timer.nsecsElapsed()) / 1e9;
    return xCpu;
}

void Runner::readReport(const QString& path, Sample& sample) const
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        Fail(QStringLiteral("the launcher wrote no report"));
    // Expects space-separated fields like "peak_kb=12345 cpu_s=0.42"; others are ignored, and a
    // missing field leaves its default of 0.
    for (const QByteArray& field : file.readAll().trimmed().split(' ')) {
        if (field.startsWith("peak_kb="))
            sample.peakKb = field.mid(8).toLong();
        else if (field.startsWith("cpu_s="))
            sample.cpu = field.mid(6).toDouble();
    }
}

void Runner::checkJob(const Sender& sender, const FileSet& set)
{
    // The connection must have closed before its size is final.
    if (!m_sink->waitForJobs(1, 60000))
        Fail(QStringLiteral("%1: the job's connection did not close").arg(sender.name));
    const auto jobs = m_sink->jobs();
    if (jobs.size() != 1 || jobs[0].size != set.total)
        Fail(QStringLiteral("%1: expected one connection of %2 bytes, got %3 (%4 bytes in all)")
                 .arg(sender.name)
                 .arg(set.total)
                 .arg(jobs.size())
                 .arg(m_sink->bytesReceived()));
    if (m_verify && jobs[0].sha256 != set.sha256)
        Fail(QStringLiteral("%1: the bytes that arrived differ from the files").arg(sender.name));
    // The next run starts only on an idle server, so its job counts stand alone.
    if (!m_cups.waitForIdle(60000))
        Fail(QStringLiteral("the server did not become idle"));
}

QString Runner::senderErrors() const
{
    QFile file(m_work + QStringLiteral("/sender.err"));
    // The last 2000 bytes of the sender's error output, or empty when it cannot be read.
    return file.open(QIODevice::ReadOnly) ? QString::fromLocal8Bit(file.readAll().right(2000))
                                          : QString();
}
