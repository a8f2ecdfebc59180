#pragma once

#include <QtGlobal>
#include <cstddef>

// One block of memory for all frame pictures, fresh from the kernel and
// handed back to it whole when the store goes.
class PictureMemory
{
public:
    explicit PictureMemory(std::size_t bytes);
    ~PictureMemory();
    PictureMemory(const PictureMemory &) = delete;
    PictureMemory &operator=(const PictureMemory &) = delete;

    uchar *data() const { return data_; }

private:
    uchar *data_ = nullptr;
    std::size_t size_ = 0;
    bool mapped_ = false;
};
