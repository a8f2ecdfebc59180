/*
 * Paints one frame onto a white RGB32 image. It derives the frame content and the valve geometry
 * for this row, plus the geometry for the previous row from frame 2 on. It then draws the valve
 * section, the instrument panel and the caption strip, in that order, through a shared Scene, and
 * runs the layout check once painting has ended.
 */
#include "framepainter.h"

#include "captionstrip.h"
#include "framecontent.h"
#include "framestyle.h"
#include "instrumentpanel.h"
#include "layoutcheck.h"
#include "scene.h"
#include "valvegeometry.h"
#include "valvesection.h"

#include <QPainter>
#include <optional>

FramePainter::FramePainter(const FontSet &fonts) : m_fonts(fonts) {}

QImage FramePainter::paint(const Film &film, int frame) const
{
    QImage image(Width, film.height, QImage::Format_RGB32);
    image.fill(FrameStyle::White);
    const FrameRow &row = film.rows.at(frame - 1);
    const FrameContent content = deriveContent(film, frame);
    const ValveGeometry g(row, film);
    const std::optional<ValveGeometry> before =
        frame > 1 ? std::optional<ValveGeometry>(std::in_place, film.rows.at(frame - 2), film) : std::nullopt;
    LayoutCheck check(QStringLiteral("film %1 frame %2").arg(film.number == 1 ? "I" : "II").arg(frame));
    QPainter p(&image);
    p.setRenderHint(QPainter::TextAntialiasing, true);
    p.setBrushOrigin(0, 0);
    // The last Scene value cycles with the frame number: frames 1, 2 and 3 give 0, 2 and -2, and
    // the pattern repeats.
    const Scene s{&p, &check, &m_fonts, &film, &row, &content, &g, before ? &*before : nullptr, frame, (frame % 3 - 1) * 2};
    ValveSection::draw(s);
    InstrumentPanel::draw(s);
    CaptionStrip::draw(s);
    p.end();
    // The painter is ended first so that the image is fully drawn; verify throws LayoutError if a
    // readability rule was broken.
    check.verify();
    return image;
}
