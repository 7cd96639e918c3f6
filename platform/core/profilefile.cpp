#include "platform/core/profilefile.h"

#include "platform/core/descriptor.h"

#include <QRandomGenerator>
#include <cerrno>
#include <fcntl.h>
#include <optional>
#include <sys/mman.h>
#include <sys/stat.h>
#include <unistd.h>
#include <utility>

namespace {

constexpr std::size_t kHugePage = std::size_t(2) << 20;
constexpr int kMaxLinks = 40; // as the kernel's own limit

QByteArray folderOf(const QByteArray& path)
{
    const qsizetype slash = path.lastIndexOf('/');
    if (slash < 0)
        return QByteArrayLiteral(".");
    return slash == 0 ? QByteArrayLiteral("/") : path.left(slash);
}

// The path that a chain of symbolic links finally names, whether or not it exists;
// nothing for a loop or an unreadable link.
std::optional<QByteArray> finalTarget(QByteArray path)
{
    for (int hop = 0; hop <= kMaxLinks; ++hop) {
        struct stat st
        {};
        if (::lstat(path.constData(), &st) != 0 || !S_ISLNK(st.st_mode))
            return path;
        QByteArray link(qsizetype(st.st_size > 0 ? st.st_size : 255) + 1, '\0');
        const ssize_t n = ::readlink(path.constData(), link.data(), std::size_t(link.size()));
        if (n < 0 || n >= link.size())
            return std::nullopt;
        link.truncate(n);
        path = link.startsWith('/') ? link : folderOf(path) + '/' + link;
    }
    return std::nullopt;
}

bool writeAll(int fd, QByteArrayView bytes)
{
    const char* data = bytes.data();
    qsizetype left = bytes.size();
    while (left > 0) {
        const ssize_t n = ::write(fd, data, std::size_t(left));
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0)
            return false;
        data += n;
        left -= n;
    }
    return true;
}

// A new file beside target, under a name nobody else uses; mode 0666 less the umask.
Descriptor createBeside(const QByteArray& target, QByteArray& name)
{
    for (int attempt = 0; attempt < 100; ++attempt) {
        name = target + '.' + QByteArray::number(QRandomGenerator::global()->generate(), 36);
        const int fd =
            ::open(name.constData(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC | O_NOFOLLOW, 0666);
        if (fd >= 0 || errno != EEXIST)
            return Descriptor(fd);
    }
    return Descriptor(-1);
}

} // namespace

CProfileFile::~CProfileFile()
{
    if (m_data)
        ::munmap(m_data, m_capacity);
}

// Memory for a whole file comes straight from the kernel, in huge pages where it offers
// them: a file of 100 MB is then read without tens of thousands of page faults.
bool CProfileFile::reserve(std::size_t size)
{
    if (size <= m_capacity)
        return true;
    const std::size_t capacity = (size + kHugePage - 1) / kHugePage * kHugePage;
    void* data = m_data ? ::mremap(m_data, m_capacity, capacity, MREMAP_MAYMOVE)
                        : ::mmap(nullptr, capacity, PROT_READ | PROT_WRITE,
                                 MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
    if (data == MAP_FAILED)
        return false;
    ::madvise(data, capacity, MADV_HUGEPAGE); // only advice: without it, small pages
    m_data = static_cast<char*>(data);
    m_capacity = capacity;
    return true;
}

CProfileFile::State CProfileFile::Read(const QByteArray& path)
{
    m_size = 0;
    if (path.isEmpty())
        return State::Missing;
    struct stat st
    {};
    // Looked at before it is opened: opening a device may do something of its own.
    if (::stat(path.constData(), &st) != 0)
        return (errno == ENOENT || errno == ENOTDIR) ? State::Missing : State::Unusable;
    if (!S_ISREG(st.st_mode))
        return State::Unusable;
    // O_NONBLOCK: should a FIFO have taken its place meanwhile, the open does not wait.
    const Descriptor fd(::open(path.constData(), O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC));
    if (fd.get() < 0)
        return errno == ENOENT ? State::Missing : State::Unusable;
    if (::fstat(fd.get(), &st) != 0 || !S_ISREG(st.st_mode))
        return State::Unusable;

    // One byte more than its size, so that a file that has grown is noticed and read on.
    std::size_t want = std::size_t(st.st_size) + 1;
    for (;;) {
        if (!reserve(want))
            return State::Unusable;
        const ssize_t n = ::read(fd.get(), m_data + m_size, m_capacity - m_size);
        if (n < 0 && errno == EINTR)
            continue;
        if (n < 0) {
            m_size = 0;
            return State::Unusable;
        }
        if (n == 0)
            return State::Regular;
        m_size += std::size_t(n);
        if (m_size == m_capacity)
            want = m_capacity * 2;
    }
}

bool CProfileFile::Write(const QByteArray& path, const std::vector<QByteArrayView>& pieces)
{
    const std::optional<QByteArray> target = path.isEmpty() ? std::nullopt : finalTarget(path);
    if (!target)
        return false;
    struct stat st
    {};
    const bool exists = ::lstat(target->constData(), &st) == 0;
    if (exists ? !S_ISREG(st.st_mode) : errno != ENOENT)
        return false; // never replaced: a FIFO, a device, a folder

    QByteArray name;
    Descriptor fd = createBeside(*target, name);
    if (fd.get() < 0)
        return false;
    bool written = true;
    if (exists) {
        // The file keeps its mode, and its owner where this process may give it.
        written = ::fchmod(fd.get(), st.st_mode & 07777) == 0;
        [[maybe_unused]] const int owned = ::fchown(fd.get(), st.st_uid, st.st_gid);
    }
    for (const QByteArrayView piece : pieces)
        written = written && writeAll(fd.get(), piece);
    written = written && ::fdatasync(fd.get()) == 0;
    written = ::close(fd.release()) == 0 && written;
    written = written && ::rename(name.constData(), target->constData()) == 0;
    if (!written)
        ::unlink(name.constData());
    return written;
}
