#pragma once

#include <QByteArray>
#include <QtGlobal>
#include <optional>
#include <vector>

// How the program carries its stored pictures: a small index, then one zstd
// frame holding the stored bitmap files back to back, byte for byte, in the
// order of the index. In one frame each picture is compressed against the
// one before it, and the program unpacks them all in a single pass.
namespace PicturePack {

struct Entry
{
    qint32 pictureNo = 0;
    quint32 fileSize = 0;
};

struct Contents
{
    std::vector<Entry> entries;
    const char *stream = nullptr; // the zstd frame
    qsizetype streamSize = 0;
};

// "KPK1", the entry count, then number and file size of each entry, all
// 32-bit little-endian.
QByteArray writeIndex(const std::vector<Entry> &entries);

// Splits a pack into its index and its stream, which still points into
// pack. Empty when the index is cut short or the magic is wrong.
std::optional<Contents> read(const char *pack, qsizetype size);

} // namespace PicturePack
