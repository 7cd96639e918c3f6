/*
 * Builds the benchmark's input files and, when verifying, one SHA-256 over all their bytes back to
 * back, in the order a sender sends them. MakeFiles writes each file through writeFile, which
 * copies one shared 1 MiB random block per MiB and stamps its first eight bytes with the file's
 * seed and the MiB's index. MakeSparse only sets a file's size, then hashes that many zero bytes
 * in 1 MiB steps. Both return a FileSet whose total is the byte count the sink must receive.
 */
#include "filesets.h"

#include "fail.h"
#include "sha256.h"

#include <QDir>
#include <QFile>

#include <algorithm>
#include <cstring>
#include <random>

namespace {

// Writes one file of a pattern that differs per file and per MiB.
void writeFile(const QString& path, qint64 size, quint32 seed, Sha256* hash)
{
    QFile out(path);
    if (!out.open(QIODevice::WriteOnly))
        Fail(QStringLiteral("cannot write %1").arg(path));
    // Built once per process from a fixed seed, so every run writes the same bytes; later only the
    // first eight bytes change.
    static QByteArray chunk = [] {
        QByteArray bytes(1 << 20, Qt::Uninitialized);
        std::mt19937 random(12345);
        for (auto& b : bytes)
            b = char(random());
        return bytes;
    }();
    for (qint64 done = 0, index = 0; done < size; ++index) {
        // Seed in the high half, index in the low half: file seed 2, third MiB (index 2) stamps
        // 0x0000000200000002 in native byte order.
        const quint64 stamp = (quint64(seed) << 32) | quint64(index);
        std::memcpy(chunk.data(), &stamp, sizeof stamp);
        // The last chunk is cut short: a 2.5 MiB file writes 1 MiB, 1 MiB, then 0.5 MiB.
        const qint64 n = std::min<qint64>(chunk.size(), size - done);
        if (out.write(chunk.constData(), n) != n)
            Fail(QStringLiteral("cannot write %1").arg(path));
        // One Sha256 is shared across every file of a set, so the hash runs on in write order.
        if (hash)
            hash->add(QByteArrayView(chunk.constData(), n));
        done += n;
    }
}

} // namespace

FileSet MakeFiles(const QString& dir, const QString& title, int count, qint64 size, bool verify)
{
    QDir().mkpath(dir);
    FileSet set;
    set.title = title;
    Sha256 hash;
    for (int i = 0; i < count; ++i) {
        const QString path =
            QDir(dir).filePath(QStringLiteral("f%1.bin").arg(i, 3, 10, QLatin1Char('0')));
        // Seeds start at 1: f000.bin gets seed 1.
        writeFile(path, size, quint32(i + 1), verify ? &hash : nullptr);
        set.paths << path;
        set.total += size;
    }
    if (verify)
        set.sha256 = hash.result();
    return set;
}

FileSet MakeSparse(const QString& path, qint64 size, bool verify)
{
    QFile out(path);
    if (!out.open(QIODevice::WriteOnly) || !out.resize(size))
        Fail(QStringLiteral("cannot make %1").arg(path));
    FileSet set;
    set.title = QStringLiteral("sparse");
    set.paths = {path};
    set.total = size;
    if (verify) {
        Sha256 hash;
        const QByteArray zeros(1 << 20, '\0');
        // The same 1 MiB steps as the writer, the last one short.
        for (qint64 done = 0; done < size; done += zeros.size())
            hash.add(
                QByteArrayView(zeros.constData(), std::min<qint64>(zeros.size(), size - done)));
        set.sha256 = hash.result();
    }
    return set;
}
