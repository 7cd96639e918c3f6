#pragma once

#include <QByteArray>
#include <QStringList>

// The files one sender sends as one job.
struct FileSet
{
    QString title;
    QStringList paths;
    qint64 total = 0;
    QByteArray sha256; // of all files back to back, when verifying
};

// count files of size bytes each in dir, of a pattern that differs per file and per MiB.
FileSet MakeFiles(const QString& dir, const QString& title, int count, qint64 size, bool verify);
// One file of zeros that takes no room on the disk.
FileSet MakeSparse(const QString& path, qint64 size, bool verify);
