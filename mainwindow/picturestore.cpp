#include "picturestore.h"

#include "bmplayout.h"
#include "picturename.h"
#include "picturepack.h"

#include <QFile>
#include <QFileInfo>
#include <memory>
#include <stdexcept>
#include <zstd.h>

namespace {

constexpr int Stride = BmpLayout::rowStride(FrameTables::PictureWidth);

std::size_t pictureBytes(qint32 pictureNo)
{
    return std::size_t(Stride) * std::size_t(FrameTables::pictureHeight(pictureNo));
}

std::size_t allPictureBytes()
{
    std::size_t bytes = 0;
    for (int i = 0; i < FrameTables::PictureCount; ++i)
        bytes += pictureBytes(FrameTables::pictureNoAt(i));
    return bytes;
}

// What the error box says about a damaged picture.
QString faultText(BmpLayout::Fault fault, qint64 fileSize)
{
    using BmpLayout::Fault;
    switch (fault) {
    case Fault::None:
        return {};
    case Fault::TooShort:
        return QStringLiteral("Datei zu kurz (%1 Bytes)").arg(fileSize);
    case Fault::NotBmp:
        return QStringLiteral("keine BMP-Datei");
    case Fault::UnknownHeader:
        return QStringLiteral("unbekannter Bitmap-Kopf");
    case Fault::BitsPerPixel:
        return QStringLiteral("nicht 8 Bit je Pixel");
    case Fault::Compressed:
        return QStringLiteral("komprimierte Bitmap");
    case Fault::ColourCount:
        return QStringLiteral("nicht 256 Farben");
    case Fault::BadSize:
        return QStringLiteral("ungültige Größe");
    case Fault::PixelOffset:
        return QStringLiteral("Bilddaten an falscher Stelle");
    case Fault::OutOfMemory:
        return QStringLiteral("zu wenig Speicher");
    }
    return QStringLiteral("unbekannter Fehler");
}

// Where picture index i lies in the store's memory.
std::size_t pictureOffset(int index)
{
    std::size_t offset = 0;
    for (int i = 0; i < index; ++i)
        offset += pictureBytes(FrameTables::pictureNoAt(i));
    return offset;
}

std::runtime_error missing(const QString &name, const QString &where)
{
    return std::runtime_error(QStringLiteral("Bild %1 fehlt: %2").arg(name, where).toStdString());
}

std::runtime_error damaged(const QString &name, const QString &why)
{
    return std::runtime_error(QStringLiteral("Bild %1 ist beschädigt: %2").arg(name, why).toStdString());
}

struct FreeDCtx
{
    void operator()(ZSTD_DCtx *context) const { ZSTD_freeDCtx(context); }
};

// Unpacks the zstd frame into exactly `bytes` bytes at out, in one pass and
// with no copy in between. When that fails, unpacks it once more through a
// small buffer to find where it stops, and throws naming the picture whose
// bytes would have come there: pictureAt maps an offset to its index.
template<typename PictureAt>
void unpack(const char *frame, qsizetype size, uchar *out, std::size_t bytes, PictureAt pictureAt)
{
    const std::unique_ptr<ZSTD_DCtx, FreeDCtx> context(ZSTD_createDCtx());
    const size_t done = ZSTD_decompressDCtx(context.get(), out, bytes, frame, size_t(size));
    if (!ZSTD_isError(done) && done == bytes)
        return;

    const std::unique_ptr<ZSTD_DCtx, FreeDCtx> again(ZSTD_createDCtx());
    QByteArray scratch(qsizetype(ZSTD_DStreamOutSize()), Qt::Uninitialized);
    ZSTD_inBuffer in{frame, size_t(size), 0};
    std::size_t unpacked = 0;
    QString why;
    while (why.isEmpty()) {
        ZSTD_outBuffer chunk{scratch.data(), size_t(scratch.size()), 0};
        const size_t read = in.pos;
        const size_t result = ZSTD_decompressStream(again.get(), &chunk, &in);
        unpacked += chunk.pos;
        if (ZSTD_isError(result))
            why = QStringLiteral("nicht zu entpacken (%1)").arg(QLatin1String(ZSTD_getErrorName(result)));
        else if (result == 0)
            why = unpacked < bytes ? QStringLiteral("Paket zu kurz") : QStringLiteral("Paket zu lang");
        // Neither read nor written: the frame is cut short.
        else if (in.pos == read && chunk.pos == 0)
            why = QStringLiteral("Paket zu kurz");
    }
    const int index = pictureAt(std::min(unpacked, bytes - 1));
    throw damaged(FrameTables::pictureName(FrameTables::pictureNoAt(index)), why);
}

// Checks the head of one stored bitmap file; throws naming the picture.
void check(int index, const char *head, qsizetype headSize, qint64 fileSize)
{
    const qint32 p = FrameTables::pictureNoAt(index);
    BmpLayout::Fault fault;
    const QSize found = BmpLayout::readSize(head, headSize, fileSize, &fault);
    const QSize expected(FrameTables::PictureWidth, FrameTables::pictureHeight(p));
    QString why = faultText(fault, fileSize);
    if (found.isValid() && found != expected)
        why = QStringLiteral("Größe %1 x %2 statt %3 x %4")
                  .arg(found.width())
                  .arg(found.height())
                  .arg(expected.width())
                  .arg(expected.height());
    if (found != expected)
        throw damaged(FrameTables::pictureName(p), why);
}

} // namespace

PictureStore::PictureStore(const QString &source)
    : memory_(allPictureBytes())
{
    if (source.isEmpty())
        loadPack(QStringLiteral(":/pictures/pictures.pack"));
    else if (QFileInfo(source).isDir())
        loadDirectory(source);
    else
        loadPack(source);
}

void PictureStore::loadPack(const QString &path)
{
    // Read where it lies: the built-in pack is compressed already and kept
    // so in the program, where mapping it gives its address.
    QFile file(path);
    const qint64 size = file.open(QIODevice::ReadOnly) ? file.size() : 0;
    const uchar *mapped = size > 0 ? file.map(0, size) : nullptr;
    const std::optional<PicturePack::Contents> pack
        = mapped ? PicturePack::read(reinterpret_cast<const char *>(mapped), size) : std::nullopt;
    if (!pack)
        throw std::runtime_error(QStringLiteral("Bildpaket %1 fehlt oder ist unlesbar").arg(path).toStdString());
    for (int i = 0; i < FrameTables::PictureCount; ++i) {
        const qint32 p = FrameTables::pictureNoAt(i);
        if (size_t(i) >= pack->entries.size() || pack->entries[size_t(i)].pictureNo != p)
            throw missing(FrameTables::pictureName(p), path);
    }

    // Every head is checked before any row is unpacked.
    constexpr qsizetype Head = BmpLayout::PixelOffset;
    QByteArray heads(Head * FrameTables::PictureCount, Qt::Uninitialized);
    unpack(pack->heads, pack->headsSize, reinterpret_cast<uchar *>(heads.data()), size_t(heads.size()),
           [](std::size_t offset) { return int(offset / Head); });
    for (int i = 0; i < FrameTables::PictureCount; ++i)
        check(i, heads.constData() + i * Head, Head, pack->entries[size_t(i)].fileSize);

    // The rows frame is the picture memory's layout, byte for byte.
    unpack(pack->rows, pack->rowsSize, memory_.data(), allPictureBytes(), [](std::size_t offset) {
        int index = 0;
        while (index + 1 < FrameTables::PictureCount && pictureOffset(index + 1) <= offset)
            ++index;
        return index;
    });
    for (int i = 0; i < FrameTables::PictureCount; ++i)
        adopt(i).setColorTable(BmpLayout::readColorTable(heads.constData() + i * Head));
}

void PictureStore::loadDirectory(const QString &directory)
{
    for (int i = 0; i < FrameTables::PictureCount; ++i) {
        const QString name = FrameTables::pictureName(FrameTables::pictureNoAt(i));
        QFile file(directory + QLatin1Char('/') + name + QStringLiteral(".bmp"));
        if (!file.open(QIODevice::ReadOnly))
            throw missing(name, file.fileName());
        // Decoded straight from the mapped file rather than from a read
        // copy; a file that cannot be mapped is read instead.
        const qint64 size = file.size();
        const uchar *mapped = size > 0 ? file.map(0, size) : nullptr;
        const QByteArray bytes
            = mapped ? QByteArray::fromRawData(reinterpret_cast<const char *>(mapped), size) : file.readAll();
        check(i, bytes.constData(), bytes.size(), bytes.size());
        BmpLayout::readInto(bytes, adopt(i));
    }
}

QImage &PictureStore::adopt(int index)
{
    const qint32 p = FrameTables::pictureNoAt(index);
    pictures_[size_t(index)] = QImage(memory_.data() + pictureOffset(index), FrameTables::PictureWidth,
                                      FrameTables::pictureHeight(p), Stride, QImage::Format_Indexed8);
    return pictures_[size_t(index)];
}

int PictureStore::slot(qint32 pictureNo)
{
    if (FrameTables::isFilm1Picture(pictureNo))
        return pictureNo - FrameTables::Film1FirstPicture;
    if (FrameTables::isFilm2Picture(pictureNo))
        return FrameTables::Film1FrameCount + pictureNo - FrameTables::Film2FirstPicture;
    throw std::out_of_range("no picture with number " + std::to_string(pictureNo));
}

QImage &PictureStore::picture(qint32 pictureNo)
{
    return pictures_[size_t(slot(pictureNo))];
}

const QImage &PictureStore::picture(qint32 pictureNo) const
{
    return pictures_[size_t(slot(pictureNo))];
}
