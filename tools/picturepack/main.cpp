// Packs the stored frame pictures for the program to carry: the bitmap
// files of every picture number, in the order the restoring pass visits
// them, unchanged, into one zstd frame behind a small index.
// Run by the build; the input is whatever is committed in the picture
// directory, so a damaged file is packed as it is and caught by the program.

#include "frametables.h"
#include "picturepack.h"

#include <QCoreApplication>
#include <QFile>
#include <QSaveFile>
#include <cstdio>
#include <zstd.h>

namespace {
// Slow to pack, fast to unpack; the window reaches back past one whole
// picture to the one before it, which is nearly the same, and is small
// enough for the unpacking to stay in the cache.
constexpr int Level = 19;
constexpr int WindowLog = 19;

int fail(const QString &message)
{
    std::fprintf(stderr, "picturepack: %s\n", qPrintable(message));
    return 1;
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

    QByteArray files;
    std::vector<PicturePack::Entry> entries;
    for (int i = 0; i < FrameTables::PictureCount; ++i) {
        const qint32 p = FrameTables::pictureNoAt(i);
        QFile file(QStringLiteral("%1/Image%2.bmp").arg(args.at(1)).arg(p, 2, 10, QLatin1Char('0')));
        if (!file.open(QIODevice::ReadOnly))
            return fail(QStringLiteral("cannot read %1").arg(file.fileName()));
        const QByteArray bytes = file.readAll();
        entries.push_back({p, quint32(bytes.size())});
        files += bytes;
    }

    ZSTD_CCtx *cctx = ZSTD_createCCtx();
    ZSTD_CCtx_setParameter(cctx, ZSTD_c_compressionLevel, Level);
    ZSTD_CCtx_setParameter(cctx, ZSTD_c_windowLog, WindowLog);
    QByteArray frame(qsizetype(ZSTD_compressBound(size_t(files.size()))), '\0');
    const size_t packed = ZSTD_compress2(cctx, frame.data(), size_t(frame.size()), files.constData(), size_t(files.size()));
    ZSTD_freeCCtx(cctx);
    if (ZSTD_isError(packed))
        return fail(QString::fromLatin1(ZSTD_getErrorName(packed)));
    frame.truncate(qsizetype(packed));

    QSaveFile out(args.at(2));
    const QByteArray index = PicturePack::writeIndex(entries);
    if (!out.open(QIODevice::WriteOnly) || out.write(index) != index.size() || out.write(frame) != frame.size()
        || !out.commit())
        return fail(QStringLiteral("cannot write %1").arg(args.at(2)));
    return 0;
}
