#pragma once

#include "bitmapfile.h"

#include <QByteArray>
#include <QImage>
#include <QString>

// The file layout of the stored pictures: uncompressed 8-bit Windows
// bitmaps with a 256-entry colour table, rows bottom-up, each row padded
// with zero bytes to a multiple of four.
namespace BmpLayout {

inline constexpr int ColorCount = 256;
inline constexpr int ColorTableSize = ColorCount * 4;
inline constexpr int PixelOffset = BitmapFile::FileHeaderSize + BitmapFile::InfoHeaderSize + ColorTableSize; // 1078

// The largest width and height a header may give.
inline constexpr qint32 MaxSide = 65535;

// In 64 bits: the largest header sizes would overflow 32.
constexpr qint64 rowStride(qint64 width) { return BitmapFile::rowStride(width, 8); }
constexpr qint64 fileSize(qint64 width, qint64 height) { return PixelOffset + rowStride(width) * height; }

// Why a file is not a picture of this layout.
enum class Fault {
    None,
    TooShort,       // shorter than its header says
    NotBmp,         // no "BM" signature
    UnknownHeader,  // info header of another size
    BitsPerPixel,   // not 8 bits per pixel
    Compressed,
    ColourCount,    // colour table of another size
    BadSize,        // width or height not in 1..MaxSide
    PixelOffset,    // pixel rows not right after the colour table
    OutOfMemory,    // the image could not be allocated
};

// Writes an 8-bit indexed image with exactly 256 colours as a BMP file.
// Throws std::invalid_argument for any other image.
QByteArray encode(const QImage &image);

// Reads a BMP file of this layout into a Format_Indexed8 image. Anything
// else (another depth, compression, palette size, a short file) gives a null
// image and the reason in *fault.
QImage decode(const QByteArray &file, Fault *fault = nullptr);

// The two halves of decode, for a caller that provides the image's memory:
// the size of a valid file (an invalid size and the reason otherwise), and
// copying colour table and rows into an 8-bit image of exactly that size.
QSize readSize(const QByteArray &file, Fault *fault = nullptr);
void readInto(const QByteArray &file, QImage &image);

// For a caller that holds a file's head (everything before the pixel rows)
// apart from its rows: the same checks as readSize, given the whole file's
// size, and the colour table of a head that passed them.
QSize readSize(const char *head, qsizetype headSize, qint64 fileSize, Fault *fault = nullptr);
QList<QRgb> readColorTable(const char *head);

} // namespace BmpLayout
