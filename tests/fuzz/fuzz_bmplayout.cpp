// libFuzzer target for the reader of the stored pictures: any bytes go in
// as a file, and the reader must either reject them or read them without
// touching memory outside the file and the image. See tools/run-fuzz.sh.

#include "bmplayout.h"

#include <cstddef>
#include <cstdint>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    const QByteArray file = QByteArray::fromRawData(reinterpret_cast<const char *>(data), qsizetype(size));

    // The way the picture store reads: the size first, then the rows into
    // memory of exactly that size.
    BmpLayout::Fault fault;
    const QSize found = BmpLayout::readSize(file, &fault);
    if (found.isValid() != (fault == BmpLayout::Fault::None))
        __builtin_trap();
    if (found.isValid()) {
        QImage image(found, QImage::Format_Indexed8);
        if (!image.isNull())
            BmpLayout::readInto(file, image);
    }

    // And in one go.
    const QImage decoded = BmpLayout::decode(file, &fault);
    if (!decoded.isNull() && (decoded.size() != found || decoded.format() != QImage::Format_Indexed8))
        __builtin_trap();
    return 0;
}
