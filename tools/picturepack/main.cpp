// Packs the stored frame pictures for the program to carry: the bitmap
// files of every picture number, in the order the restoring pass visits
// them, as a small index, their heads and one LZ4 block of rows each.
// Run by the build on whatever is committed in the picture directory; a file
// that is not a stored picture of its number's size stops the build, so each
// block unpacks to exactly its picture's place in memory.

#include "frametables.h"
#include "outputfile.h"
#include "picturename.h"
#include "picturepack.h"

#include <QCoreApplication>
#include <QFile>
#include <cstdio>
#include <lz4hc.h>
#include <stdexcept>

namespace {
int fail(const QString &message)
{
    std::fprintf(stderr, "picturepack: %s\n", qPrintable(message));
    return 1;
}

// One LZ4 block of data, packed as tightly as LZ4 goes: packing is done once
// by the build, unpacking at every start. Empty on failure.
QByteArray compress(const QByteArray &data)
{
    QByteArray block(LZ4_compressBound(int(data.size())), Qt::Uninitialized);
    const int packed = LZ4_compress_HC(data.constData(), block.data(), int(data.size()), int(block.size()),
                                       LZ4HC_CLEVEL_MAX);
    block.truncate(packed);
    return block;
}
} // namespace

int main(int argc, char *argv[])
{
    QCoreApplication app(argc, argv);
    const QStringList args = app.arguments();
    if (args.size() != 3) {
        std::fprintf(stderr, "usage: picturepack PICTURE_DIRECTORY OUTPUT\n");
        return 2;
    }

    QByteArray heads, blocks;
    std::vector<PicturePack::Entry> entries;
    for (int i = 0; i < FrameTables::PictureCount; ++i) {
        const qint32 p = FrameTables::pictureNoAt(i);
        QFile file(QStringLiteral("%1/%2.bmp").arg(args.at(1), FrameTables::pictureName(p)));
        if (!file.open(QIODevice::ReadOnly))
            return fail(QStringLiteral("cannot read %1").arg(file.fileName()));
        const QByteArray bytes = file.readAll();
        const auto parts = PicturePack::split(bytes, FrameTables::PictureWidth, FrameTables::pictureHeight(p));
        if (!parts)
            return fail(QStringLiteral("%1 is not a stored picture of %2 x %3")
                            .arg(file.fileName())
                            .arg(FrameTables::PictureWidth)
                            .arg(FrameTables::pictureHeight(p)));
        const QByteArray block = compress(parts->rows);
        if (block.isEmpty())
            return fail(QStringLiteral("LZ4 could not compress %1").arg(file.fileName()));
        entries.push_back({p, quint32(bytes.size()), quint32(block.size())});
        heads += parts->head;
        blocks += block;
    }

    try {
        writeOutputFile(args.at(2), PicturePack::assemble(entries, heads, blocks));
    } catch (const std::runtime_error &e) {
        return fail(QString::fromStdString(e.what()));
    }
    return 0;
}
