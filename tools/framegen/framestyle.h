#pragma once

#include <QColor>
#include <QPainter>
#include <QRect>

// Colours, shades and hatching shared by every region of a frame. Each
// space is coloured by the air it holds; the shade follows the pressure.
namespace FrameStyle {

enum class Air { Supply, Circuit1, Circuit2 };

inline const QColor Black(0, 0, 0);
inline const QColor White(255, 255, 255);
inline const QColor HousingGrey(172, 172, 172);
inline const QColor HousingHatch(118, 118, 118);
inline const QColor Steel(216, 220, 226);
inline const QColor SteelHatch(150, 156, 166);
inline const QColor Rubber(44, 44, 48);
inline const QColor MarkOrange(240, 128, 0);
inline const QColor MarkText(170, 80, 0); // orange dark enough for text
inline const QColor ChangedRow(255, 226, 180); // status row that changed
inline const QColor LeakYellow(255, 224, 40);
inline const QColor LeaderDark(40, 40, 40);
inline const QColor PanelGrey(242, 242, 242);
inline const QColor CaptionBack(38, 52, 78);
inline const QColor LampOn(240, 30, 20);
inline const QColor LampOff(110, 110, 110);

QColor strong(Air air);
QColor fill(Air air, double bar); // white at 0 bar
QColor dots(Air air, double bar);
QColor dark(Air air); // arrows and readings
QColor mix(const QColor &a, const QColor &b, double t);
double shadeStep(double bar);

// A space holding air at the given pressure; supply air is dotted so that
// it reads without colour.
void airRect(QPainter &p, const QRect &r, Air air, double bar);
void housingRect(QPainter &p, const QRect &r); // 45 degree hatching
void partRect(QPainter &p, const QRect &r); // moving part, hatched the other way

QString barText(double bar); // "3,0"

} // namespace FrameStyle
