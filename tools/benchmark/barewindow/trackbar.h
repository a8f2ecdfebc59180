#pragma once

// The form promotes its two sliders to the viewer's own slider; the floor
// gets the plain QSlider under that name, so it builds the same controls
// without linking anything of the viewer.
#include <QSlider>

class TrackBar : public QSlider
{
public:
    using QSlider::QSlider;
};
