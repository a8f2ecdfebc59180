#include "picturememory.h"

#include <new>
#include <sys/mman.h>

PictureMemory::PictureMemory(std::size_t bytes)
    : size_(bytes)
{
    // Small pages on purpose. Advised for huge pages, a start could wait for
    // the kernel to compact memory (its default policy does so for advised
    // ranges when no huge page is free), and on virtual machines that hand
    // free memory back to the host, the whole huge pages are the ones handed
    // back: such a start waited 30-50 ms for the host.
    void *block = mmap(nullptr, bytes, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
    if (block == MAP_FAILED) {
        data_ = static_cast<uchar *>(::operator new(bytes));
        return;
    }
    data_ = static_cast<uchar *>(block);
    mapped_ = true;
    // All of it is written at once: faulting it in with one call costs less
    // than a fault on every page. Only a hint; older kernels fault as usual.
    madvise(block, bytes, MADV_POPULATE_WRITE);
}

PictureMemory::~PictureMemory()
{
    if (mapped_)
        munmap(data_, size_);
    else
        ::operator delete(data_);
}
