#pragma once

#include "platform/core/msgbox.h"
#include "platform/core/spooler.h"

#include <QByteArray>
#include <QString>
#include <QTemporaryDir>
#include <string>
#include <vector>

// Records every message box and answers it with OK, for the length of a scope.
class MessageBoxRecorder
{
public:
    struct Box
    {
        QString caption;
        QString text;
        UINT type;
    };

    MessageBoxRecorder();
    ~MessageBoxRecorder();
    MessageBoxRecorder(const MessageBoxRecorder&) = delete;
    MessageBoxRecorder& operator=(const MessageBoxRecorder&) = delete;

    std::vector<Box> boxes;
    int answer = 1; // IDOK

private:
    MessageBoxHandler m_previous;
};

// Installs a spooler for the length of a scope.
class ScopedSpooler
{
public:
    explicit ScopedSpooler(CSpooler& spooler) : m_previous(AfxSetSpooler(&spooler)) {}
    ~ScopedSpooler() { AfxSetSpooler(m_previous); }

private:
    CSpooler* m_previous;
};

// A file whose name is bytes that need not be UTF-8, created in a folder and removed
// again at the end of its scope (QTemporaryDir cannot remove such a name).
class ByteNamedFile
{
public:
    ByteNamedFile(const QString& folder, const QByteArray& name, const QByteArray& contents = {});
    ~ByteNamedFile();
    ByteNamedFile(const ByteNamedFile&) = delete;
    ByteNamedFile& operator=(const ByteNamedFile&) = delete;

    QByteArray bytes() const { return m_bytes; } // the full path's bytes
    QString path() const;                        // the same in the byte mapping

private:
    QByteArray m_bytes;
};

// A temporary folder that files are written into.
class TempFiles
{
public:
    TempFiles();
    QString path(const QString& name) const;
    // Writes size bytes of a pattern that differs per file, and returns the path.
    QString write(const QString& name, qint64 size, char seed = 'a');
    QString write(const QString& name, const QByteArray& bytes);
    static QByteArray pattern(qint64 size, char seed);

private:
    QTemporaryDir m_dir;
};

// A parameterised test's name from its case's description: the letters and digits of it.
std::string TestNameOf(const char* what);
