#pragma once

#include <QByteArray>
#include <QByteArrayView>
#include <cstddef>
#include <vector>

// The profile file on disk, named by its path's bytes. Only a regular file, or a
// symbolic link to one, is ever read or written: anything else in its place (a FIFO, a
// device, a socket, a folder) reads as unusable and is never opened for writing or
// replaced, and no open ever waits.
class CProfileFile
{
public:
    enum class State
    {
        Missing, // nothing there: reads give their defaults, a write creates the file
        Regular, // Text() holds the whole file
        Unusable // not a regular file, or unreadable: reads give defaults, writes fail
    };

    CProfileFile() = default;
    ~CProfileFile();
    CProfileFile(const CProfileFile&) = delete;
    CProfileFile& operator=(const CProfileFile&) = delete;

    // Reads the whole file into memory that stays for the next read.
    State Read(const QByteArray& path);
    QByteArrayView Text() const { return QByteArrayView(m_data, m_size); }

    // Replaces the file's text with the pieces: they go into a new file beside the file
    // that the path finally names (links followed, so a link stays a link), which then
    // takes its place. A failed or interrupted write leaves the old file whole.
    static bool Write(const QByteArray& path, const std::vector<QByteArrayView>& pieces);

private:
    bool reserve(std::size_t size);

    char* m_data = nullptr;
    std::size_t m_size = 0;
    std::size_t m_capacity = 0;
};
