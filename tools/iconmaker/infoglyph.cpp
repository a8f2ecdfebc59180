#include "infoglyph.h"

#include "characterglyph.h"

namespace {

// The normal state, one character per pixel (see CharacterGlyph): the
// black rim of the disc (k), the red question mark (r) and the disc (:),
// dithered yellow and white in a checkerboard. The grey shadow is added
// where a disc pixel lies one step down and right of the question mark, so
// the two always match.
constexpr const char *NormalRows[CharacterGlyph::CellSize] = {
    ".....kkkkk......",
    "...kk:::::kk....",
    "..k:::::::::k...",
    ".k:::rrrr::::k..",
    ".k::rr::rr:::k..",
    "k:::::::rr::::k.",
    "k::::::rr:::::k.",
    "k:::::rr::::::k.",
    "k:::::rr::::::k.",
    "k:::::::::::::k.",
    ".k::::rr:::::k..",
    ".k::::rr:::::k..",
    "..k:::::::::k...",
    "...kk:::::kk....",
    ".....kkkkk......",
    "................",
};

} // namespace

// Disabled, the rim and the question mark are embossed; the disc goes away.
QImage InfoGlyph::render()
{
    const CharacterGlyph glyph(NormalRows, "kr");
    return glyph.render([&glyph](int x, int y) {
        if (glyph.at(x - 1, y - 1) == 'r')
            return Palette::Grey;
        return (x + y) % 2 == 0 ? Palette::Yellow : Palette::White;
    });
}
