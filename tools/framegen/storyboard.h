#pragma once

#include <QList>

// The two films as data: one row per frame, holding only what the storyboard
// tables list. Air flow, leak clouds, warning lamps and part labels follow
// from the rows (see framecontent.h), so no frame can lose one by a typo.

// Upper (reaction) piston: rest, both seats closed while moving, inlet open,
// holding, releasing, inlet wide open without back-pressure, touching the
// relay piston, at its stop.
enum class UpperState { O0, O1, O2, OL, OA, O3, OK, OF };
// Relay piston, same meanings for inlet II / outlet II.
enum class RelayState { R0, R1, R2, RL, RA, RF };

// Arrows and highlights drawn on top of the derived air flow.
enum Extra : unsigned {
    ExtraNone = 0,
    MarkOutlet1 = 1u << 0,
    MarkInlet1 = 1u << 1,
    MarkOutlet2 = 1u << 2,
    MarkInlet2 = 1u << 3,
    MarkContact = 1u << 4, // where the upper piston meets the relay piston
    MarkControlZero = 1u << 5, // control chamber "0 bar"
    MarkLineZero = 1u << 6, // "0 bar" behind the break
    MarkRubber = 1u << 7, // the rubber spring is squeezed
    MarkWarning = 1u << 8, // the lit lamp and the 5,5 bar line
    MarkPedalBar = 1u << 9,
    MarkBrakeChambers = 1u << 10,
    MarkSupplyDisplay = 1u << 11, // the driver's reservoir gauge and the lamp
    ArrowPlungerDown = 1u << 12,
    ArrowRelayDown = 1u << 13,
    ArrowRelayUp = 1u << 14, // pressure under the relay piston lifts it
    ArrowPistonUp = 1u << 15, // pressure under the upper piston pushes back
    ArrowControlFeed = 1u << 16, // 21 -> bore -> control chamber
    ArrowControlVent = 1u << 17, // control chamber -> bore -> 21, on to 3
    ArrowRefill = 1u << 18, // "vom Kompressor" into the broken circuit's reservoir
};

struct FrameRow {
    int pedal = 0; // percent of full travel
    UpperState upper = UpperState::O0;
    RelayState relay = RelayState::R0;
    double p11 = 8.0, p21 = 0.0, p12 = 8.0, p22 = 0.0; // bar
    unsigned extras = ExtraNone;
    const char *caption = ""; // UTF-8
};

// One point of the rubber spring's characteristic: the squeeze in pixels
// under a force, given in bar acting on a piston face.
struct RubberPoint {
    double force;
    double squeeze;
};

struct Film {
    int number; // 1 or 2
    int firstPicture; // picture number of frame 1
    int height; // picture height in pixels
    int brokenCircuit; // 1: line 21 is broken, 2: line 22
    QList<FrameRow> rows;
    // Squeeze of the rubber spring over the force it carries, rising; the
    // rows' holding positions follow from it.
    QList<RubberPoint> rubber;

    int frameCount() const { return int(rows.size()); }
    int pictureNo(int frame) const { return firstPicture + frame - 1; }
    const FrameRow *previous(int frame) const { return frame > 1 ? &rows[frame - 2] : nullptr; }
};

class Storyboard
{
public:
    static Film film1();
    static Film film2();
};
