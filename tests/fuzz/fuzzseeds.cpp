// Writes the seeds of the two fuzz targets from the stored pictures and the
// pack built from them, with the project's own layout: beside each stored
// picture, cut short by the fuzzer's length limit, a valid one-row copy of
// it; beside the whole pack, which the limit cuts after its first blocks, a
// small pack that unpacks whole (the same heads, rows of one value each, so
// that every block packs into a few hundred bytes) and the pack cut right
// after its heads.
// Usage: fuzzseeds PICTURE_DIRECTORY PACK OUTDIR

#include "bmplayout.h"
#include "frametables.h"
#include "picturename.h"
#include "picturepack.h"

#include <QDir>
#include <QFile>
#include <cstdio>
#include <lz4.h>

namespace {
bool write(const QString &path, const QByteArray &bytes)
{
    QFile file(path);
    return file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size();
}

QByteArray readAll(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// The pack with the same index and heads, its pictures' rows each filled
// with one value.
QByteArray smallPack(const PicturePack::Contents &contents)
{
    std::vector<PicturePack::Entry> entries = contents.entries;
    QByteArray blocks;
    for (size_t i = 0; i < entries.size(); ++i) {
        const qsizetype stride = BmpLayout::rowStride(FrameTables::PictureWidth);
        const qsizetype rowsSize = qsizetype(entries[i].fileSize) - BmpLayout::PixelOffset;
        QByteArray rows(rowsSize, Qt::Uninitialized);
        for (qsizetype at = 0; at < rowsSize; ++at)
            rows[at] = char(at / stride);
        QByteArray block(LZ4_compressBound(int(rowsSize)), Qt::Uninitialized);
        block.truncate(LZ4_compress_default(rows.constData(), block.data(), int(rowsSize), int(block.size())));
        entries[i].blockSize = quint32(block.size());
        blocks += block;
    }
    const QByteArray heads(contents.heads, qsizetype(entries.size()) * BmpLayout::PixelOffset);
    return PicturePack::assemble(entries, heads, blocks);
}

int fail(const QString &message)
{
    std::fprintf(stderr, "fuzzseeds: %s\n", qPrintable(message));
    return 1;
}
} // namespace

int main(int argc, char *argv[])
{
    if (argc != 4) {
        std::fprintf(stderr, "usage: fuzzseeds PICTURE_DIRECTORY PACK OUTDIR\n");
        return 2;
    }
    const QString pictures = QString::fromLocal8Bit(argv[1]);
    const QDir out(QString::fromLocal8Bit(argv[3]));
    if (!out.mkpath(QStringLiteral("bmplayout")) || !out.mkpath(QStringLiteral("picturepack")))
        return fail(QStringLiteral("cannot make %1").arg(out.path()));

    for (int i = 0; i < FrameTables::PictureCount; ++i) {
        const QString name = FrameTables::pictureName(FrameTables::pictureNoAt(i));
        const QImage picture = BmpLayout::decode(readAll(QStringLiteral("%1/%2.bmp").arg(pictures, name)));
        if (picture.isNull())
            return fail(QStringLiteral("%1 is not a stored picture").arg(name));
        if (!write(out.filePath(QStringLiteral("bmplayout/%1-row.bmp").arg(name)),
                   BmpLayout::encode(picture.copy(0, 0, picture.width(), 1))))
            return fail(QStringLiteral("cannot write into %1").arg(out.path()));
    }

    const QByteArray pack = readAll(QString::fromLocal8Bit(argv[2]));
    const auto contents = PicturePack::read(pack.constData(), pack.size());
    if (!contents)
        return fail(QStringLiteral("%1 is not a pack").arg(QString::fromLocal8Bit(argv[2])));
    if (!write(out.filePath(QStringLiteral("picturepack/pictures.pack")), pack)
        || !write(out.filePath(QStringLiteral("picturepack/small.pack")), smallPack(*contents))
        || !write(out.filePath(QStringLiteral("picturepack/heads-only.pack")), pack.left(contents->blocks - pack.constData())))
        return fail(QStringLiteral("cannot write into %1").arg(out.path()));
    return 0;
}
