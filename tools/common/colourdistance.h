#pragma once

#include <QList>
#include <QRgb>

// How far apart two colours look (alpha ignored): squared channel
// differences, green weighing most and blue least, roughly as the eye sees
// them. Both palette builders map colours with it.
int colourDistance(QRgb a, QRgb b);

// The index of the entry of table closest to colour; the lowest index wins
// a tie. 0 for an empty table.
int nearestColour(const QList<QRgb> &table, QRgb colour);
