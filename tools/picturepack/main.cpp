// Packs the stored frame pictures for the program to carry: the bitmap
// files of every picture number, in the order the restoring pass visits
// them, as a small index, a frame of their heads and a frame of their rows.
// Run by the build on whatever is committed in the picture directory; a file
// that is not a stored picture of its number's size stops the build, so the
// rows frame always has the picture memory's layout.

#include "frametables.h"
#include "picturename.h"
#include "picturepack.h"

#include <QCoreApplication>
#include <QFile>
#include <QSaveFile>
#include <cstdio>
#include <zstd.h>

namespace {
// Slow to pack, fast to unpack; the window reaches back past one whole
// picture to the one before it, which is nearly the same.
constexpr int Level = 19;
constexpr int WindowLog = 19;

int fail(const QString &message)
{
    std::fprintf(stderr, "picturepack: %s\n", qPrintable(message));
    return 1;
}

// One zstd frame of data; empty on failure.
QByteArray compress(const QByteArray &data)
{
    ZSTD_CCtx *cctx = ZSTD_createCCtx();
    ZSTD_CCtx_setParameter(cctx, ZSTD_c_compressionLevel, Level);
    ZSTD_CCtx_setParameter(cctx, ZSTD_c_windowLog, WindowLog);
    QByteArray frame(qsizetype(ZSTD_compressBound(size_t(data.size()))), '\0');
    const size_t packed = ZSTD_compress2(cctx, frame.data(), size_t(frame.size()), data.constData(), size_t(data.size()));
    ZSTD_freeCCtx(cctx);
    if (ZSTD_isError(packed))
        return {};
    frame.truncate(qsizetype(packed));
    return frame;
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

    QByteArray heads, rows;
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
        entries.push_back({p, quint32(bytes.size())});
        heads += parts->head;
        rows += parts->rows;
    }

    const QByteArray headsFrame = compress(heads);
    const QByteArray rowsFrame = compress(rows);
    if (headsFrame.isEmpty() || rowsFrame.isEmpty())
        return fail(QStringLiteral("zstd could not compress the pictures"));

    QSaveFile out(args.at(2));
    const QByteArray pack = PicturePack::assemble(entries, headsFrame, rowsFrame);
    if (!out.open(QIODevice::WriteOnly) || out.write(pack) != pack.size() || !out.commit())
        return fail(QStringLiteral("cannot write %1").arg(args.at(2)));
    return 0;
}
