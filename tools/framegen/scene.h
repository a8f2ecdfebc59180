#pragma once

#include "fontset.h"
#include "framecontent.h"
#include "layoutcheck.h"
#include "storyboard.h"
#include "valvegeometry.h"

#include <QPainter>

// Everything one frame is drawn from, handed to each picture region.
struct Scene {
    QPainter *p;
    LayoutCheck *check;
    const FontSet *fonts;
    const Film *film;
    const FrameRow *row;
    const FrameContent *content;
    const ValveGeometry *g;
    const ValveGeometry *before; // the previous frame's, null in frame 1
    int frame;
    int phase; // -2, 0, 2: shifts flow arrows from frame to frame

    bool extra(unsigned which) const { return (row->extras & which) != 0; }
    bool label(unsigned which) const { return (content->labels & which) != 0; }
};
