#include "picturememory.h"

#include <cstdint>
#include <new>
#include <sys/mman.h>

namespace {
constexpr std::size_t HugePage = std::size_t(2) << 20;

std::size_t roundUp(std::size_t bytes, std::size_t to) { return (bytes + to - 1) / to * to; }
} // namespace

PictureMemory::PictureMemory(std::size_t bytes)
    // A huge page is only used for a whole aligned 2 MiB of the mapping, so
    // the end is rounded up too: the last part would otherwise take small
    // pages one by one.
    : size_(roundUp(bytes, HugePage))
{
    // Mapped with room to spare, then trimmed to the aligned part.
    const std::size_t spare = size_ + HugePage;
    void *block = mmap(nullptr, spare, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
    if (block == MAP_FAILED) {
        data_ = static_cast<uchar *>(::operator new(bytes));
        return;
    }
    const auto start = reinterpret_cast<std::uintptr_t>(block);
    const auto aligned = roundUp(start, HugePage);
    if (aligned > start)
        munmap(block, aligned - start);
    if (const std::size_t tail = start + spare - (aligned + size_))
        munmap(reinterpret_cast<void *>(aligned + size_), tail);
    data_ = reinterpret_cast<uchar *>(aligned);
    // Only a hint: where huge pages are not available this changes nothing.
    madvise(data_, size_, MADV_HUGEPAGE);
    mapped_ = true;
}

PictureMemory::~PictureMemory()
{
    if (mapped_)
        munmap(data_, size_);
    else
        ::operator delete(data_);
}
