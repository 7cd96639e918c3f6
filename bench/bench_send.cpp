// rawcast-bench-send: the output engine alone, for the benchmark. Sends the given files to a
// CUPS queue as one job with COutputJob and the program's CUPS spooler, to the server that
// CUPS_SERVER names, with no window and no progress display. Exit status 0 when every file
// reached the spooler whole.
//
//   rawcast-bench-send QUEUE BLOCK_KB FILE...

#include "output/outputjob.h"
#include "output/pathlist.h"
#include "platform/core/globalmem.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>

int main(int argc, char** argv)
{
    if (argc < 4) {
        std::fprintf(stderr, "usage: rawcast-bench-send QUEUE BLOCK_KB FILE...\n");
        return 2;
    }
    const QByteArray queue = argv[1];
    const DWORD blockSize = DWORD(std::strtoul(argv[2], nullptr, 10));
    CPathList list;
    for (int i = 3; i < argc; ++i)
        list.m_paths << QString::fromLocal8Bit(argv[i]);

    // The printer selection: a device-mode record headed by the queue's name.
    HGLOBAL devMode = GlobalAlloc(GHND, std::size_t(queue.size()) + 2);
    {
        CGlobalLock lock(devMode);
        std::memcpy(lock.data(), queue.constData(), std::size_t(queue.size()));
    }
    PrinterQuery query = [devMode](PRINTDLG& pd) {
        pd.hDevMode = devMode;
        return true;
    };

    CNoProgress progress;
    COutputJob job(list, blockSize, query, progress);
    const OutputResult result = job.Run();
    GlobalFree(devMode);
    return result.SentWhole() ? 0 : 1;
}
