#pragma once

#include "mechanism.h"
#include "storyboard.h"

#include <QPointF>

// Where the valve's fixed parts lie and where its moving parts stand in one
// frame. All lengths are whole pixels so that edges stay crisp and flat
// areas stay flat. Strokes are exaggerated on purpose, above all the
// contact gap and the relay piston's way to its stop.
class ValveGeometry
{
public:
    // Across: the axis, the bore and the housing walls.
    static constexpr int Axis = 165; // x of the valve axis
    static constexpr int BoreR = 56; // inner radius of the housing bore
    static constexpr int Wall = 14;
    static constexpr int Left = Axis - BoreR - Wall; // housing outer left
    static constexpr int Right = Axis + BoreR + Wall;
    static constexpr int BoreLeft = Axis - BoreR;
    static constexpr int BoreRight = Axis + BoreR;
    static constexpr int PinOffset = 40; // push pins at Axis +- PinOffset
    static constexpr int PinHalf = 3;
    static constexpr int Seat1R = 22; // inlet seat bores
    static constexpr int Seat2R = 22;
    static constexpr int Disc1R = 30; // valve body discs
    static constexpr int Disc2R = 30;
    static constexpr int Stem1Half = 10; // upper piston's stem, exhaust seat I
    static constexpr int Stem2Half = 11; // relay piston's stem, exhaust seat II
    static constexpr int Tube2Half = 11; // valve body II's hollow tube
    static constexpr int ExitHalf = 10; // exhaust outlet to port 3
    static constexpr int StopInner = 25; // the relay stop lugs span Axis +- 25..39
    static constexpr int StopOuter = 39;

    // Down the axis, at rest.
    static constexpr int PlungerTop = 22;
    static constexpr int CapTop = 86; // housing cap
    static constexpr int CapBottom = 93;
    static constexpr int PlateTop = 95; // plunger plate on the rubber spring
    static constexpr int PlateHeight = 5;
    static constexpr int RubberHeight = 26; // unloaded
    static constexpr int PistonTop = PlateTop + PlateHeight + RubberHeight; // 126
    static constexpr int PistonHeight = 10;
    static constexpr int Partition1Top = 199;
    static constexpr int Partition1Bottom = 206; // inlet seat I (underside)
    static constexpr int DiscHeight = 8;
    static constexpr int Partition2Top = 259;
    static constexpr int Partition2Bottom = 266;
    static constexpr int RelayTop = 288;
    static constexpr int Partition3Top = 331;
    static constexpr int Partition3Bottom = 338; // inlet seat II (underside)
    static constexpr int Partition4Top = 366;
    static constexpr int Partition4Bottom = 373;
    static constexpr int HousingBottom = 379;
    static constexpr int BottomSlab = 7; // housing bottom below the exhaust space
    static constexpr int ExitLength = 5; // outlet stub below the bottom slab

    // Strokes (px): the mechanism's numbers.
    static constexpr int PlungerStroke = 60; // at 100 % pedal
    static constexpr int Outlet1Gap = 12; // exhaust seat I above valve body I at rest
    static constexpr int Outlet2Gap = 6;
    static constexpr int ContactGap = 30; // push pins above the relay piston at rest
    static constexpr int RelayStop = 22; // relay piston travel to its stop
    // An open seat shows at least this gap, so it reads on a projector.
    static constexpr int MinOpening = 6;
    // A piston within this of its holding position holds.
    static constexpr int HoldTolerance = 1;

    // Port positions (centre line y of the bores): each opens into its
    // space even with the piston above it at its lowest.
    static constexpr int Port21Y = 193;
    static constexpr int Port11Y = 238;
    static constexpr int Port22Y = 325;
    static constexpr int Port12Y = 352;
    static constexpr int PipeHalf = 5;

    // The pedal lever turns about a fixed pivot at the left and rests on the
    // plunger top; it lies level at half travel, so its pad stays in the
    // picture at rest and clear of the cap at full travel.
    static constexpr double PedalPivotX = 24;
    static constexpr double PedalPivotY = PlungerTop + PlungerStroke / 2.0 - 5;
    static constexpr double LeverLength = 160;
    static constexpr double LeverWidth = 10;

    ValveGeometry(const FrameRow &row, const Film &film);

    const MechanismState &mechanism() const { return m_state; }
    int upperTravel() const { return m_upper; } // downward, px
    int relayTravel() const { return m_relay; }
    int plungerTravel() const { return m_plunger; }
    int rubberSqueeze() const { return m_plunger - m_upper; }
    int body1Travel() const { return m_body1; }
    int body2Travel() const { return m_body2; }

    bool inlet1Open() const { return m_upper > Outlet1Gap; }
    bool outlet1Open() const { return m_upper < Outlet1Gap; }
    bool inlet2Open() const { return m_relay > Outlet2Gap; }
    bool outlet2Open() const { return m_relay < Outlet2Gap; }
    bool touching() const { return m_state.touching; }
    bool relayOnStop() const { return m_relay >= RelayStop; }

    // Derived positions.
    int pistonTop() const { return PistonTop + m_upper; }
    int pistonBottom() const { return pistonTop() + PistonHeight; }
    int lipBottom() const { return Partition1Bottom - Outlet1Gap + m_upper; }
    int disc1Top() const { return Partition1Bottom + m_body1; }
    int relayTop() const { return RelayTop + m_relay; }
    int relayBottom() const { return relayTop() + PistonHeight; }
    int relayLipBottom() const { return Partition3Bottom - Outlet2Gap + m_relay; }
    int disc2Top() const { return Partition3Bottom + m_body2; }
    int pinEnd() const { return RelayTop - ContactGap + m_upper; }
    int plungerTop() const { return PlungerTop + m_plunger; }
    int plateTop() const { return PlateTop + m_plunger; }
    static int stopTop() { return RelayTop + PistonHeight + RelayStop; }
    QPointF leverPivot() const { return {PedalPivotX, PedalPivotY}; }
    QPointF leverEnd() const; // centre line of the lever, at the pad

private:
    MechanismState m_state;
    int m_plunger = 0;
    int m_upper = 0;
    int m_relay = 0;
    int m_body1 = 0;
    int m_body2 = 0;
};
