#pragma once

#include <QtGlobal>
#include <array>

// The two films and which stored picture shows frame n of each. The pictures
// are numbered 1-36 (film I) and 51-88 (film II); 37-50 are unused.
namespace FrameTables {

struct Film
{
    qint32 code;         // the main window's FilmNo while the film is chosen
    qint32 frameCount;
    qint32 firstPicture; // picture number of frame 1
    int height;          // of every picture of the film; all are PictureWidth wide
    const char *caption; // the film's radio button

    constexpr qint32 lastPicture() const { return firstPicture + frameCount - 1; }
    constexpr bool holds(qint32 pictureNo) const { return pictureNo >= firstPicture && pictureNo <= lastPicture(); }

    // Picture number of frame n, or 0 when n is not a frame of the film.
    constexpr qint32 pictureNo(qint32 n) const { return n >= 1 && n <= frameCount ? firstPicture - 1 + n : 0; }
};

// Film II's code is 5, not 1: the codes are those the program has always
// kept in FilmNo, and a frame is drawn for exactly these two.
inline constexpr Film Film1{0, 36, 1, 430, "Ausfall Bremskreis I"};
inline constexpr Film Film2{5, 38, 51, 428, "Ausfall Bremskreis II"};

// In the order the pictures are stored and restored.
inline constexpr std::array<Film, 2> Films{Film1, Film2};

inline constexpr int PictureWidth = 510;
inline constexpr int PictureCount = Film1.frameCount + Film2.frameCount;

// Height of picture p, one of a film's pictures.
constexpr int pictureHeight(qint32 p)
{
    return Film1.holds(p) ? Film1.height : Film2.height;
}

// All picture numbers in the order the restoring pass visits them.
constexpr qint32 pictureNoAt(int index)
{
    return index < Film1.frameCount ? Film1.firstPicture + index : Film2.firstPicture + (index - Film1.frameCount);
}

} // namespace FrameTables
