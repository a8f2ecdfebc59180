/*
 * Provides a weighted squared RGB distance and a linear nearest-entry search over a palette that
 * uses it.
 */
#include "colourdistance.h"

int colourDistance(QRgb a, QRgb b)
{
    const int dr = qRed(a) - qRed(b);
    const int dg = qGreen(a) - qGreen(b);
    const int db = qBlue(a) - qBlue(b);
    // For example, (10,0,0) against (0,0,0) gives 300; the largest possible value, 9 × 255² =
    // 585225, fits in an int.
    return 3 * dr * dr + 4 * dg * dg + 2 * db * db;
}

int nearestColour(const QList<QRgb> &table, QRgb colour)
{
    int best = 0;
    int bestDistance = 0;
    for (int i = 0; i < table.size(); ++i) {
        const int distance = colourDistance(table[i], colour);
        if (i == 0 || distance < bestDistance) {
            best = i;
            bestDistance = distance;
        }
    }
    return best;
}
