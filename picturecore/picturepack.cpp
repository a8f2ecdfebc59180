#include "picturepack.h"

#include <QtEndian>
#include <cstring>

namespace PicturePack {

namespace {
constexpr char Magic[4] = {'K', 'P', 'K', '1'};
constexpr qsizetype HeaderSize = 8;
constexpr qsizetype EntrySize = 8;
} // namespace

QByteArray writeIndex(const std::vector<Entry> &entries)
{
    QByteArray index(HeaderSize + EntrySize * qsizetype(entries.size()), '\0');
    char *d = index.data();
    std::memcpy(d, Magic, sizeof Magic);
    qToLittleEndian(quint32(entries.size()), d + 4);
    char *e = d + HeaderSize;
    for (const Entry &entry : entries) {
        qToLittleEndian(entry.pictureNo, e);
        qToLittleEndian(entry.fileSize, e + 4);
        e += EntrySize;
    }
    return index;
}

std::optional<Contents> read(const char *pack, qsizetype size)
{
    if (size < HeaderSize || std::memcmp(pack, Magic, sizeof Magic) != 0)
        return std::nullopt;
    const quint32 count = qFromLittleEndian<quint32>(pack + 4);
    if (count > quint32((size - HeaderSize) / EntrySize))
        return std::nullopt;
    Contents contents;
    contents.entries.reserve(count);
    const char *e = pack + HeaderSize;
    for (quint32 i = 0; i < count; ++i, e += EntrySize)
        contents.entries.push_back({qFromLittleEndian<qint32>(e), qFromLittleEndian<quint32>(e + 4)});
    contents.stream = e;
    contents.streamSize = size - (e - pack);
    return contents;
}

} // namespace PicturePack
