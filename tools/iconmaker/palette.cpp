/*
 * Holds the two fixed colour tables, each built once on first use, and maps pictures onto them.
 * forDepth picks a table by bit depth, and quantized snaps each pixel to that table.
 */
#include "palette.h"

#include "colourdistance.h"

#include <stdexcept>

const QList<QRgb> &Palette::standard16()
{
    static const QList<QRgb> table = {
        qRgb(0, 0, 0),       qRgb(128, 0, 0),   qRgb(0, 128, 0),   qRgb(128, 128, 0),
        qRgb(0, 0, 128),     qRgb(128, 0, 128), qRgb(0, 128, 128), qRgb(192, 192, 192),
        qRgb(128, 128, 128), qRgb(255, 0, 0),   qRgb(0, 255, 0),   qRgb(255, 255, 0),
        qRgb(0, 0, 255),     qRgb(255, 0, 255), qRgb(0, 255, 255), qRgb(255, 255, 255),
    };
    return table;
}

// 16 + 6 x 6 x 6 + 24 = 256 entries. The cube colour (r, g, b) sits at 16 + 36r + 6g + b, e.g. (1,
// 2, 3) at 67 as qRgb(51, 102, 153).
const QList<QRgb> &Palette::standard256()
{
    static const QList<QRgb> table = [] {
        QList<QRgb> t = standard16();
        for (int r = 0; r < 6; ++r)
            for (int g = 0; g < 6; ++g)
                for (int b = 0; b < 6; ++b)
                    t.append(qRgb(r * 51, g * 51, b * 51));
        for (int i = 0; i < 24; ++i) {
            // The greys run from 8 to 238 in steps of 10.
            const int v = 8 + i * 10;
            t.append(qRgb(v, v, v));
        }
        return t;
    }();
    return table;
}

const QList<QRgb> &Palette::forDepth(int bitsPerPixel)
{
    if (bitsPerPixel == 4)
        return standard16();
    if (bitsPerPixel == 8)
        return standard256();
    throw std::invalid_argument("only 4 and 8 bits per pixel have a palette");
}

QImage Palette::quantized(const QImage &picture, int bitsPerPixel)
{
    const QList<QRgb> &table = forDepth(bitsPerPixel);
    QImage image = picture.convertToFormat(QImage::Format_ARGB32);
    for (int y = 0; y < image.height(); ++y) {
        auto *line = reinterpret_cast<QRgb *>(image.scanLine(y));
        for (int x = 0; x < image.width(); ++x)
            line[x] = qAlpha(line[x]) < 128 ? qRgba(0, 0, 0, 0) : table.at(nearestColour(table, line[x]));
    }
    return image;
}
