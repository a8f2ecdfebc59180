/*
 * Loads the frame pictures once into one block of memory, either from a pack of LZ4-compressed
 * blocks with their bitmap heads or from a directory of BMP files. Each picture becomes an 8-bit
 * indexed QImage laid over its own offset in that block, in the order FrameTables::pictureNoAt
 * gives. Every head is checked against the expected width and height before any pixels are
 * written. Afterwards slot turns a picture number into its place in the array.
 */
#include "picturestore.h"

#include "bmplayout.h"
#include "picturename.h"
#include "picturepack.h"

#include <QFile>
#include <QFileInfo>
#include <cstdint>
#include <lz4.h>
#include <stdexcept>
#include <sys/mman.h>
#include <unistd.h>

namespace {

// Bytes per stored row at PictureWidth; every picture's size in the block is this times its
// height.
constexpr int Stride = BmpLayout::rowStride(FrameTables::PictureWidth);

std::size_t pictureBytes(qint32 pictureNo)
{
    return std::size_t(Stride) * std::size_t(FrameTables::pictureHeight(pictureNo));
}

// What the error box says about a damaged picture.
QString faultText(BmpLayout::Fault fault, qint64 fileSize)
{
    using BmpLayout::Fault;
    // Each enumerator returns here, so the text after the switch is reached only for a value
    // outside them.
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
    // Sums the sizes of all pictures before index, so pictureOffset(PictureCount) is the size of
    // the whole block.
    for (int i = 0; i < index; ++i)
        offset += pictureBytes(FrameTables::pictureNoAt(i));
    return offset;
}

std::runtime_error missing(const QString &name, const QString &where)
{
    return std::runtime_error(QStringLiteral("Bild %1 fehlt: %2").arg(name, where).toStdString());
}

std::runtime_error unreadable(const QString &where)
{
    return std::runtime_error(QStringLiteral("Bildpaket %1 fehlt oder ist unlesbar").arg(where).toStdString());
}

std::runtime_error damaged(const QString &name, const QString &why)
{
    return std::runtime_error(QStringLiteral("Bild %1 ist beschädigt: %2").arg(name, why).toStdString());
}

// Hands back to the kernel the pages wholly inside [from, to) of a mapped,
// read-only pack: each block is read once, and the pages it lay in would
// otherwise stay counted in the program's memory for good.
void releasePages(const char *from, const char *to)
{
    static const auto page = std::uintptr_t(sysconf(_SC_PAGESIZE));
    // Rounds from up and to down to page boundaries. With 4096-byte pages, from 0x1001 and to
    // 0x3FFF release only [0x2000, 0x3000); the partial pages at either end are kept.
    const std::uintptr_t start = (reinterpret_cast<std::uintptr_t>(from) + page - 1) / page * page;
    const std::uintptr_t end = reinterpret_cast<std::uintptr_t>(to) / page * page;
    // A range within a single page releases nothing.
    if (end > start)
        madvise(reinterpret_cast<void *>(start), end - start, MADV_DONTNEED);
}

// Checks the head of one stored bitmap file; throws naming the picture.
void check(int index, const char *head, qsizetype headSize, qint64 fileSize)
{
    const qint32 p = FrameTables::pictureNoAt(index);
    BmpLayout::Fault fault;
    const QSize found = BmpLayout::readSize(head, headSize, fileSize, &fault);
    const QSize expected(FrameTables::PictureWidth, FrameTables::pictureHeight(p));
    QString why = faultText(fault, fileSize);
    // A readable size that differs replaces the fault text, which is then likely None, with both
    // sizes.
    if (found.isValid() && found != expected)
        why = QStringLiteral("Größe %1 x %2 statt %3 x %4")
                  .arg(found.width())
                  .arg(found.height())
                  .arg(expected.width())
                  .arg(expected.height());
    // An invalid found size also differs from expected, so a fault in the head throws with the
    // fault's text.
    if (found != expected)
        throw damaged(FrameTables::pictureName(p), why);
}

} // namespace

std::size_t PictureStore::memoryBytes()
{
    return pictureOffset(FrameTables::PictureCount);
}

void PictureStore::load(const QString &source)
{
    if (memory_)
        throw std::logic_error("the pictures are loaded already");
    // The block exists before any picture is adopted into it. If loading throws afterwards,
    // memory_ stays set and a later load throws logic_error.
    memory_.emplace(memoryBytes());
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
    // A file that cannot be opened or is empty leaves size 0, so nothing is mapped and the pack
    // counts as unreadable.
    const qint64 size = file.open(QIODevice::ReadOnly) ? file.size() : 0;
    const uchar *mapped = size > 0 ? file.map(0, size) : nullptr;
    if (!mapped)
        throw unreadable(path);
    unpack(reinterpret_cast<const char *>(mapped), size, path, memory_->data(), pictures_, true);
}

void PictureStore::unpack(const char *packBytes, qsizetype size, const QString &where, uchar *memory,
                          Pictures &pictures, bool releaseRead)
{
    const std::optional<PicturePack::Contents> pack = PicturePack::read(packBytes, size);
    if (!pack)
        throw unreadable(where);

    // Every head is checked before any row is unpacked.
    constexpr qsizetype Head = BmpLayout::PixelOffset;
    for (int i = 0; i < FrameTables::PictureCount; ++i) {
        const qint32 p = FrameTables::pictureNoAt(i);
        // Entries must come in the same order as pictureNoAt; a short list or a different number
        // reports that picture as missing.
        if (size_t(i) >= pack->entries.size() || pack->entries[size_t(i)].pictureNo != p)
            throw missing(FrameTables::pictureName(p), where);
        // Heads lie back to back, Head bytes each, in entry order.
        check(i, pack->heads + i * Head, Head, pack->entries[size_t(i)].fileSize);
    }

    // Each block unpacks in one pass into its picture's place, the rows
    // already top row first.
    const char *block = pack->blocks;
    const char *end = pack->blocks + pack->blocksSize;
    for (int i = 0; i < FrameTables::PictureCount; ++i) {
        const qint32 p = FrameTables::pictureNoAt(i);
        const quint32 blockSize = pack->entries[size_t(i)].blockSize;
        // Compared unsigned against the bytes left, so a block that runs past the pack's end is
        // caught before it is decompressed.
        if (blockSize > quint64(end - block))
            throw damaged(FrameTables::pictureName(p), QStringLiteral("Paket zu kurz"));
        QImage &picture = adopt(memory, pictures, i);
        const int bytes = int(picture.sizeInBytes());
        // LZ4_decompress_safe returns the number of bytes written or a negative value; anything
        // other than exactly filling the picture counts as damage.
        if (LZ4_decompress_safe(block, reinterpret_cast<char *>(picture.bits()), int(blockSize), bytes) != bytes)
            throw damaged(FrameTables::pictureName(p), QStringLiteral("nicht zu entpacken"));
        picture.setColorTable(BmpLayout::readColorTable(pack->heads + i * Head));
        block += blockSize;
        if (releaseRead)
            releasePages(pack->blocks, block);
    }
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
        // The whole file is in bytes, so its length serves as the file size.
        check(i, bytes.constData(), bytes.size(), bytes.size());
        BmpLayout::readInto(bytes, adopt(memory_->data(), pictures_, i));
    }
}

QImage &PictureStore::adopt(uchar *memory, Pictures &pictures, int index)
{
    const qint32 p = FrameTables::pictureNoAt(index);
    // The QImage does not own these pixels; the block must outlive it and every copy of it.
    pictures[size_t(index)] = QImage(memory + pictureOffset(index), FrameTables::PictureWidth,
                                     FrameTables::pictureHeight(p), Stride, QImage::Format_Indexed8);
    return pictures[size_t(index)];
}

int PictureStore::slot(qint32 pictureNo)
{
    using FrameTables::Film1, FrameTables::Film2;
    if (Film1.holds(pictureNo))
        return pictureNo - Film1.firstPicture;
    // Film2 slots follow Film1's. With Film1 starting at 1 and holding 36 frames, and Film2
    // starting at 51, picture 51 gets slot 36.
    if (Film2.holds(pictureNo))
        return Film1.frameCount + pictureNo - Film2.firstPicture;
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
