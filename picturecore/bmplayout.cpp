/*
 * Checks, reads and writes uncompressed 8-bit bitmaps in the stored-picture layout, with writing
 * handed to BitmapFile. readSize checks the head field by field and returns the picture's size, or
 * an invalid size with the first Fault found. readColorTable and readInto then fill a caller's
 * Format_Indexed8 image, and decode chains readSize, allocation and readInto. readInto does no
 * bounds checks of its own, so it needs a file that passed readSize and an image of exactly the
 * size readSize gave.
 */
#include "bmplayout.h"

#include <QtEndian>
#include <cstring>
#include <stdexcept>

namespace BmpLayout {

namespace {

quint16 get16(const char *p) { return qFromLittleEndian<quint16>(p); }
quint32 get32(const char *p) { return qFromLittleEndian<quint32>(p); }
qint32 getS32(const char *p) { return qFromLittleEndian<qint32>(p); }

// Returns an invalid QSize, so a check can record its reason and return in one statement; fault
// may be null.
QSize fail(Fault *fault, Fault why)
{
    if (fault)
        *fault = why;
    return {};
}

} // namespace

QByteArray encode(const QImage &image)
{
    if (image.format() != QImage::Format_Indexed8 || image.colorCount() != ColorCount)
        throw std::invalid_argument("BmpLayout::encode needs an 8-bit image with 256 colours");
    return BitmapFile::encode(image, 8, image.colorTable());
}

QSize readSize(const QByteArray &file, Fault *fault)
{
    return readSize(file.constData(), file.size(), file.size(), fault);
}

QSize readSize(const char *head, qsizetype headSize, qint64 fileSize, Fault *fault)
{
    // Reset first, so a file that passes leaves None even in a reused variable.
    if (fault)
        *fault = Fault::None;
    // Both the bytes at hand and the whole file must cover the head (PixelOffset bytes) before any
    // field below is read.
    if (headSize < PixelOffset || fileSize < PixelOffset)
        return fail(fault, Fault::TooShort);
    const char *d = head;
    const char *info = d + BitmapFile::FileHeaderSize;
    if (d[0] != 'B' || d[1] != 'M')
        return fail(fault, Fault::NotBmp);
    // Only this info header size is accepted, so the field offsets below fit.
    if (get32(info) != BitmapFile::InfoHeaderSize)
        return fail(fault, Fault::UnknownHeader);

    const qint32 width = getS32(info + 4);
    const qint32 height = getS32(info + 8);
    const quint16 bits = get16(info + 14);
    const quint32 compression = get32(info + 16);
    const quint32 colorsUsed = get32(info + 32);
    const quint32 offset = get32(d + 10);

    if (bits != 8)
        return fail(fault, Fault::BitsPerPixel);
    if (compression != 0)
        return fail(fault, Fault::Compressed);
    if (colorsUsed != ColorCount)
        return fail(fault, Fault::ColourCount);
    // The MaxSide bound keeps fileSize's 64-bit product far from overflow.
    if (width <= 0 || height <= 0 || width > MaxSide || height > MaxSide)
        return fail(fault, Fault::BadSize);
    if (offset != quint32(PixelOffset))
        return fail(fault, Fault::PixelOffset);
    // Every padded row must be present, e.g. width 510 pads to a stride of 512, so 430 rows need
    // 1078 + 512 * 430 = 221238 bytes; bytes after the rows are accepted.
    if (fileSize < BmpLayout::fileSize(width, height))
        return fail(fault, Fault::TooShort);
    return QSize(width, height);
}

QList<QRgb> readColorTable(const char *head)
{
    const char *table = head + BitmapFile::FileHeaderSize + BitmapFile::InfoHeaderSize;
    QList<QRgb> colors(ColorCount);
    for (int i = 0; i < ColorCount; ++i) {
        const auto *entry = reinterpret_cast<const uchar *>(table + 4 * i);
        // Entries hold blue, green, red and a fourth, ignored byte; qRgb makes each colour opaque.
        colors[i] = qRgb(entry[2], entry[1], entry[0]);
    }
    return colors;
}

void readInto(const QByteArray &file, QImage &image)
{
    image.setColorTable(readColorTable(file.constData()));

    const int width = image.width();
    const int height = image.height();
    // Rows are stored bottom-up, so image row y comes from file row height - 1 - y; only width
    // bytes are copied, which leaves out the padding.
    const qint64 stride = rowStride(width);
    for (int y = 0; y < height; ++y)
        std::memcpy(image.scanLine(y), file.constData() + PixelOffset + (height - 1 - y) * stride, size_t(width));
}

QImage decode(const QByteArray &file, Fault *fault)
{
    const QSize size = readSize(file, fault);
    if (!size.isValid())
        return {};
    QImage image(size, QImage::Format_Indexed8);
    // A null image here means the allocation failed.
    if (image.isNull()) {
        fail(fault, Fault::OutOfMemory);
        return {};
    }
    readInto(file, image);
    return image;
}

} // namespace BmpLayout
