#pragma once

#include "palette.h"

#include <QImage>

#include <functional>
#include <string_view>

// A 16 x 16 button glyph drawn as one character per pixel. It renders as
// the pair of pictures a button takes: the normal state, and beside it the
// disabled state, embossed from the glyph's lines. Characters that stand
// for one colour in every glyph:
//   .  background (olive, which the button treats as transparent)
//   k  black
//   r  red
//   g  grey
class CharacterGlyph
{
public:
    static constexpr int CellSize = 16;
    using Rows = const char *const (&)[CellSize];

    // lineCharacters are the characters that make the glyph's lines, the
    // ones that stay in the disabled state.
    CharacterGlyph(Rows rows, std::string_view lineCharacters);

    // The character at (x, y); '.' outside the cell.
    char at(int x, int y) const;

    // A 32 x 16 Format_Indexed8 image whose indices and colour table are
    // those of Palette::standard16(): the normal state on the left, the
    // disabled state on the right. A character other than the ones above
    // takes its colour from shade, which sees where it stands.
    QImage render(const std::function<Palette::Index(int x, int y)> &shade = {}) const;

private:
    bool isLine(int x, int y) const;
    Palette::Index normalPixel(int x, int y, const std::function<Palette::Index(int x, int y)> &shade) const;
    Palette::Index disabledPixel(int x, int y) const;

    const char *const *m_rows;
    std::string_view m_lineCharacters;
};
