#include "platform/core/openpath.h"

#include "platform/core/bytetext.h"

#include <QDir>
#include <QFileInfo>
#include <cerrno>
#include <cstdlib>
#include <memory>
#include <optional>
#include <sys/stat.h>
#include <unistd.h>

namespace {

struct FileId
{
    dev_t device;
    ino_t inode;
};

std::optional<FileId> fileId(const QString& path)
{
    struct stat st
    {};
    if (path.isEmpty() || ::stat(AfxBytesFromText(path).constData(), &st) != 0)
        return std::nullopt;
    return FileId{st.st_dev, st.st_ino};
}

QString absoluteIn(const QString& currentDir, const QString& path)
{
    return path.startsWith(QLatin1Char('/')) ? path : currentDir + QLatin1Char('/') + path;
}

bool namesSomething(const QString& absolute)
{
    struct stat st
    {};
    return ::lstat(AfxBytesFromText(absolute).constData(), &st) == 0;
}

// The kernel's answer for a path that exists: links followed, ".." taken after the link
// as the system does, where a textual clean-up could name another file.
std::optional<QString> canonicalPath(const QString& absolute)
{
    const std::unique_ptr<char, decltype(&std::free)> resolved(
        ::realpath(AfxBytesFromText(absolute).constData(), nullptr), &std::free);
    if (!resolved)
        return std::nullopt;
    return AfxTextFromBytes(resolved.get());
}

} // namespace

QString PrepareOpenPath(const QString& text, const QString& currentDir)
{
    QString path = text;
    // A double quote is an ordinary character of a name here: a text that names an
    // existing file as it stands is taken whole, and only otherwise do the quotes of a
    // Windows command line go.
    if (path.isEmpty() || !namesSomething(absoluteIn(currentDir, path))) {
        if (path.startsWith(QLatin1Char('"')))
            path.remove(0, 1);
        const qsizetype quote = path.lastIndexOf(QLatin1Char('"'));
        if (quote >= 0)
            path.truncate(quote);
    }
    if (path.isEmpty())
        return QString();
    const QString absolute = absoluteIn(currentDir, path);
    return canonicalPath(absolute).value_or(QDir::cleanPath(absolute));
}

QString AfxFindReadablePath(const QString& path)
{
    if (path.isEmpty() || namesSomething(path))
        return path;
    const QString bytes = AfxTextFromReadable(path);
    return bytes != path && namesSomething(bytes) ? bytes : path;
}

bool IsSameDocumentPath(const QString& a, const QString& b)
{
    if (a.isEmpty() || b.isEmpty())
        return false;
    const auto idA = fileId(a);
    const auto idB = fileId(b);
    if (idA && idB)
        return idA->device == idB->device && idA->inode == idB->inode;
    return QDir::cleanPath(a) == QDir::cleanPath(b);
}

QString AfxGetFileTitle(const QString& path)
{
    return AfxReadableText(QFileInfo(path).fileName());
}

QString AfxGetCurrentDirectory()
{
    for (std::size_t size = 4096; size <= (std::size_t(1) << 20); size *= 2) {
        QByteArray buffer(qsizetype(size), '\0');
        if (::getcwd(buffer.data(), size))
            return AfxTextFromBytes(buffer.constData());
        if (errno != ERANGE)
            break;
    }
    return QDir::currentPath();
}
