#pragma once

#include "scene.h"

#include <QColor>
#include <QFont>
#include <QList>
#include <QPointF>
#include <QRectF>
#include <QString>

// The small drawing pieces every region uses. Each one also tells the
// layout check where it went.
namespace Draw {

// Text in `rect` with Qt alignment `flags`; returns the box it takes.
QRectF text(const Scene &s, const QRectF &rect, int flags, const QString &str, const QFont &font,
            const QColor &colour, int minimum = LayoutCheck::MinTextHeight);

// A flow arrow along `points`, tip at the last one, shifted by the frame's
// phase. `name` identifies it in layout errors.
void arrow(const Scene &s, const QString &name, QList<QPointF> points, const QColor &fillColour,
           const QColor &outline);

// A part name with a dark leader line to `target`, through `via` if given.
void leader(const Scene &s, const QString &str, QPoint textPos, bool rightAligned, QPointF target,
            const QList<QPointF> &via = {});

void portBox(const Scene &s, const QString &str, QPoint centre);

void spring(QPainter &p, int x, int top, int bottom, int halfWidth, int turns);

// Orange highlights.
void markEllipse(const Scene &s, const QString &name, const QRectF &r);
void markRect(const Scene &s, const QString &name, const QRectF &r, double radius = 6.0);

} // namespace Draw
