/*
 * Builds and parses the pack: an index of HeaderSize bytes plus EntrySize bytes per entry, then
 * the heads, then the row blocks. assemble writes the index little-endian and appends the caller's
 * heads and blocks as they are. read checks only the magic and that the index and heads fit. It
 * returns pointers into the caller's buffer, which must outlive the Contents. split cuts a file
 * into head and rows for packing, turning the row order round.
 */
#include "picturepack.h"

#include "bmplayout.h"

#include <QtEndian>
#include <cstring>

namespace PicturePack {

namespace {
constexpr char Magic[4] = {'K', 'P', 'K', '3'};
constexpr qsizetype HeaderSize = 8;
constexpr qsizetype EntrySize = 12;
} // namespace

QByteArray assemble(const std::vector<Entry> &entries, const QByteArray &heads, const QByteArray &blocks)
{
    QByteArray index(HeaderSize + EntrySize * qsizetype(entries.size()), '\0');
    char *d = index.data();
    std::memcpy(d, Magic, sizeof Magic);
    qToLittleEndian(quint32(entries.size()), d + 4);
    char *e = d + HeaderSize;
    for (const Entry &entry : entries) {
        qToLittleEndian(entry.pictureNo, e);
        qToLittleEndian(entry.fileSize, e + 4);
        qToLittleEndian(entry.blockSize, e + 8);
        e += EntrySize;
    }
    return index + heads + blocks;
}

std::optional<Contents> read(const char *pack, qsizetype size)
{
    if (size < HeaderSize || std::memcmp(pack, Magic, sizeof Magic) != 0)
        return std::nullopt;
    const quint32 count = qFromLittleEndian<quint32>(pack + 4);
    // Computed in 64 bits so a huge count cannot wrap; each entry needs 12 index bytes and a
    // 1078-byte head, e.g. 74 entries need 80660 bytes after the header.
    if (quint64(count) * quint64(EntrySize + BmpLayout::PixelOffset) > quint64(size - HeaderSize))
        return std::nullopt;
    Contents contents;
    contents.entries.reserve(count);
    const char *e = pack + HeaderSize;
    for (quint32 i = 0; i < count; ++i, e += EntrySize)
        contents.entries.push_back(
            {qFromLittleEndian<qint32>(e), qFromLittleEndian<quint32>(e + 4), qFromLittleEndian<quint32>(e + 8)});
    contents.heads = e;
    contents.blocks = e + qsizetype(count) * BmpLayout::PixelOffset;
    // Everything after the heads; it is not compared with the entries' block sizes here.
    contents.blocksSize = size - (contents.blocks - pack);
    return contents;
}

std::optional<Split> split(const QByteArray &file, int width, int height)
{
    // An exact size means nothing trails the rows, so head plus reversed rows rebuild the file
    // byte for byte.
    if (BmpLayout::readSize(file) != QSize(width, height) || file.size() != BmpLayout::fileSize(width, height))
        return std::nullopt;
    const qsizetype stride = BmpLayout::rowStride(width);
    Split parts{file.left(BmpLayout::PixelOffset), QByteArray(stride * height, Qt::Uninitialized)};
    const char *bottomUp = file.constData() + BmpLayout::PixelOffset;
    for (int y = 0; y < height; ++y)
        std::memcpy(parts.rows.data() + y * stride, bottomUp + (height - 1 - y) * stride, size_t(stride));
    return parts;
}

} // namespace PicturePack
