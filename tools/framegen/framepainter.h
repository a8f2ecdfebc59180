#pragma once

#include "frametables.h"

#include "fontset.h"
#include "storyboard.h"

#include <QImage>

// Draws one frame of a film from its storyboard row and the previous one.
// There is no code for a particular frame: everything that changes comes
// from the rows. While drawing, the frame is checked for readability.
class FramePainter
{
public:
    static constexpr int Width = FrameTables::PictureWidth;

    explicit FramePainter(const FontSet &fonts);

    // The plain picture of frame n (1-based) as a 32-bit image. Throws
    // LayoutError when the frame breaks a readability rule.
    QImage paint(const Film &film, int frame) const;

private:
    const FontSet &m_fonts;
};
