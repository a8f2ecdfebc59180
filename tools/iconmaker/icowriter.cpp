/*
 * Builds an ICO file in memory. addImage turns each picture into a bitmap block: colour rows
 * followed by an AND mask, under one header. data() writes the directory and then the blocks, in
 * the order they were added. Depths are limited to the 4- and 8-bit tables of Palette::forDepth.
 */
#include "icowriter.h"

#include "bitmapfile.h"
#include "colourdistance.h"
#include "palette.h"

#include <QDataStream>
#include <QIODevice>

#include <stdexcept>

namespace {

// The file header: reserved, type and image count, two bytes each.
constexpr int DirSize = 6;
// One directory entry per image.
constexpr int DirEntrySize = 16;

} // namespace

void IcoWriter::addImage(const QImage &picture, int bitsPerPixel)
{
    // Throws for depths other than 4 and 8 before anything is stored.
    const QList<QRgb> &table = Palette::forDepth(bitsPerPixel);
    const QImage argb = picture.convertToFormat(QImage::Format_ARGB32);
    const int w = argb.width();
    const int h = argb.height();
    if (w < 1 || h < 1 || w > 256 || h > 256)
        throw std::invalid_argument("icon images must be 1 to 256 pixels wide and high");

    // Colour indices and the AND mask (1 = transparent) as two index images.
    QImage colours(w, h, QImage::Format_Indexed8);
    QImage mask(w, h, QImage::Format_Indexed8);
    for (int y = 0; y < h; ++y) {
        const auto *line = reinterpret_cast<const QRgb *>(argb.constScanLine(y));
        uchar *colourLine = colours.scanLine(y);
        uchar *maskLine = mask.scanLine(y);
        for (int x = 0; x < w; ++x) {
            // Alpha below 128 counts as transparent, the same cut Palette::quantized makes; such
            // pixels take colour index 0 and mask bit 1.
            const bool transparent = qAlpha(line[x]) < 128;
            maskLine[x] = transparent ? 1 : 0;
            colourLine[x] = uchar(transparent ? 0 : nearestColour(table, line[x]));
        }
    }
    const QByteArray colourRows = BitmapFile::pixelRows(colours, bitsPerPixel);
    const QByteArray maskRows = BitmapFile::pixelRows(mask, 1);

    // The header gives twice the height: colour rows and mask rows stacked.
    const QByteArray bitmap = BitmapFile::infoHeader(w, 2 * h, bitsPerPixel,
                                                     colourRows.size() + maskRows.size(), table)
        + colourRows + maskRows;
    // Appended only after every step has succeeded, so a throw leaves the earlier entries
    // untouched.
    m_entries.append({w, h, bitsPerPixel, bitmap});
}

QByteArray IcoWriter::data() const
{
    QByteArray file;
    QDataStream out(&file, QIODevice::WriteOnly);
    out.setByteOrder(QDataStream::LittleEndian);
    // Reserved 0, type 1 for an icon, then the image count, all little-endian as the format
    // requires.
    out << quint16(0) << quint16(1) << quint16(m_entries.size());

    // The bitmaps follow the directory: with two entries the first starts at 6 + 2 x 16 = 38 and
    // the second at 38 plus the first's size.
    quint32 offset = DirSize + DirEntrySize * quint32(m_entries.size());
    for (const Entry &e : m_entries) {
        // 256 is stored as 0; the colour count is 0 for 256 colours too.
        out << quint8(e.width & 0xff) << quint8(e.height & 0xff)
            << quint8(e.bitsPerPixel == 4 ? 16 : 0) << quint8(0)
            << quint16(1) << quint16(e.bitsPerPixel)
            << quint32(e.bitmap.size()) << offset;
        offset += quint32(e.bitmap.size());
    }
    // Written in the same order as the directory, so each stored offset points at its own bitmap.
    for (const Entry &e : m_entries)
        out.writeRawData(e.bitmap.constData(), int(e.bitmap.size()));
    return file;
}
