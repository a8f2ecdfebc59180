#include "picturepack.h"

#include "bmplayout.h"

#include <QtEndian>
#include <cstring>

namespace PicturePack {

namespace {
constexpr char Magic[4] = {'K', 'P', 'K', '2'};
constexpr qsizetype HeaderSize = 8;
constexpr qsizetype EntrySize = 8;
constexpr qsizetype FrameSizeSize = 4;
} // namespace

QByteArray assemble(const std::vector<Entry> &entries, const QByteArray &headsFrame, const QByteArray &rowsFrame)
{
    QByteArray index(HeaderSize + EntrySize * qsizetype(entries.size()) + FrameSizeSize, '\0');
    char *d = index.data();
    std::memcpy(d, Magic, sizeof Magic);
    qToLittleEndian(quint32(entries.size()), d + 4);
    char *e = d + HeaderSize;
    for (const Entry &entry : entries) {
        qToLittleEndian(entry.pictureNo, e);
        qToLittleEndian(entry.fileSize, e + 4);
        e += EntrySize;
    }
    qToLittleEndian(quint32(headsFrame.size()), e);
    return index + headsFrame + rowsFrame;
}

std::optional<Contents> read(const char *pack, qsizetype size)
{
    if (size < HeaderSize + FrameSizeSize || std::memcmp(pack, Magic, sizeof Magic) != 0)
        return std::nullopt;
    const quint32 count = qFromLittleEndian<quint32>(pack + 4);
    if (count > quint32((size - HeaderSize - FrameSizeSize) / EntrySize))
        return std::nullopt;
    Contents contents;
    contents.entries.reserve(count);
    const char *e = pack + HeaderSize;
    for (quint32 i = 0; i < count; ++i, e += EntrySize)
        contents.entries.push_back({qFromLittleEndian<qint32>(e), qFromLittleEndian<quint32>(e + 4)});
    const quint32 headsSize = qFromLittleEndian<quint32>(e);
    e += FrameSizeSize;
    if (headsSize > quint64(size - (e - pack)))
        return std::nullopt;
    contents.heads = e;
    contents.headsSize = headsSize;
    contents.rows = e + headsSize;
    contents.rowsSize = size - (contents.rows - pack);
    return contents;
}

std::optional<Split> split(const QByteArray &file, int width, int height)
{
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
