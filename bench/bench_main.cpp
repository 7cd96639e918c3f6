// rawcast-bench: every way of sending the same bytes to one printer, compared on one private
// CUPS (tools/privatecups) with one raw queue to one loopback sink that drains as fast as it
// can. The senders are the table in senders.h; the sets of files are
//   (a) one file of 512 MiB, and
//   (b) 200 files of 256 KiB in one job.
// Every figure is the time from the sender's start (for the window: from the key press that
// starts its job) until the sink holds the last byte, as median and min-max over interleaved
// runs, and as a ratio to the floor (a minimal libcups sender). Peak memory is taken for the
// sending process alone, for a 1 MiB file and a 4 GiB sparse one. The goals are printed as met
// or not met.
//
//   rawcast-bench [--quick] [--runs N] [--only TEXT]... [--no-big-memory] [--verify] [--keep DIR]
//                 [--program PATH]

#include "fail.h"
#include "runner.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <cups/cups.h>
#include <map>
#include <sys/utsname.h>
#include <unistd.h>

namespace {

// The goals.
constexpr double kHeadlessToFloor = 1.10; // `rawcast -p` at 10 KB and above
// Block size in KB from which the headless goal applies: printGoals keeps only senders with
// blockKb of 10 or more, so a 4 KB sender is not judged.
constexpr int kHeadlessGoalFromKb = 10;
// The most that the window's job median may be over the job median of the headless sender with the
// same set and block size.
constexpr double kWindowToHeadless = 1.10;
constexpr double kDirectToLimit = 1.20; // `rawcast -pt` to a direct socket printer
// Direct senders with blocks under 64 KB are listed in the table but not judged against the limit.
constexpr int kDirectGoalFromKb = 64;
// Integer division makes this 1953 KB, the most that one headless sender's two peaks may differ
// by.
constexpr long kMemorySlackKb = 2000000 / 1024; // 2 MB

// The defaults are the full run. --quick overwrites runs and sizes together, so options are
// applied in order: "--runs 9 --quick" ends with 3 runs, while "--quick --runs 9" keeps 9.
struct Options
{
    bool quick = false;
    int runs = 7;
    qint64 oneFileMiB = 512;
    int manyCount = 200;
    qint64 manyKiB = 256;
    // Shifted left by 20 into bytes in main, so the default of 4096 gives a sparse file of 4 GiB.
    qint64 sparseMiB = 4096;
    bool bigMemory = true;
    QStringList only; // parts of senders' names
    bool verify = false;
    QString keep;
    QString program; // another build of the program, to compare with
};

// The vector is taken by value so that sorting leaves the caller's order alone. With 4 values it
// averages the second and third; with 3 it takes the second. medianOf and jobMedian never call it
// with an empty vector.
double median(std::vector<double> values)
{
    std::sort(values.begin(), values.end());
    const std::size_t n = values.size();
    return n % 2 ? values[n / 2] : (values[n / 2 - 1] + values[n / 2]) / 2;
}

// The first three space-separated fields of /proc/loadavg are the 1, 5 and 15 minute averages. The
// result is "?" when the file cannot be opened.
QString loadAverage()
{
    QFile file(QStringLiteral("/proc/loadavg"));
    if (!file.open(QIODevice::ReadOnly))
        return QStringLiteral("?");
    const QList<QByteArray> fields = file.readAll().split(' ');
    return QString::fromLatin1(fields.mid(0, 3).join(' '));
}

// The text after the colon of the first "model name" line. Where cpuinfo has no such line, the
// fallback text is printed in the header.
QString cpuModel()
{
    QFile info(QStringLiteral("/proc/cpuinfo"));
    if (info.open(QIODevice::ReadOnly)) {
        for (const QByteArray& line : info.readAll().split('\n')) {
            if (line.startsWith("model name"))
                return QString::fromLatin1(line.mid(line.indexOf(':') + 1).trimmed());
        }
    }
    return QStringLiteral("unknown CPU");
}

// One sender on one set of files, with its samples.
struct Row
{
    const Sender* sender;
    // Either kOneFile or kManyFiles, which is also the key into the map of file sets.
    unsigned set;
    // One sample per run, appended by runAll in the interleaved order.
    std::vector<Sample> samples;

    // The sink time is the figure judged in the table and in most of the goals.
    double sinkMedian() const { return medianOf(&Sample::sink); }

    // Of the samples that have the figure; -1 when none has.
    double medianOf(double Sample::*field) const
    {
        // The pointer to member lets one routine serve sink, jobAt, exit, cpu and xCpu. A negative
        // value means that figure was not taken in that sample.
        std::vector<double> values;
        for (const Sample& sample : samples)
            if (sample.*field >= 0)
                values.push_back(sample.*field);
        return values.empty() ? -1 : ::median(values);
    }

    // From the moment CUPS had the job until the last byte: the sender's start-up left out.
    double jobMedian() const
    {
        // Only samples with a jobAt count. For example, a sink time of 5.0 with jobAt 1.2
        // contributes 3.8.
        std::vector<double> values;
        for (const Sample& sample : samples)
            if (sample.jobAt >= 0)
                values.push_back(sample.sink - sample.jobAt);
        return values.empty() ? -1 : ::median(values);
    }
};

Options parseOptions(int argc, char** argv)
{
    // Every option is applied in the order it appears.
    Options o;
    for (int i = 1; i < argc; ++i) {
        const QByteArray arg = argv[i];
        // Takes the following word as the value and moves i past it, so the loop does not read it
        // as an option. When there is no following word, it calls Fail.
        auto next = [&]() -> QByteArray {
            if (i + 1 >= argc)
                Fail(QStringLiteral("%1 needs a value").arg(QString::fromLatin1(arg)));
            return argv[++i];
        };
        if (arg == "--quick") {
            o.quick = true;
            o.runs = 3;
            o.oneFileMiB = 32;
            o.manyKiB = 16;
            o.sparseMiB = 256;
        } else if (arg == "--runs") {
            // toInt gives 0 for a non-number, and max raises that, or any negative count, to one
            // run.
            o.runs = std::max(1, next().toInt());
        } else if (arg == "--only") {
            // The option can be repeated, and each one adds a part. main keeps a sender whose name
            // contains any part, ignoring case.
            o.only << QString::fromLocal8Bit(next());
        } else if (arg == "--no-big-memory") {
            o.bigMemory = false;
        } else if (arg == "--verify") {
            o.verify = true;
        } else if (arg == "--keep") {
            o.keep = QString::fromLocal8Bit(next());
        } else if (arg == "--program") {
            o.program = QFile::decodeName(next());
        } else {
            // Any other word, including "-h", prints the usage and exits with 2 before any file is
            // made.
            std::fprintf(stderr,
                         "usage: rawcast-bench [--quick] [--runs N] [--only TEXT]... "
                         "[--no-big-memory] [--verify] [--keep DIR] [--program PATH]\n"
                         "  --quick          small files and 3 runs, for development\n"
                         "  --only TEXT      only the senders whose name contains TEXT (or another "
                         "--only's)\n"
                         "  --no-big-memory  no peak memory for the large sparse file\n"
                         "  --verify         compare the SHA-256 of every job that arrives\n"
                         "  --keep DIR       make the files in DIR and leave them there\n"
                         "  --program PATH   this rawcast in place of the one built here\n");
            std::exit(2);
        }
    }
    return o;
}

// front() needs at least one sample. runAll gives each row one sample per run, and runs is at
// least 1.
QString range(const Row& row)
{
    double low = row.samples.front().sink, high = low;
    for (const Sample& sample : row.samples) {
        low = std::min(low, sample.sink);
        high = std::max(high, sample.sink);
    }
    return QStringLiteral("%1 - %2").arg(low, 0, 'f', 2).arg(high, 0, 'f', 2);
}

QString figure(double value)
{
    // The -1 that medianOf returns for "no figure" becomes a dash in the table.
    return value < 0 ? QStringLiteral("-") : QString::number(value, 'f', 2);
}

void printSet(const FileSet& set, const std::vector<Row>& rows)
{
    // If several rows have kFloor, the last one is used. With none, the "x floor" column shows
    // dashes.
    const Row* floor = nullptr;
    for (const Row& row : rows)
        if (row.sender->roles & kFloor)
            floor = &row;
    // MB/s below is total bytes / 10^6 / median seconds. For example, 536870912 bytes in 2.00 s
    // shows 268.4.
    std::printf("\n%s: %lld bytes\n", qPrintable(set.title), static_cast<long long>(set.total));
    std::printf("%-28s %8s %15s %8s %8s %8s %8s %8s %9s\n", "sender", "sink, s", "min - max",
                "MB/s", "x floor", "job at", "ended", "CPU, s", "X CPU, s");
    for (const Row& row : rows) {
        const double time = row.sinkMedian();
        std::printf("%-28s %8.2f %15s %8.1f %8s %8s %8s %8s %9s\n", row.sender->name, time,
                    qPrintable(range(row)), double(set.total) / 1e6 / time,
                    qPrintable(figure(floor ? time / floor->sinkMedian() : -1)),
                    qPrintable(figure(row.medianOf(&Sample::jobAt))),
                    qPrintable(figure(row.medianOf(&Sample::exit))),
                    qPrintable(figure(row.medianOf(&Sample::cpu))),
                    qPrintable(figure(row.medianOf(&Sample::xCpu))));
    }
}

// Returns the first row the predicate accepts, or null. The auto parameter lets it take any
// lambda.
const Row* findRow(const std::vector<Row>& rows, auto predicate)
{
    for (const Row& row : rows)
        if (predicate(row))
            return &row;
    return nullptr;
}

// One goal: its figures, and whether each was within it.
struct Goal
{
    // met starts true and add combines each verdict into it with AND, so a single figure outside
    // the goal fails the whole goal. With no figures, print says "not measured" rather than "met".
    explicit Goal(QString goal) : text(std::move(goal)) {}

    QString text;
    QStringList figures;
    bool met = true;

    void add(const QString& figure, bool within)
    {
        figures << figure;
        met = met && within;
    }
    void print() const
    {
        std::printf("  %s\n      %s: %s\n", qPrintable(text),
                    figures.isEmpty() ? "-" : qPrintable(figures.join(QStringLiteral(", "))),
                    figures.isEmpty() ? "not measured"
                    : met             ? "met"
                                      : "NOT met");
    }
};

struct Results
{
    std::vector<Row> rows;
    // bigPeak holds only the senders that were run on the sparse file. smallPeak holds every
    // sender chosen.
    std::map<const Sender*, long> smallPeak, bigPeak;
    QString loadBefore, loadAfter;
};

Results runAll(Runner& runner, const Options& options, const std::vector<const Sender*>& senders,
               const std::map<unsigned, FileSet>& sets, const FileSet& small, const FileSet& sparse)
{
    Results results;
    // The load averages before and after the runs go into the header, to show whether the machine
    // was busy.
    results.loadBefore = loadAverage();
    // Warm-up (every program read once from the disk, cupsd past its first job), which is also
    // the peak memory for a small file.
    for (const Sender* sender : senders)
        results.smallPeak[sender] = runner.measure(*sender, small).peakKb;

    // Interleaved: each run in another order, so that no sender always follows the same one.
    for (const Sender* sender : senders)
        for (unsigned set : {kOneFile, kManyFiles})
            if (sender->sets & set)
                results.rows.push_back({sender, set, {}});
    // Each run starts r/runs of the way through the rows. With 10 rows and 7 runs, run 3 starts at
    // row 3*10/7 = 4. Odd runs are also reversed.
    for (int r = 0; r < options.runs; ++r) {
        std::vector<Row*> order;
        for (Row& row : results.rows)
            order.push_back(&row);
        std::rotate(order.begin(), order.begin() + (std::size_t(r) * order.size() / options.runs),
                    order.end());
        if (r % 2)
            std::reverse(order.begin(), order.end());
        for (Row* row : order) {
            const Sample sample = runner.measure(*row->sender, sets.at(row->set));
            row->samples.push_back(sample);
            std::printf("  run %d/%d  %s  %-28s %7.2f s\n", r + 1, options.runs,
                        row->set == kOneFile ? "(a)" : "(b)", row->sender->name, sample.sink);
            // Flushed so that each progress line shows up while the next job is still running.
            std::fflush(stdout);
        }
    }
    for (const Sender* sender : senders) {
        // Only senders with the kBigMemory role are run on the sparse file, and none are when
        // --no-big-memory was given.
        if (!options.bigMemory || !(sender->roles & kBigMemory))
            continue;
        results.bigPeak[sender] = runner.measure(*sender, sparse).peakKb;
        std::printf("  %lld MiB sparse  %-28s %ld KB\n", static_cast<long long>(options.sparseMiB),
                    sender->name, results.bigPeak[sender]);
        std::fflush(stdout);
    }
    results.loadAfter = loadAverage();
    return results;
}

// Called after the runs, because it prints the load averages taken in runAll.
void printHeader(const Options& options, const Results& results)
{
    utsname machine{};
    uname(&machine);
    char date[32];
    const std::time_t now = std::time(nullptr);
    std::strftime(date, sizeof date, "%Y-%m-%d %H:%M", std::localtime(&now));
    std::printf("\nRawcast benchmark%s, %s, %s, %ld cores, %s %s, CUPS %d.%d.%d\n",
                options.quick ? " (quick: small files, not for the goals)" : "", date,
                qPrintable(cpuModel()), sysconf(_SC_NPROCESSORS_ONLN), machine.sysname,
                machine.release, CUPS_VERSION_MAJOR, CUPS_VERSION_MINOR, CUPS_VERSION_PATCH);
    std::printf("load average %s before, %s after; %d interleaved runs%s\n",
                qPrintable(results.loadBefore), qPrintable(results.loadAfter), options.runs,
                options.verify ? ", SHA-256 verified" : "");
    std::printf("sink, s: from the start (the window: from the key press that starts the job) "
                "until the sink held the last byte, median of the runs, their min - max beside "
                "it. MB/s: 10^6 bytes per second of that median. x floor: that median over the "
                "floor's. job at, ended: seconds from the same start until CUPS had the job, and "
                "until the sender had ended. CPU, s: of the sending process over its whole life. "
                "X CPU, s: of the X server from the key press until the last byte.\n");
}

void printMemory(const Options& options, const std::vector<const Sender*>& senders,
                 const Results& results)
{
    std::printf("\nPeak memory of the sending process alone (KB = 1024 bytes)\n");
    std::printf("%-28s %12s %18s\n", "sender", "1 MiB file",
                qPrintable(QStringLiteral("%1 MiB sparse").arg(options.sparseMiB)));
    for (const Sender* sender : senders) {
        const auto big = results.bigPeak.find(sender);
        const QString bigText =
            big == results.bigPeak.end() ? QStringLiteral("-") : QString::number(big->second);
        std::printf("%-28s %12ld %18s\n", sender->name, results.smallPeak.at(sender),
                    qPrintable(bigText));
    }
}

void printGoals(const Options& options, const Results& results)
{
    const std::vector<Row>& rows = results.rows;
    std::printf("\nGoals\n");

    Goal headless{QStringLiteral("rawcast -p within %1x of the floor at %2 KB and above, (a)")
                      .arg(kHeadlessToFloor, 0, 'f', 2)
                      .arg(kHeadlessGoalFromKb)};
    // Only the floor's row for set (a) is used as the yardstick.
    const Row* floor =
        findRow(rows, [](const Row& r) { return r.set == kOneFile && (r.sender->roles & kFloor); });
    for (const Row& row : rows) {
        if (floor && (row.sender->roles & kHeadless) &&
            row.sender->blockKb >= kHeadlessGoalFromKb) {
            // For example, a median of 2.20 s against a floor of 2.00 s gives 1.10, which is just
            // within the goal.
            const double ratio = row.sinkMedian() / floor->sinkMedian();
            headless.add(QStringLiteral("%1 KB %2").arg(row.sender->blockKb).arg(ratio, 0, 'f', 2),
                         ratio <= kHeadlessToFloor);
        }
    }
    headless.print();

    // The window is timed from its key press, -p from its start: the goal compares the jobs,
    // each from the moment CUPS had it until its last byte.
    Goal window{QStringLiteral("the window's job within %1x of rawcast -p's at the same block "
                               "size, (a)")
                    .arg(kWindowToHeadless, 0, 'f', 2)};
    for (const Row& row : rows) {
        if (row.sender->launch != Launch::Window)
            continue;
        // The first headless row with the same set and block size is the one compared with.
        const Row* p = findRow(rows, [&row](const Row& r) {
            return (r.sender->roles & kHeadless) && r.set == row.set &&
                   r.sender->blockKb == row.sender->blockKb;
        });
        // Skipped when there is no such row or either side has no jobAt figure, which can leave
        // the goal "not measured".
        if (!p || row.jobMedian() < 0 || p->jobMedian() < 0)
            continue;
        // For example, 3.0 s against 2.8 s gives 1.07, within 1.10. The ratio of the sink medians
        // is shown beside it but not judged.
        const double jobs = row.jobMedian() / p->jobMedian();
        window.add(QStringLiteral("%1 KB %2 (%3 as timed)")
                       .arg(row.sender->blockKb)
                       .arg(jobs, 0, 'f', 2)
                       .arg(row.sinkMedian() / p->sinkMedian(), 0, 'f', 2),
                   jobs <= kWindowToHeadless);
    }
    window.print();

    Goal memory{
        QStringLiteral("peak memory of rawcast -p the same (within 2 MB) for 1 MiB and %1 MiB")
            .arg(options.sparseMiB)};
    // Iterates over bigPeak, so with --no-big-memory no sender enters and the goal is reported as
    // not measured.
    for (const auto& [sender, big] : results.bigPeak) {
        if (sender->roles & kHeadless) {
            // For example, 4200 KB against 3000 KB differs by 1200, within the 1953 KB allowed.
            const long small = results.smallPeak.at(sender);
            memory.add(QStringLiteral("%1: %2 KB against %3 KB")
                           .arg(QString::fromUtf8(sender->name))
                           .arg(big)
                           .arg(small),
                       std::labs(big - small) <= kMemorySlackKb);
        }
    }
    memory.print();

    Goal direct{QStringLiteral("rawcast -pt to a direct socket printer within %1x of the limit "
                               "(sendfile to the same sink) at %2 KB and above, (a)")
                    .arg(kDirectToLimit, 0, 'f', 2)
                    .arg(kDirectGoalFromKb)};
    // The limit row is taken from set (a), as the floor is.
    const Row* limit =
        findRow(rows, [](const Row& r) { return r.set == kOneFile && (r.sender->roles & kLimit); });
    for (const Row& row : rows) {
        if (limit && (row.sender->roles & kDirect) && row.sender->blockKb >= kDirectGoalFromKb) {
            const double ratio = row.sinkMedian() / limit->sinkMedian();
            direct.add(QStringLiteral("%1 KB %2").arg(row.sender->blockKb).arg(ratio, 0, 'f', 2),
                       ratio <= kDirectToLimit);
        }
    }
    direct.print();
}

} // namespace

int main(int argc, char** argv)
{
    const Options options = parseOptions(argc, argv);
    // --program replaces only the rawcast under test. The three helper programs always come from
    // this build.
    const Programs programs{
        options.program.isEmpty() ? QFile::decodeName(RAWCAST_PROGRAM) : options.program,
        QFile::decodeName(RAWCAST_BENCH_SEND), QFile::decodeName(RAWCAST_BENCH_BASELINE),
        QFile::decodeName(RAWCAST_BENCH_LAUNCH)};
    std::vector<const Sender*> senders;
    bool window = false;
    for (const Sender& sender : Senders()) {
        const QString name = QString::fromUtf8(sender.name);
        // With no --only every sender is kept. Otherwise a sender is kept when its name contains
        // any of the parts.
        if (options.only.isEmpty() ||
            std::any_of(options.only.begin(), options.only.end(), [&name](const QString& part) {
                return name.contains(part, Qt::CaseInsensitive);
            })) {
            senders.push_back(&sender);
            // Records whether any chosen sender needs the window, and is passed to runner.start.
            window = window || sender.launch == Launch::Window;
        }
    }
    if (senders.empty())
        Fail(QStringLiteral("no sender's name contains %1").arg(options.only.join(" or ")));

    // The temporary folder is removed when temp goes out of scope at the end of main. With --keep
    // it goes unused, and the files stay in DIR.
    QTemporaryDir temp(QDir::tempPath() + QStringLiteral("/rawcast-bench-XXXXXX"));
    const QString work = options.keep.isEmpty() ? temp.path() : options.keep;
    std::printf("Making the files in %s ...\n", qPrintable(work));
    std::fflush(stdout);
    std::map<unsigned, FileSet> sets;
    // The shifts turn sizes into bytes: 512 MiB << 20 is 536870912, and 256 KiB << 10 is 262144.
    sets[kOneFile] = MakeFiles(work + QStringLiteral("/one"),
                               QStringLiteral("(a) one file of %1 MiB").arg(options.oneFileMiB), 1,
                               options.oneFileMiB << 20, options.verify);
    sets[kManyFiles] = MakeFiles(work + QStringLiteral("/many"),
                                 QStringLiteral("(b) %1 files of %2 KiB in one job")
                                     .arg(options.manyCount)
                                     .arg(options.manyKiB),
                                 options.manyCount, options.manyKiB << 10, options.verify);
    // The 1 MiB file keeps its size even with --quick, so the small peak stays comparable.
    const FileSet small = MakeFiles(work + QStringLiteral("/small"), QStringLiteral("1 MiB"), 1,
                                    1 << 20, options.verify);
    const FileSet sparse =
        MakeSparse(work + QStringLiteral("/sparse.bin"), options.sparseMiB << 20, options.verify);

    Runner runner(options.verify, programs, work);
    runner.start(window);
    const Results results = runAll(runner, options, senders, sets, small, sparse);

    printHeader(options, results);
    // Rows are grouped by set, (a) then (b), in the order runAll created them. A set with no rows
    // prints nothing.
    for (unsigned set : {kOneFile, kManyFiles}) {
        std::vector<Row> of;
        for (const Row& row : results.rows)
            if (row.set == set)
                of.push_back(row);
        if (!of.empty())
            printSet(sets[set], of);
    }
    printMemory(options, senders, results);
    printGoals(options, results);
    // The exit status is 0 even when a goal is not met. The verdicts appear only in the printed
    // text.
    return 0;
}
