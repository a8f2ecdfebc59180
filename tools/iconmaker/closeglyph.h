#pragma once

#include <QImage>

// The close button's glyph, in the info glyph's format: left the normal
// state, a bold black diagonal cross with a soft grey edge; right the
// disabled state, the cross embossed in grey and white.
class CloseGlyph
{
public:
    // A 32 x 16 Format_Indexed8 image whose indices and colour table are
    // those of Palette::standard16().
    static QImage render();
};
