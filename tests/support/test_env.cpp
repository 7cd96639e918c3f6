/*
 * Helpers that hold test state for one scope. MessageBoxRecorder swaps in a handler that records
 * boxes and restores the previous one on destruction. TempFiles writes generated or given bytes
 * into a temporary folder and stops the test run on any write error. ByteNamedFile creates and
 * unlinks a file through raw path bytes, so a name that is not valid text is never converted.
 * TestNameOf reduces a description to a name GoogleTest accepts.
 */
#include "support/test_env.h"

#include "platform/core/bytetext.h"

#include <QFile>
#include <cctype>
#include <fcntl.h>
#include <unistd.h>

MessageBoxRecorder::MessageBoxRecorder()
{
    // The handler captures this, so it must be put back before the recorder goes away, which the
    // destructor does.
    m_previous =
        AfxSetMessageBoxHandler([this](const QString& caption, const QString& text, UINT type) {
            boxes.push_back({caption, text, type});
            return answer;
        });
}

MessageBoxRecorder::~MessageBoxRecorder()
{
    AfxSetMessageBoxHandler(std::move(m_previous));
}

TempFiles::TempFiles() = default;

QString TempFiles::path(const QString& name) const
{
    return m_dir.filePath(name);
}

QByteArray TempFiles::pattern(qint64 size, char seed)
{
    QByteArray bytes(size, Qt::Uninitialized);
    for (qint64 i = 0; i < size; ++i)
        bytes[i] = static_cast<char>(seed + (i * 7 + i / 251) % 97);
    return bytes;
}

QString TempFiles::write(const QString& name, qint64 size, char seed)
{
    return write(name, pattern(size, seed));
}

QString TempFiles::write(const QString& name, const QByteArray& bytes)
{
    const QString file = path(name);
    QFile out(file);
    if (!out.open(QIODevice::WriteOnly) || out.write(bytes) != bytes.size())
        qFatal("cannot write %s", qPrintable(file));
    return file;
}

ByteNamedFile::ByteNamedFile(const QString& folder, const QByteArray& name,
                             const QByteArray& contents)
    : m_bytes(QFile::encodeName(folder) + '/' + name)
{
    const int fd = ::open(m_bytes.constData(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
    if (fd < 0 ||
        ::write(fd, contents.constData(), std::size_t(contents.size())) != contents.size())
        qFatal("cannot write %s", m_bytes.toPercentEncoding("/").constData());
    ::close(fd);
}

ByteNamedFile::~ByteNamedFile()
{
    ::unlink(m_bytes.constData());
}

QString ByteNamedFile::path() const
{
    return AfxTextFromBytes(m_bytes);
}

std::string TestNameOf(const char* what)
{
    std::string name;
    for (const char* p = what; *p; ++p) {
        // The cast keeps chars above 127 from reaching isalnum as negative values; "out of labels"
        // becomes "outoflabels".
        if (std::isalnum(static_cast<unsigned char>(*p)))
            name += *p;
    }
    return name;
}
