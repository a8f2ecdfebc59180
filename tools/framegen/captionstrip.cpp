/*
 * Paints the strip along the bottom of the frame: it registers the strip with the layout check,
 * fills the background, draws the right-aligned frame counter, and then draws the caption from the
 * left. The counter is drawn first so that the caption's box can be sized from where the counter
 * text begins.
 */
#include "captionstrip.h"

#include "framestyle.h"
#include "primitives.h"

using namespace FrameStyle;

void CaptionStrip::draw(const Scene &s)
{
    QPainter &p = *s.p;
    const int width = FrameTables::PictureWidth;
    const int top = s.film->height - Height;
    s.check->setRegion(QStringLiteral("Bildunterschrift"), QRectF(0, top, width, Height));
    p.fillRect(QRect(0, top, width, Height), CaptionBack);
    // frame is 1-based, for example "Bild 3/36".
    const QString counter = QStringLiteral("Bild %1/%2").arg(s.frame).arg(s.film->frameCount());
    const QFont counterFont = s.fonts->regular(12);
    const int counterW = QFontMetrics(counterFont).horizontalAdvance(counter);
    const QRectF counterBox = Draw::text(s, QRectF(width - counterW - 6, top, counterW, Height), Qt::AlignVCenter | Qt::AlignRight,
                                         counter, counterFont, White);
    // The caption keeps one size on every frame; one that does not fit
    // runs into the counter and the layout check says so.
    const QFont font = s.fonts->bold(14);
    const QString caption = QString::fromUtf8(s.row->caption);
    const int w = QFontMetrics(font).horizontalAdvance(caption);
    // The box is never narrower than the caption itself, so an overlong caption overlaps the
    // counter instead of being clipped; otherwise it ends 12 px before the counter.
    Draw::text(s, QRectF(6, top, std::max(w, int(counterBox.left()) - 12), Height), Qt::AlignVCenter | Qt::AlignLeft, caption,
               font, White, LayoutCheck::MinCaptionHeight);
}
