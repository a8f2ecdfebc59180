/*
 * Builds the German state text for every frame of the given films from the same FrameContent that
 * drawing uses. Each entry joins the seat states, the four pressures, the pedal travel, the
 * warning lamps and, when air escapes, the broken port. table collects the entries in film and
 * frame order and serialises them with FrameTextFile::write.
 */
#include "frametext.h"

#include "framecontent.h"

#include <QStringList>

namespace {

// Pressures read as the gauges print them: "3,0 bar".
QString bar(double value)
{
    return QString::number(value, 'f', 1).replace(QLatin1Char('.'), QLatin1Char(',')) + QStringLiteral(" bar");
}

// "A", "A und B", "A, B und C".
QString listed(const QStringList &items)
{
    // With zero items this gives "", and with one item it gives that item.
    if (items.size() < 2)
        return items.join(QString());
    return items.first(items.size() - 1).join(QStringLiteral(", ")) + QStringLiteral(" und ") + items.last();
}

QString seats(const FrameContent &c)
{
    const struct {
        bool open;
        const char *name;
    } all[] = {{c.inlet1Open, "Einlass I"}, {c.outlet1Open, "Auslass I"}, {c.inlet2Open, "Einlass II"}, {c.outlet2Open, "Auslass II"}};
    QStringList open, closed;
    for (const auto &seat : all)
        (seat.open ? open : closed) << QString::fromUtf8(seat.name);
    if (open.isEmpty())
        return QStringLiteral("Alle Ein- und Auslässe geschlossen.");
    QString text = QStringLiteral("Offen: ") + listed(open);
    if (!closed.isEmpty())
        text += QStringLiteral("; geschlossen: ") + listed(closed);
    return text + QLatin1Char('.');
}

QString lamps(const FrameContent &c)
{
    QStringList on;
    if (c.lamp1)
        on << QStringLiteral("Kreis I");
    if (c.lamp2)
        on << QStringLiteral("Kreis II");
    if (on.isEmpty())
        return QStringLiteral("Warnleuchten aus.");
    return (on.size() == 1 ? QStringLiteral("Warnleuchte ") : QStringLiteral("Warnleuchten ")) + listed(on)
           + QStringLiteral(" an.");
}

} // namespace

FrameTextFile::Entry FrameText::of(const Film &film, int frame)
{
    const FrameRow &row = film.rows.at(frame - 1);
    const FrameContent c = deriveContent(film, frame);
    QStringList state;
    state << seats(c);
    // Each pressure with its circuit and the port the captions speak of.
    state << QStringLiteral("Bremsdruck Kreis I (21): %1, Kreis II (22): %2.").arg(bar(row.p21), bar(row.p22));
    state << QStringLiteral("Vorratsdruck Kreis I (11): %1, Kreis II (12): %2.").arg(bar(row.p11), bar(row.p12));
    // arg replaces only %1; the "%" before "." is not a placeholder and stays as written, so a
    // pedal value of 40 gives "Pedalweg 40 %."
    state << QStringLiteral("Pedalweg %1 %.").arg(row.pedal);
    state << lamps(c);
    // Circuit 1 names port 21, and any other broken circuit names 22.
    if (c.toBreak)
        state << QStringLiteral("Luft entweicht am Leitungsbruch an %1.").arg(film.brokenCircuit == 1 ? 21 : 22);
    return {film.pictureNo(frame), QString::fromUtf8(row.caption), state.join(QLatin1Char(' '))};
}

QByteArray FrameText::table(const QList<Film> &films)
{
    QList<FrameTextFile::Entry> entries;
    for (const Film &film : films) {
        for (int n = 1; n <= film.frameCount(); ++n)
            entries << of(film, n);
    }
    return FrameTextFile::write(entries);
}
