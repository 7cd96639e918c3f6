/*
 * Owns one file descriptor and closes it on destruction unless it is negative or was handed back
 * by release(); it cannot be copied.
 */
#pragma once

#include <unistd.h>
#include <utility>

// Closes a file descriptor on every path.
class Descriptor
{
public:
    explicit Descriptor(int fd) : m_fd(fd) {}
    ~Descriptor()
    {
        if (m_fd >= 0)
            ::close(m_fd);
    }
    Descriptor(const Descriptor&) = delete;
    Descriptor& operator=(const Descriptor&) = delete;
    int get() const { return m_fd; }
    int release() { return std::exchange(m_fd, -1); }

private:
    int m_fd;
};
