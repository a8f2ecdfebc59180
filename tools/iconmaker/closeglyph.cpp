#include "closeglyph.h"

#include "characterglyph.h"

namespace {

// One character per pixel:
//   .  background (olive, transparent)
//   k  black strokes, three pixels across so the cross reads as bold
//   :  grey edge that softens the stair steps of the diagonals
constexpr const char *NormalRows[CharacterGlyph::CellSize] = {
    "................",
    "................",
    "...::......::...",
    "..:kk:....:kk:..",
    "..:kkk:..:kkk:..",
    "...:kkk::kkk:...",
    "....:kkkkkk:....",
    ".....:kkkk:.....",
    ".....:kkkk:.....",
    "....:kkkkkk:....",
    "...:kkk::kkk:...",
    "..:kkk:..:kkk:..",
    "..:kk:....:kk:..",
    "...::......::...",
    "................",
    "................",
};

} // namespace

// Disabled, only the black strokes are embossed; the soft edge goes away.
QImage CloseGlyph::render()
{
    const CharacterGlyph glyph(NormalRows, "k");
    return glyph.render([&glyph](int x, int y) {
        switch (glyph.at(x, y)) {
        case 'k':
            return Palette::Black;
        case ':':
            return Palette::Grey;
        default:
            return Palette::Olive;
        }
    });
}
