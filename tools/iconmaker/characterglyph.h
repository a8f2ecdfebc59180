#pragma once

#include "palette.h"

#include <QImage>

#include <functional>
#include <string_view>

// A 16 x 16 button glyph drawn as one character per pixel, '.' being the
// olive background that the button treats as transparent. It renders as
// the pair of pictures a button takes: the normal state, coloured by the
// caller, and beside it the disabled state, embossed from the glyph's lines.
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
    // those of Palette::standard16(): normalPixel's colours on the left,
    // the disabled state on the right.
    QImage render(const std::function<Palette::Index(int x, int y)> &normalPixel) const;

private:
    bool isLine(int x, int y) const;
    Palette::Index disabledPixel(int x, int y) const;

    const char *const *m_rows;
    std::string_view m_lineCharacters;
};
