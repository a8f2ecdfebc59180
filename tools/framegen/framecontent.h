#pragma once

#include "storyboard.h"

// Part names; shown in the first and last frame and where the caption talks
// about the part or a highlight sits on it.
enum PartLabel : unsigned {
    LabelNone = 0,
    LabelPedal = 1u << 0,
    LabelPlunger = 1u << 1,
    LabelRubber = 1u << 2,
    LabelUpperPiston = 1u << 3,
    LabelReturnSpring = 1u << 4,
    LabelValveBody1 = 1u << 5,
    LabelControl = 1u << 6,
    LabelRelayPiston = 1u << 7,
    LabelValveBody2 = 1u << 8,
    LabelExhaust = 1u << 9,
    LabelBrakeChambers = 1u << 10,
    LabelStop = 1u << 11, // the relay piston's stop
    LabelAll = (1u << 12) - 1,
};

// The supply warning switches here: a lamp is on below it.
inline constexpr double WarningBar = 5.5;

// What a frame shows beyond the row's own entries, worked out from the
// valve states and pressures alone.
struct FrameContent {
    bool inlet1Open = false, outlet1Open = false, inlet2Open = false, outlet2Open = false;
    bool feed1 = false; // 11 -> open inlet I -> 21
    bool feed2 = false; // 12 -> open inlet II -> 22
    bool toBreak = false; // on along the broken line and out, with clouds
    bool vent1 = false; // 21 -> open outlet I -> 3
    bool vent2 = false; // 22 -> open outlet II -> 3
    // The control chamber fills and empties through its bore to the
    // circuit I space, following the pressure there.
    bool controlFill = false; // 21 -> bore -> control chamber
    bool controlVent = false; // control chamber -> bore -> 21 -> outlet I -> 3
    bool lamp1 = false, lamp2 = false;
    // Status rows whose state differs from the previous frame.
    bool changed[4] = {false, false, false, false}; // Einlass I, Auslass I, Einlass II, Auslass II
    unsigned labels = LabelNone;
};

// `previous` is null for the first frame of a film; `endFrame` is true for
// the first and the last frame, which name every part.
FrameContent deriveContent(const FrameRow &row, const FrameRow *previous, int brokenCircuit, bool endFrame);

inline FrameContent deriveContent(const Film &film, int frame)
{
    return deriveContent(film.rows.at(frame - 1), film.previous(frame), film.brokenCircuit,
                         frame == 1 || frame == film.frameCount());
}
