#pragma once

#include <QByteArray>
#include <QImage>
#include <QList>
#include <QRgb>

// Writing Windows bitmaps with a colour table, at 1, 4 or 8 bits per pixel:
// the 8-bit frame pictures, the 4-bit button glyph and the images inside
// the icon files all share these headers and this row layout.
namespace BitmapFile {

inline constexpr int FileHeaderSize = 14;
inline constexpr int InfoHeaderSize = 40;

// Bytes a stored row takes: the pixels, padded to whole 32-bit words.
constexpr qint64 rowStride(qint64 width, int bitsPerPixel)
{
    return (width * bitsPerPixel + 31) / 32 * 4;
}

// The 14-byte file header ("BM", file size, pixel offset).
QByteArray fileHeader(qint64 fileSize, qint64 pixelOffset);

// The 40-byte info header followed by the colour table (blue, green, red,
// zero per entry). height is what the header says: an icon stores twice the
// image height there, for its colour rows and mask rows. Resolution and
// "important colours" stay 0; "colours used" is the size of the table.
QByteArray infoHeader(int width, int height, int bitsPerPixel, qint64 pixelBytes,
                      const QList<QRgb> &colours);

// The pixel rows of an 8-bit indexed image at bitsPerPixel (1, 4 or 8),
// bottom row first, each padded with zeros to rowStride. Throws
// std::invalid_argument for another format or an index too large for the
// depth.
QByteArray pixelRows(const QImage &indices, int bitsPerPixel);

// A whole BMP file: the indices of an 8-bit indexed image, written at
// bitsPerPixel and referring to colours.
QByteArray encode(const QImage &indices, int bitsPerPixel, const QList<QRgb> &colours);

} // namespace BitmapFile
