#pragma once

#include <QByteArray>
#include <QtGlobal>
#include <optional>
#include <vector>

// How the program carries its stored pictures: a small index, the heads of
// the stored bitmap files (file and info header, colour table) as they are,
// then the pixel rows of each file, top row first, as one LZ4 block per
// picture, so that each unpacks in one pass straight into its place in
// picture memory. Only the order of the rows is turned round; the files can
// be put together again byte for byte.
namespace PicturePack {

struct Entry
{
    qint32 pictureNo = 0;
    quint32 fileSize = 0;
    quint32 blockSize = 0; // the LZ4 block of its rows
};

struct Contents
{
    std::vector<Entry> entries;
    const char *heads = nullptr; // entries.size() heads of PixelOffset bytes
    const char *blocks = nullptr; // the blocks back to back, in entry order
    qsizetype blocksSize = 0;
};

// "KPK3", the entry count, then number, file size and block size of each
// entry, all 32-bit little-endian; the heads; the blocks.
QByteArray assemble(const std::vector<Entry> &entries, const QByteArray &heads, const QByteArray &blocks);

// Splits a pack into index, heads and blocks, which still point into pack.
// Empty when the index or the heads are cut short or the magic is wrong;
// the blocks are checked by whoever unpacks them.
std::optional<Contents> read(const char *pack, qsizetype size);

// A stored bitmap file as the pack holds it: its head, and its pixel rows
// top row first. Empty when the file is not an 8-bit picture of exactly the
// given size with nothing after its rows: such a file cannot be packed.
struct Split
{
    QByteArray head;
    QByteArray rows;
};
std::optional<Split> split(const QByteArray &file, int width, int height);

} // namespace PicturePack
