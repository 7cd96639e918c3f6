#pragma once

// Every way the benchmark sends the same bytes to the one printer: one entry each.

#include <QStringList>

#include <vector>

// The sets of files a sender takes.
enum FileSetBit : unsigned
{
    kOneFile = 1,   // one large file
    kManyFiles = 2, // many small files in one job
};

enum class Launch
{
    Program, // timed from its start until the sink holds the last byte
    Window,  // the program's window on the benchmark's X server, driven by key events:
             // timed from the key press that starts the job
};

enum SenderRole : unsigned
{
    kFloor = 1,     // the least a CUPS client can do: the yardstick of every ratio
    kBigMemory = 2, // peak memory also taken for the large sparse file
    kHeadless = 4,  // `rawcast -p`: what the window's goal compares with
    kLimit = 8,     // the same bytes straight into the sink: what a direct printer compares with
    kDirect = 16,   // `rawcast -pt` to a direct socket printer
};

// Words of a command line, replaced before the start:
//   {rawcast}   the program                {engine}  the output engine alone (bench_send)
//   {baseline}  the floor and limit sender {queue}   the CUPS queue    {port}  the sink's port
//               (the same sink is the direct printer of `-pt ... direct socket://`)
//   {block}     the block size in KB       {file}    the set's one file
//   {files}     every file of the set, each a word of its own
struct Sender
{
    const char* name;
    unsigned sets;
    Launch launch;
    int blockKb; // written into the program's profile; 0 where the sender has none
    QStringList words;
    unsigned roles = 0;
};

inline const std::vector<Sender>& Senders()
{
    using L = Launch;
    const unsigned both = kOneFile | kManyFiles;
    const QStringList rawcastP = {"{rawcast}", "-p", "{file}"};
    const QStringList window = {"{rawcast}", "{file}"};
    const QStringList direct = {"{rawcast}", "-pt",    "{file}",
                                "bench",     "direct", "socket://127.0.0.1:{port}"};
    const QStringList engine = {"{engine}", "{queue}", "{block}", "{files}"};
    const QStringList catLp = {"sh", "-c", "cat -- \"$@\" | lp -o raw -d \"$0\" >/dev/null",
                               "{queue}", "{files}"};
    const QStringList lp = {"lp", "-o", "raw", "-d", "{queue}", "{files}"};
    const QStringList floor = {"{baseline}", "floor", "{queue}", "{files}"};
    const QStringList limit = {"{baseline}", "limit", "{port}", "{files}"};
    // clang-format off
    static const std::vector<Sender> table = {
        {"rawcast -p, 1 KB",            kOneFile,   L::Program, 1,    rawcastP, kHeadless},
        {"rawcast -p, 10 KB",           kOneFile,   L::Program, 10,   rawcastP, kHeadless},
        {"rawcast -p, 64 KB",           kOneFile,   L::Program, 64,   rawcastP, kHeadless | kBigMemory},
        {"rawcast -p, 1024 KB",         kOneFile,   L::Program, 1024, rawcastP, kHeadless},
        {"engine alone, 1 KB",          kManyFiles, L::Program, 1,    engine},
        {"engine alone, 10 KB",         kManyFiles, L::Program, 10,   engine},
        {"engine alone, 64 KB",         kManyFiles, L::Program, 64,   engine},
        {"engine alone, 1024 KB",       kManyFiles, L::Program, 1024, engine},
        {"rawcast -pt direct, 64 KB",   kOneFile,   L::Program, 64,   direct, kDirect},
        {"rawcast -pt direct, 1024 KB", kOneFile,   L::Program, 1024, direct, kDirect},
        {"window, 1 KB",                kOneFile,   L::Window,  1,    window},
        {"window, 64 KB",               kOneFile,   L::Window,  64,   window},
        {"cat FILES | lp -o raw",       both,       L::Program, 0,    catLp},
        {"lp -o raw FILES",             both,       L::Program, 0,    lp, kBigMemory},
        {"floor: libcups, 64 KB",       both,       L::Program, 0,    floor, kFloor | kBigMemory},
        {"limit: sendfile to the sink", both,       L::Program, 0,    limit, kLimit},
    };
    // clang-format on
    return table;
}
