#pragma once

#include <QByteArray>
#include <sys/types.h>

// Advisory locks as another program takes them: a child process of its own.
enum class LockKind
{
    FlockExclusive,
    FlockShared,
    FcntlWrite,
    FcntlRead,
};

const char* LockName(LockKind kind);

// A second process that holds a lock of the kind on the whole file, from construction
// until destruction. IsHeld() is false when it could not take the lock.
class LockHolder
{
public:
    LockHolder(const QByteArray& path, LockKind kind);
    ~LockHolder();
    LockHolder(const LockHolder&) = delete;
    LockHolder& operator=(const LockHolder&) = delete;

    bool IsHeld() const { return m_held; }

private:
    pid_t m_pid = -1;
    int m_release = -1; // closed to let the child go
    bool m_held = false;
};

// Whether a second process gets a lock of the kind on the file at once, without waiting.
bool AnotherProcessCanLock(const QByteArray& path, LockKind kind);
