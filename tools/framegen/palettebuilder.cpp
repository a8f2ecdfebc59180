/*
 * Builds one shared 256-entry colour table for a film and maps pictures onto it. add() accumulates
 * a pixel count per colour over every image it is given, build() turns those counts into the
 * table, and quantise() maps each pixel to its nearest entry in a table that build() returned.
 * Every add() call has to come before build() for its colours to be considered.
 */
#include "palettebuilder.h"

#include "colourdistance.h"

#include <algorithm>
#include <limits>
#include <vector>

namespace {

constexpr int TableSize = 256;
// A colour that covers this many pixels over the whole film counts as a
// drawn flat colour and gets an exact entry.
constexpr qint64 FlatCount = 600;
// Caps the exact entries, so at least 96 of the 256 are left for the greedy fill.
constexpr int MaxFlat = 160;

} // namespace

void PaletteBuilder::add(const QImage &image)
{
    // Converting first lets each scanline be read as QRgb words, whatever the input format.
    const QImage img = image.convertToFormat(QImage::Format_RGB32);
    for (int y = 0; y < img.height(); ++y) {
        const auto *line = reinterpret_cast<const QRgb *>(img.constScanLine(y));
        // Alpha is forced opaque, so colours that differ only in alpha share one count.
        for (int x = 0; x < img.width(); ++x)
            ++m_counts[line[x] | 0xff000000u];
    }
}

QList<QRgb> PaletteBuilder::build() const
{
    // best is the colour's distance to its nearest table entry so far; the max value means there
    // is no entry yet.
    struct Entry { QRgb rgb; qint64 count; qint64 best; };
    std::vector<Entry> colours;
    colours.reserve(size_t(m_counts.size()));
    for (auto it = m_counts.cbegin(); it != m_counts.cend(); ++it)
        colours.push_back({it.key(), it.value(), std::numeric_limits<qint64>::max()});
    // A fixed order makes the result independent of the hash order.
    std::sort(colours.begin(), colours.end(), [](const Entry &a, const Entry &b) {
        return a.count != b.count ? a.count > b.count : a.rgb < b.rgb;
    });

    QList<QRgb> table;
    // Each new entry lowers every colour's best distance, so the next greedy pick sees the updated
    // error.
    auto take = [&](QRgb c) {
        table.append(c);
        for (Entry &e : colours)
            e.best = std::min<qint64>(e.best, colourDistance(e.rgb, c));
    };
    for (const Entry &e : colours) {
        // The list is sorted by count, so the first colour below FlatCount ends the flat phase.
        if (table.size() >= MaxFlat || e.count < FlatCount)
            break;
        take(e.rgb);
    }
    while (table.size() < TableSize) {
        qint64 worst = 0;
        const Entry *pick = nullptr;
        for (const Entry &e : colours) {
            // Error is weighted by frequency: a colour 10 away on 500 pixels (cost 5000) outranks
            // one 40 away on 100 pixels (cost 4000).
            const qint64 cost = e.best * e.count;
            if (cost > worst) {
                worst = cost;
                pick = &e;
            }
        }
        if (!pick)
            break; // every colour has an exact entry
        take(pick->rgb);
    }
    // With fewer distinct colours than entries, black fills the rest, so the table always has
    // TableSize entries.
    while (table.size() < TableSize)
        table.append(qRgb(0, 0, 0));
    return table;
}

QImage PaletteBuilder::quantise(const QImage &image, const QList<QRgb> &table)
{
    const QImage img = image.convertToFormat(QImage::Format_RGB32);
    QImage out(img.size(), QImage::Format_Indexed8);
    out.setColorTable(table);
    // nearestColour runs once per distinct colour rather than once per pixel.
    QHash<QRgb, uchar> cache;
    for (int y = 0; y < img.height(); ++y) {
        const auto *line = reinterpret_cast<const QRgb *>(img.constScanLine(y));
        uchar *dst = out.scanLine(y);
        for (int x = 0; x < img.width(); ++x) {
            const QRgb c = line[x] | 0xff000000u;
            auto it = cache.constFind(c);
            if (it == cache.cend())
                it = cache.insert(c, uchar(nearestColour(table, c)));
            dst[x] = *it;
        }
    }
    return out;
}
