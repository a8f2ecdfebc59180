#include "descrambler.h"

#include <algorithm>
#include <cstring>
#include <stdexcept>

namespace Descrambler {

namespace {
// Exchanges n bytes at a and at b, which do not overlap, through a small
// buffer: three block copies instead of a byte-by-byte swap.
void exchange(uchar *a, uchar *b, qsizetype n)
{
    uchar buffer[256];
    while (n > 0) {
        const auto chunk = std::min<qsizetype>(n, qsizetype(sizeof buffer));
        std::memcpy(buffer, a, size_t(chunk));
        std::memcpy(a, b, size_t(chunk));
        std::memcpy(b, buffer, size_t(chunk));
        a += chunk;
        b += chunk;
        n -= chunk;
    }
}
} // namespace

void descrambleInPlace(QImage &picture, qint32 pictureNo)
{
    if (picture.isNull())
        return;
    if (picture.format() != QImage::Format_Indexed8)
        throw std::invalid_argument("descramblePicture: the picture is not 8-bit indexed");
    // A negative number would give a negative key index.
    if (pictureNo < 0)
        throw std::invalid_argument("descramblePicture: negative picture number");

    const int w = blockWidth(picture.width());
    int k = startKeyIndex(pictureNo);

    // bits() once: scanLine() would check for sharing on every row.
    uchar *row = picture.bits();
    const qsizetype stride = picture.bytesPerLine();
    for (int y = 0; y < picture.height(); ++y, row += stride) {
        const int a = SwapStartA[k] * w;
        const int b = (SwapStartB[k] + 20) * w;
        const int n = SwapLength[k] * w;
        // Segment A ends by 18w + 1 and segment B starts at 20w or later, so
        // they never overlap; for w == 0 they are the same byte, which stays.
        if (w > 0)
            exchange(row + a, row + b, n + 1);
        k = k == 9 ? 0 : k + 1;
    }
}

QImage descramblePicture(const QImage &picture, qint32 pictureNo)
{
    QImage target = picture.copy();
    descrambleInPlace(target, pictureNo);
    return target;
}

} // namespace Descrambler
