/*
 * Turns a grid of characters into a 32 x 16 indexed image. at() reads one character and gives '.'
 * outside the cell, normalPixel maps that character to a palette index or asks shade, and
 * disabledPixel embosses the line characters. render walks the cell once and writes both states
 * for each pixel.
 */
#include "characterglyph.h"

#include <stdexcept>
#include <string>

// Keeps only the row pointers and a view of lineCharacters, so both must outlive the glyph; each
// row needs at least CellSize characters.
CharacterGlyph::CharacterGlyph(Rows rows, std::string_view lineCharacters)
    : m_rows(rows)
    , m_lineCharacters(lineCharacters)
{
}

char CharacterGlyph::at(int x, int y) const
{
    if (x < 0 || y < 0 || x >= CellSize || y >= CellSize)
        return '.';
    return m_rows[y][x];
}

bool CharacterGlyph::isLine(int x, int y) const
{
    return m_lineCharacters.find(at(x, y)) != std::string_view::npos;
}

Palette::Index CharacterGlyph::normalPixel(int x, int y, const std::function<Palette::Index(int x, int y)> &shade) const
{
    switch (at(x, y)) {
    case '.':
        return Palette::Olive;
    case 'k':
        return Palette::Black;
    case 'r':
        return Palette::Red;
    case 'g':
        return Palette::Grey;
    }
    // Any character other than '.', 'k', 'r' and 'g' needs a shade; with none given, render throws
    // here.
    if (!shade)
        throw std::invalid_argument(std::string("a glyph character without a colour: ") + at(x, y));
    return shade(x, y);
}

// The usual disabled look: every line turns grey, with a white copy one
// pixel down and right behind it as if pressed into the button face.
// Fills and soft edges go away.
Palette::Index CharacterGlyph::disabledPixel(int x, int y) const
{
    if (isLine(x, y))
        return Palette::Grey;
    // Points outside the cell read as '.', so the top row and left column never get a white copy.
    if (isLine(x - 1, y - 1))
        return Palette::White;
    return Palette::Olive;
}

QImage CharacterGlyph::render(const std::function<Palette::Index(int x, int y)> &shade) const
{
    QImage image(2 * CellSize, CellSize, QImage::Format_Indexed8);
    image.setColorTable(Palette::standard16());
    for (int y = 0; y < CellSize; ++y) {
        uchar *line = image.scanLine(y);
        for (int x = 0; x < CellSize; ++x) {
            line[x] = uchar(normalPixel(x, y, shade));
            // The disabled pixel lands CellSize columns to the right, e.g. (3, 5) is written at
            // (19, 5).
            line[CellSize + x] = uchar(disabledPixel(x, y));
        }
    }
    return image;
}
