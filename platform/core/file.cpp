#include "platform/core/file.h"

#include "platform/core/bytetext.h"
#include "platform/core/descriptor.h"

#include <cerrno>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

bool isLockConflict(int error)
{
    return error == EWOULDBLOCK || error == EAGAIN || error == EACCES;
}

// Linux has no share modes: a program that writes a file and wants nobody to read it
// half-written takes an advisory write lock, with flock or fcntl. Our shared locks of
// both kinds fail while such a lock is held and, once taken, keep a cooperating writer
// waiting until the file is closed. A file system without locks is read all the same.
bool takeSharedLocks(int fd)
{
    if (::flock(fd, LOCK_SH | LOCK_NB) != 0 && isLockConflict(errno))
        return false;
    struct flock range
    {};
    range.l_type = F_RDLCK;
    range.l_whence = SEEK_SET; // the whole file
    return ::fcntl(fd, F_OFD_SETLK, &range) == 0 || !isLockConflict(errno);
}

} // namespace

CFile::~CFile()
{
    Abort();
}

bool CFile::Open(const QString& fileName, UINT, CFileException* pError)
{
    Abort();
    auto failAs = [&](int cause, int osError) {
        if (pError)
            *pError = CFileException(cause, osError, fileName);
        return false;
    };
    auto fail = [&](int osError) {
        return failAs(CFileException::OsErrorToException(osError), osError);
    };

    const QByteArray path = AfxBytesFromText(fileName);
    if (path.isEmpty())
        return fail(ENOENT);
    // O_NONBLOCK keeps a FIFO in the list from hanging the job; it has no effect on
    // the regular files that are let through.
    Descriptor fd(::open(path.constData(), O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC));
    if (fd.get() < 0)
        return fail(errno);
    struct stat st
    {};
    if (::fstat(fd.get(), &st) != 0)
        return fail(errno);
    if (S_ISDIR(st.st_mode))
        return fail(EISDIR);
    // No system error says "not a regular file": the cause alone does.
    if (!S_ISREG(st.st_mode))
        return failAs(CFileException::accessDenied, 0);
    // A file that another program is writing counts as one held open by it.
    if (!takeSharedLocks(fd.get()))
        return failAs(CFileException::sharingViolation, EWOULDBLOCK);
    m_hFile = fd.release();
    m_strFileName = fileName;
    return true;
}

std::uint64_t CFile::GetLength() const
{
    struct stat st
    {};
    if (::fstat(m_hFile, &st) != 0)
        CFileException::ThrowOsError(errno);
    return static_cast<std::uint64_t>(st.st_size);
}

std::size_t CFile::Read(void* buffer, std::size_t count)
{
    if (count == 0)
        return 0;
    for (;;) {
        const ssize_t n = ::read(m_hFile, buffer, count);
        if (n >= 0)
            return static_cast<std::size_t>(n);
        if (errno != EINTR)
            CFileException::ThrowOsError(errno);
    }
}

void CFile::Close()
{
    if (m_hFile < 0)
        return;
    const int fd = m_hFile;
    m_hFile = -1;
    m_strFileName.clear();
    if (::close(fd) != 0 && errno != EINTR)
        CFileException::ThrowOsError(errno);
}

void CFile::Abort() noexcept
{
    if (m_hFile >= 0) {
        ::close(m_hFile);
        m_hFile = -1;
    }
    m_strFileName.clear();
}
