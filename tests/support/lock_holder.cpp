/*
 * Takes advisory locks on a file from forked child processes, so the test process meets them as
 * another program's locks; fcntl locks never conflict within one process, so a second process is
 * needed. LockHolder forks a child that takes the lock, reports success over one pipe, then blocks
 * on a second pipe until the parent closes it. The destructor closes that pipe and reaps the
 * child, which drops the lock. AnotherProcessCanLock forks a child that only tries the lock and
 * exits, reporting through its exit status. Both go through takeLock, which never waits for a
 * lock.
 */
#include "support/lock_holder.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/wait.h>
#include <unistd.h>

namespace {

// In the child: only system calls from here on.
bool takeLock(const char* path, LockKind kind)
{
    // fcntl write locks need a descriptor open for writing and read locks one open for reading, so
    // the open mode follows the kind.
    const bool write = kind == LockKind::FlockExclusive || kind == LockKind::FcntlWrite;
    const int fd = ::open(path, write ? O_RDWR : O_RDONLY);
    if (fd < 0)
        return false;
    switch (kind) {
    case LockKind::FlockExclusive:
        return ::flock(fd, LOCK_EX | LOCK_NB) == 0;
    case LockKind::FlockShared:
        return ::flock(fd, LOCK_SH | LOCK_NB) == 0;
    case LockKind::FcntlWrite:
    case LockKind::FcntlRead: {
        // Value-initialised, so l_start and l_len are 0 and the lock covers the whole file.
        struct flock range
        {};
        range.l_type = write ? F_WRLCK : F_RDLCK;
        range.l_whence = SEEK_SET;
        return ::fcntl(fd, F_SETLK, &range) == 0; // a classic process-wide lock
    }
    }
    return false;
}

} // namespace

const char* LockName(LockKind kind)
{
    switch (kind) {
    case LockKind::FlockExclusive:
        return "flock LOCK_EX";
    case LockKind::FlockShared:
        return "flock LOCK_SH";
    case LockKind::FcntlWrite:
        return "fcntl F_WRLCK";
    case LockKind::FcntlRead:
        return "fcntl F_RDLCK";
    }
    return "";
}

LockHolder::LockHolder(const QByteArray& path, LockKind kind)
{
    int ready[2];
    int release[2];
    if (::pipe(ready) != 0)
        return;
    if (::pipe(release) != 0) {
        ::close(ready[0]);
        ::close(ready[1]);
        return;
    }
    m_pid = ::fork();
    if (m_pid == 0) {
        ::close(ready[0]);
        ::close(release[1]);
        // The descriptor stays open, so the lock lives until _exit; read returns 0 only once every
        // write end of release is closed.
        const char held = takeLock(path.constData(), kind) ? 1 : 0;
        [[maybe_unused]] const auto written = ::write(ready[1], &held, 1);
        char byte;
        while (::read(release[0], &byte, 1) > 0) {
        }
        ::_exit(0);
    }
    ::close(ready[1]);
    ::close(release[0]);
    m_release = release[1];
    char held = 0;
    m_held = m_pid > 0 && ::read(ready[0], &held, 1) == 1 && held == 1;
    ::close(ready[0]);
}

LockHolder::~LockHolder()
{
    // Closing first lets the child's read see end of file and exit; waiting before that would
    // block for good. Once waitpid returns, the lock is gone.
    if (m_release >= 0)
        ::close(m_release);
    if (m_pid > 0)
        ::waitpid(m_pid, nullptr, 0);
}

bool AnotherProcessCanLock(const QByteArray& path, LockKind kind)
{
    // A failed fork gives -1 and false; the child's exit code 0 means it got the lock, and
    // WIFEXITED rules out a child that ended by a signal.
    const pid_t pid = ::fork();
    if (pid == 0)
        ::_exit(takeLock(path.constData(), kind) ? 0 : 1);
    int status = 0;
    return pid > 0 && ::waitpid(pid, &status, 0) == pid && WIFEXITED(status) &&
           WEXITSTATUS(status) == 0;
}
