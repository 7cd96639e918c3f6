// rawcast-bench-baseline: the two yardsticks of the benchmark, with nothing of the program.
//
//   rawcast-bench-baseline floor QUEUE FILE...   the least a CUPS client can do: one job, one
//       raw document of all the files, written in 64 KB blocks (cupsCreateJob,
//       cupsStartDocument, cupsWriteRequestData, cupsFinishDocument) to the server that
//       CUPS_SERVER names;
//   rawcast-bench-baseline limit PORT FILE...    the same bytes straight to 127.0.0.1:PORT
//       with sendfile, one connection: what the sink can take, with no CUPS at all.
//
// Exit status 0 when every byte was handed over.

#include <cups/cups.h>

#include <arpa/inet.h>
#include <cerrno>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <netinet/in.h>
#include <string>
#include <sys/sendfile.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>

namespace {

constexpr std::size_t kBlock = 64 * 1024;

// An open file descriptor, closed on every path.
class Fd
{
public:
    explicit Fd(int fd) : m_fd(fd) {}
    ~Fd()
    {
        if (m_fd >= 0)
            ::close(m_fd);
    }
    Fd(const Fd&) = delete;
    Fd& operator=(const Fd&) = delete;
    int get() const { return m_fd; }

private:
    int m_fd;
};

bool fail(const char* what, const std::string& detail)
{
    std::fprintf(stderr, "rawcast-bench-baseline: %s: %s\n", what, detail.c_str());
    return false;
}

bool sendThroughCups(const char* queue, const std::vector<const char*>& files)
{
    const int job = cupsCreateJob(CUPS_HTTP_DEFAULT, queue, "floor", 0, nullptr);
    if (job == 0)
        return fail("cupsCreateJob", cupsLastErrorString());
    if (cupsStartDocument(CUPS_HTTP_DEFAULT, queue, job, "floor", CUPS_FORMAT_RAW, 1) !=
        HTTP_STATUS_CONTINUE)
        return fail("cupsStartDocument", cupsLastErrorString());
    std::vector<char> buffer(kBlock);
    bool ok = true;
    for (const char* name : files) {
        const Fd in(::open(name, O_RDONLY | O_CLOEXEC));
        if (in.get() < 0) {
            ok = fail(name, std::strerror(errno));
            break;
        }
        ssize_t n;
        while ((n = ::read(in.get(), buffer.data(), buffer.size())) > 0) {
            if (cupsWriteRequestData(CUPS_HTTP_DEFAULT, buffer.data(), std::size_t(n)) !=
                HTTP_STATUS_CONTINUE) {
                ok = fail("cupsWriteRequestData", cupsLastErrorString());
                break;
            }
        }
        if (n < 0)
            ok = fail(name, std::strerror(errno));
        if (!ok)
            break;
    }
    if (cupsFinishDocument(CUPS_HTTP_DEFAULT, queue) > IPP_STATUS_OK_CONFLICTING)
        return fail("cupsFinishDocument", cupsLastErrorString());
    return ok;
}

bool sendToSocket(const char* port, const std::vector<const char*>& files)
{
    const Fd out(::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0));
    sockaddr_in address = {};
    address.sin_family = AF_INET;
    address.sin_port = htons(std::uint16_t(std::strtoul(port, nullptr, 10)));
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    if (out.get() < 0 ||
        ::connect(out.get(), reinterpret_cast<const sockaddr*>(&address), sizeof address) < 0)
        return fail("connect", std::strerror(errno));
    for (const char* name : files) {
        const Fd in(::open(name, O_RDONLY | O_CLOEXEC));
        struct stat info = {};
        if (in.get() < 0 || ::fstat(in.get(), &info) < 0)
            return fail(name, std::strerror(errno));
        for (off_t offset = 0; offset < info.st_size;) {
            if (::sendfile(out.get(), in.get(), &offset, std::size_t(info.st_size - offset)) <= 0)
                return fail("sendfile", std::strerror(errno));
        }
    }
    return true;
}

} // namespace

int main(int argc, char** argv)
{
    if (argc < 4 || (std::strcmp(argv[1], "floor") != 0 && std::strcmp(argv[1], "limit") != 0)) {
        std::fprintf(stderr, "usage: rawcast-bench-baseline floor QUEUE FILE...\n"
                             "       rawcast-bench-baseline limit PORT FILE...\n");
        return 2;
    }
    const std::vector<const char*> files(argv + 3, argv + argc);
    const bool ok = std::strcmp(argv[1], "floor") == 0 ? sendThroughCups(argv[2], files)
                                                       : sendToSocket(argv[2], files);
    return ok ? 0 : 1;
}
