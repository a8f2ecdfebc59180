#pragma once

#include "frametextfile.h"
#include "storyboard.h"

#include <QByteArray>
#include <QList>

// A frame in words, for a screen reader: the caption exactly as drawn, and
// what the picture shows of the valve's state, worked out from the same row
// and by the same rules as the picture (framecontent.h). So a changed row
// changes picture and words together.
namespace FrameText {

FrameTextFile::Entry of(const Film &film, int frame);

// The text table of the given films, as the viewer reads it.
QByteArray table(const QList<Film> &films);

} // namespace FrameText
