// libFuzzer target for the pack the program carries its pictures in: any
// bytes go in as a pack, and the store must either reject them with its own
// error or unpack them without touching memory outside the pack and the
// pictures' places. See tools/run-fuzz.sh.

#include "picturestore.h"

#include <cstddef>
#include <cstdint>
#include <stdexcept>
#include <vector>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    // Made once, as every run needs the same 15.5 MiB; on the heap, so that
    // AddressSanitizer guards its end.
    static std::vector<uchar> memory(PictureStore::memoryBytes());
    static PictureStore::Pictures pictures;
    try {
        PictureStore::unpack(reinterpret_cast<const char *>(data), qsizetype(size), QStringLiteral("fuzz"),
                             memory.data(), pictures);
    } catch (const std::runtime_error &) {
        // Rejected, as a damaged pack stops the start.
    }
    return 0;
}
