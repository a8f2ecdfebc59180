#include "closeglyph.h"

#include "characterglyph.h"

namespace {

// One character per pixel (see CharacterGlyph): black strokes (k), three
// pixels across so the cross reads as bold, with a grey edge (g) that
// softens the stair steps of the diagonals.
constexpr const char *NormalRows[CharacterGlyph::CellSize] = {
    "................",
    "................",
    "...gg......gg...",
    "..gkkg....gkkg..",
    "..gkkkg..gkkkg..",
    "...gkkkggkkkg...",
    "....gkkkkkkg....",
    ".....gkkkkg.....",
    ".....gkkkkg.....",
    "....gkkkkkkg....",
    "...gkkkggkkkg...",
    "..gkkkg..gkkkg..",
    "..gkkg....gkkg..",
    "...gg......gg...",
    "................",
    "................",
};

} // namespace

// Disabled, only the black strokes are embossed; the soft edge goes away.
QImage CloseGlyph::render()
{
    return CharacterGlyph(NormalRows, "k").render();
}
