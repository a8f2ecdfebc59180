#pragma once

#include "frametables.h"
#include "picturememory.h"

#include <QImage>
#include <QString>
#include <array>
#include <optional>

// The 74 frame pictures, loaded at once while the main window is built and
// held for the whole run. A picture is reached by its number (1-36, 51-88);
// each is an 8-bit indexed QImage whose pixels live in the store, so a copy
// of one must not outlive it.
class PictureStore
{
public:
    // Empty until load().
    PictureStore() = default;

    // Loads the pictures built into the program, or those of source: a
    // picture pack file or a directory of ImageNN.bmp files (for tests).
    // Every picture is checked; throws std::runtime_error naming the first
    // one that is missing or not as expected. A store is loaded once; a
    // second call throws std::logic_error.
    void load(const QString &source = {});

    // Throws std::out_of_range for a number that has no picture.
    QImage &picture(qint32 pictureNo);
    const QImage &picture(qint32 pictureNo) const;

    // The pictures in the order the restoring pass visits them.
    using Pictures = std::array<QImage, FrameTables::PictureCount>;

    // What all pictures take together in memory.
    static std::size_t memoryBytes();

    // Unpacks a pack held in memory into pictures laid over memory (of
    // memoryBytes()), as the store loads its own: every head is checked
    // before any block is unpacked. Throws std::runtime_error naming the
    // first picture that is missing or damaged, or the pack (as where) when
    // it is unreadable. releaseRead: the pack is a read-only file mapping
    // whose pages may be handed back once their block is unpacked.
    static void unpack(const char *pack, qsizetype size, const QString &where, uchar *memory, Pictures &pictures,
                       bool releaseRead = false);

private:
    void loadPack(const QString &path);
    void loadDirectory(const QString &directory);
    // The picture at index, made over its place in memory.
    static QImage &adopt(uchar *memory, Pictures &pictures, int index);

    static int slot(qint32 pictureNo);

    // Declared first, so the pictures that live in it go before it does.
    std::optional<PictureMemory> memory_;
    Pictures pictures_;
};
