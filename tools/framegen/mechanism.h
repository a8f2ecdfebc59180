#pragma once

#include "storyboard.h"

#include <QList>
#include <stdexcept>

// Pedal, rubber spring and pistons as one mechanism. The pedal travel is
// the one input: the plunger goes down s = stroke * % / 100; the rubber
// spring squeezes by c under the force it carries, and the upper piston
// follows with x = s - c. Past the contact gap it pushes the relay piston
// and then also carries the pressure under that one. Stops take up what
// the rubber does not: the rest position above, the relay piston's
// pneumatic position and its stop below.
struct MechanismState {
    enum class Support {
        Free, // the rubber carries the whole force
        Rest, // the upper piston sits on its rest position (c at most the spring's)
        Relay, // the pins only touch the relay piston, which air holds (c at most)
        Stop, // the relay piston sits on its stop (c at least the spring's)
    };
    double plunger = 0; // s, px
    double upper = 0; // x, px
    double relay = 0; // relay piston travel, px
    double force = 0; // bar acting on the rubber, as the pressures give it
    bool touching = false;
    Support support = Support::Free;

    double squeeze() const { return plunger - upper; } // c
};

// A frame whose row the mechanism cannot arrive at: names the frame.
class MechanismError : public std::runtime_error
{
public:
    using std::runtime_error::runtime_error;
};

// Open or closed, each seat, as a row's piston codes say.
struct SeatStates {
    bool inlet1, outlet1, inlet2, outlet2;
};

namespace Mechanism {

SeatStates seatsOf(const FrameRow &row);

// The rubber's squeeze under a force, from the film's table (linear in
// between, flat beyond its ends).
double squeeze(const QList<RubberPoint> &rubber, double force);

MechanismState solve(const FrameRow &row, const QList<RubberPoint> &rubber);

// Checks every frame of the film: s = x + c to 1 px, c never negative and
// never less for more force, the open and closed seats as the row's piston
// codes say, open seats at least 6 px. Throws MechanismError naming every
// frame that breaks one.
void verify(const Film &film);

} // namespace Mechanism
