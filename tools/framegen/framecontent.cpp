#include "framecontent.h"

#include "mechanism.h"

#include <QString>

namespace {

using Seats = SeatStates;
using Mechanism::seatsOf;

// A part is named where the caption speaks of it.
unsigned labelsFromCaption(const QString &caption)
{
    struct Word { const char *word; unsigned labels; };
    static const Word words[] = {
        {"Pedal", LabelPedal},
        {"Bremspedal", LabelPedal}, // the word search is case-sensitive
        {"Stößel", LabelPlunger},
        {"Gummifeder", LabelRubber},
        {"Oberer Kolben", LabelUpperPiston},
        {"Rückstellfeder", LabelReturnSpring},
        {"Ventilkörper", LabelValveBody1 | LabelValveBody2},
        {"Steuer", LabelControl | LabelRelayPiston},
        {"Relaiskolben", LabelRelayPiston},
        {"mechanisch", LabelUpperPiston | LabelRelayPiston}, // the one pushes the other
        {"pneumatisch", LabelControl | LabelRelayPiston}, // moved by the control pressure
        {"Pedalgefühl", LabelRubber}, // the rubber spring gives the feel
        {"Entlüftung", LabelExhaust},
        {"entlüftet", LabelExhaust},
        {"Räder", LabelBrakeChambers},
        {"Anschlag", LabelStop},
    };
    unsigned labels = LabelNone;
    for (const Word &w : words)
        if (caption.contains(QString::fromUtf8(w.word)))
            labels |= w.labels;
    return labels;
}

} // namespace

FrameContent deriveContent(const FrameRow &row, const FrameRow *previous, int brokenCircuit, bool endFrame)
{
    FrameContent c;
    const Seats now = seatsOf(row);
    c.inlet1Open = now.inlet1;
    c.outlet1Open = now.outlet1;
    c.inlet2Open = now.inlet2;
    c.outlet2Open = now.outlet2;

    // An open inlet passes air while the line behind it is broken or its
    // delivery pressure is still rising; an open outlet vents while its
    // space holds pressure. A closed seat passes nothing.
    const double before21 = previous ? previous->p21 : 0.0;
    const double before22 = previous ? previous->p22 : 0.0;
    c.feed1 = now.inlet1 && (brokenCircuit == 1 || row.p21 > before21);
    c.feed2 = now.inlet2 && (brokenCircuit == 2 || row.p22 > before22);
    c.toBreak = brokenCircuit == 1 ? now.inlet1 : now.inlet2;
    c.vent1 = now.outlet1 && row.p21 > 0.0;
    c.vent2 = now.outlet2 && row.p22 > 0.0;
    c.controlFill = row.p21 > before21;
    c.controlVent = c.vent1 && row.p21 < before21;

    c.lamp1 = row.p11 < WarningBar;
    c.lamp2 = row.p12 < WarningBar;

    if (previous) {
        const Seats before = seatsOf(*previous);
        c.changed[0] = before.inlet1 != now.inlet1;
        c.changed[1] = before.outlet1 != now.outlet1;
        c.changed[2] = before.inlet2 != now.inlet2;
        c.changed[3] = before.outlet2 != now.outlet2;
    }

    if (endFrame) {
        c.labels = LabelAll;
    } else {
        c.labels = labelsFromCaption(QString::fromUtf8(row.caption));
        if (row.extras & MarkRubber)
            c.labels |= LabelRubber;
        if (row.extras & MarkContact)
            c.labels |= LabelUpperPiston | LabelRelayPiston;
        if (row.extras & MarkControlZero)
            c.labels |= LabelControl;
        if (row.extras & MarkBrakeChambers)
            c.labels |= LabelBrakeChambers;
        if (row.extras & ArrowPlungerDown)
            c.labels |= LabelPlunger;
        // The frame in which the relay piston comes down on its stop.
        if (row.relay == RelayState::RF && previous && previous->relay != RelayState::RF)
            c.labels |= LabelStop | LabelRelayPiston;
    }
    return c;
}
