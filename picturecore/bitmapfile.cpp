/*
 * Builds Windows bitmap files in memory. A file is the 14-byte file header, then the 40-byte info
 * header with its colour table, then the pixel rows packed at 1, 4 or 8 bits and stored bottom row
 * first. encode runs these steps in that order and works out the file size and the pixel offset
 * from the parts' lengths.
 */
#include "bitmapfile.h"

#include <QtEndian>
#include <cstring>
#include <stdexcept>

namespace BitmapFile {

namespace {

void put16(QByteArray &out, quint16 v)
{
    char bytes[2];
    qToLittleEndian(v, bytes);
    out.append(bytes, 2);
}

void put32(QByteArray &out, quint32 v)
{
    char bytes[4];
    qToLittleEndian(v, bytes);
    out.append(bytes, 4);
}

} // namespace

QByteArray fileHeader(qint64 fileSize, qint64 pixelOffset)
{
    QByteArray out("BM");
    // Sizes are stored as 32-bit little-endian values and truncated if larger.
    put32(out, quint32(fileSize));
    put32(out, 0); // two reserved words
    put32(out, quint32(pixelOffset));
    return out;
}

QByteArray infoHeader(int width, int height, int bitsPerPixel, qint64 pixelBytes,
                      const QList<QRgb> &colours)
{
    QByteArray out;
    out.reserve(InfoHeaderSize + 4 * colours.size());
    put32(out, InfoHeaderSize);
    put32(out, quint32(width));
    put32(out, quint32(height));
    put16(out, 1); // planes
    put16(out, quint16(bitsPerPixel));
    put32(out, 0); // no compression
    put32(out, quint32(pixelBytes));
    put32(out, 0);
    put32(out, 0);
    put32(out, quint32(colours.size()));
    put32(out, 0);
    for (QRgb c : colours) {
        out.append(char(qBlue(c)));
        out.append(char(qGreen(c)));
        out.append(char(qRed(c)));
        out.append('\0');
    }
    return out;
}

QByteArray pixelRows(const QImage &indices, int bitsPerPixel)
{
    if (indices.format() != QImage::Format_Indexed8)
        throw std::invalid_argument("BitmapFile::pixelRows needs an 8-bit indexed image");
    if (bitsPerPixel != 1 && bitsPerPixel != 4 && bitsPerPixel != 8)
        throw std::invalid_argument("BitmapFile::pixelRows writes 1, 4 or 8 bits per pixel");

    const int width = indices.width();
    const int height = indices.height();
    const qint64 stride = rowStride(width, bitsPerPixel);
    const int perByte = 8 / bitsPerPixel;
    const int limit = 1 << bitsPerPixel;
    // Starting from zeros gives the padding, and lets packed pixels be OR-ed in.
    QByteArray rows(stride * height, '\0');
    for (int y = 0; y < height; ++y) {
        const uchar *line = indices.constScanLine(y);
        // Image row y goes to stored row height-1-y, so the top row is written last.
        auto *out = reinterpret_cast<uchar *>(rows.data() + (height - 1 - y) * stride);
        if (bitsPerPixel == 8) {
            std::memcpy(out, line, size_t(width));
            continue;
        }
        for (int x = 0; x < width; ++x) {
            // limit is 2 at 1 bit and 16 at 4 bits.
            if (line[x] >= limit)
                throw std::invalid_argument("BitmapFile::pixelRows: index too large for the depth");
            // The leftmost pixel takes the highest bits of its byte.
            const int shift = (perByte - 1 - x % perByte) * bitsPerPixel;
            out[x / perByte] = uchar(out[x / perByte] | (line[x] << shift));
        }
    }
    return rows;
}

QByteArray encode(const QImage &indices, int bitsPerPixel, const QList<QRgb> &colours)
{
    const QByteArray rows = pixelRows(indices, bitsPerPixel);
    const QByteArray info = infoHeader(indices.width(), indices.height(), bitsPerPixel, rows.size(), colours);
    // With 256 colours this is 14 + 40 + 1024 = 1078.
    const qint64 offset = FileHeaderSize + info.size();
    return fileHeader(offset + rows.size(), offset) + info + rows;
}

} // namespace BitmapFile
