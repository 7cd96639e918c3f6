#pragma once

#include "filesets.h"
#include "private_cups.h"
#include "senders.h"
#include "xserver.h"

#include <QElapsedTimer>
#include <QProcess>
#include <QProcessEnvironment>

// What one run of one sender cost. Times in seconds from the sender's start (the window's:
// from the key press that starts its job); -1 where a figure does not apply.
struct Sample
{
    double sink = 0;   // until the sink held the last byte
    double jobAt = -1; // until CUPS had the job, when seen before the sender ended
    double exit = -1;  // until the sender had ended; none for the window
    double cpu = 0;    // of the sending process over its whole life
    double xCpu = -1;  // of the X server from the key press until the last byte; window only
    long peakKb = 0;   // peak resident set of the sending process alone
};

// The programs the senders' words name.
struct Programs
{
    QString rawcast, engine, baseline, launcher;
};

// Runs senders one at a time against one private CUPS with one raw queue to one loopback
// sink, and, for the window, one private X server.
class Runner
{
public:
    Runner(bool verify, const Programs& programs, const QString& workDir);

    void start(bool window);
    // One job of the sender with the set; every byte checked to have arrived, once.
    Sample measure(const Sender& sender, const FileSet& set);

private:
    QStringList expand(const Sender& sender, const FileSet& set) const;
    QProcessEnvironment environment(const Sender& sender) const;
    void waitForSink(QProcess& process, const QElapsedTimer& timer, const FileSet& set,
                     Sample& sample);
    int activeJobs() const;
    // Presses Output in the program's window; the X server's CPU time just before.
    double pressOutput(QProcess& process, const FileSet& set, QElapsedTimer& timer, Sample& sample);
    void readReport(const QString& path, Sample& sample) const;
    void checkJob(const Sender& sender, const FileSet& set);
    QString senderErrors() const;

    bool m_verify;
    Programs m_programs;
    QString m_work;
    PrivateCups m_cups;
    LoopbackSink* m_sink = nullptr;
    XServer m_x;
};
