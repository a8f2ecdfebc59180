#pragma once

#include <QByteArray>
#include <QtGlobal>
#include <optional>
#include <vector>

// How the program carries its stored pictures: a small index, then two zstd
// frames. The first holds the head of every stored bitmap file (file and
// info header, colour table), the second the pixel rows of every file, top
// row first, so that it unpacks in one pass straight into picture memory
// laid out as the program keeps the pictures. Both hold the files' own
// bytes, only the order of the rows is turned round; one frame each lets a
// picture be compressed against the one before it.
namespace PicturePack {

struct Entry
{
    qint32 pictureNo = 0;
    quint32 fileSize = 0;
};

struct Contents
{
    std::vector<Entry> entries;
    const char *heads = nullptr; // zstd frame of the heads
    qsizetype headsSize = 0;
    const char *rows = nullptr;  // zstd frame of the rows
    qsizetype rowsSize = 0;
};

// "KPK2", the entry count, number and file size of each entry, the size of
// the heads frame, all 32-bit little-endian; then the two frames.
QByteArray assemble(const std::vector<Entry> &entries, const QByteArray &headsFrame, const QByteArray &rowsFrame);

// Splits a pack into its index and its frames, which still point into pack.
// Empty when the index is cut short or the magic is wrong.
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
