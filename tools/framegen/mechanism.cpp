#include "mechanism.h"

#include "valvegeometry.h"

#include <QString>
#include <QStringList>
#include <algorithm>
#include <cmath>

namespace {

using G = ValveGeometry;
using Support = MechanismState::Support;

// Where the air alone holds the relay piston: its piston code, as long as
// there is control pressure; without it the piston rests.
double relayByAir(const FrameRow &row)
{
    if (row.p21 <= 0.0)
        return 0.0;
    switch (row.relay) {
    case RelayState::R0: return 0.0;
    case RelayState::RA: return std::max(0, G::Outlet2Gap - G::MinOpening);
    case RelayState::R1:
    case RelayState::RL: return G::Outlet2Gap;
    case RelayState::R2: return G::Outlet2Gap + G::MinOpening;
    case RelayState::RF: return G::RelayStop;
    }
    return 0.0;
}

// A piston within a pixel of its holding position holds there.
double snap(double travel, int holding)
{
    return std::abs(travel - holding) <= G::HoldTolerance ? holding : travel;
}

// What the piston codes say about each seat.
struct Seats {
    bool inletOpen, outletOpen;
};

// The three ways a piston holds its seat pair.
constexpr Seats Venting{false, true}, BothClosed{false, false}, Feeding{true, false};

// The two pistons' codes are separate lists, so each has its own table.
Seats upperSeats(UpperState u)
{
    switch (u) {
    case UpperState::O0:
    case UpperState::OA: return Venting;
    case UpperState::O1:
    case UpperState::OL: return BothClosed;
    case UpperState::O2:
    case UpperState::O3:
    case UpperState::OK:
    case UpperState::OF: return Feeding;
    }
    return BothClosed;
}

Seats relaySeats(RelayState r)
{
    switch (r) {
    case RelayState::R0:
    case RelayState::RA: return Venting;
    case RelayState::R1:
    case RelayState::RL: return BothClosed;
    case RelayState::R2:
    case RelayState::RF: return Feeding;
    }
    return BothClosed;
}

// One seat pair against the code: returns a problem or an empty string.
QString checkSeats(const char *inlet, const char *outlet, int travel, int holding, Seats want)
{
    const int inletGap = travel - holding, outletGap = holding - travel;
    auto one = [](const char *name, int gap, bool open) -> QString {
        if (open && gap < G::MinOpening)
            return QStringLiteral("%1 should be open but shows %2 px").arg(QLatin1String(name)).arg(gap);
        if (!open && gap > 0)
            return QStringLiteral("%1 should be closed but is open by %2 px").arg(QLatin1String(name)).arg(gap);
        return {};
    };
    const QString a = one(inlet, inletGap, want.inletOpen);
    return a.isEmpty() ? one(outlet, outletGap, want.outletOpen) : a;
}

} // namespace

namespace Mechanism {

double squeeze(const QList<RubberPoint> &rubber, double force)
{
    if (rubber.isEmpty())
        return 0.0;
    if (force <= rubber.first().force)
        return rubber.first().squeeze;
    for (qsizetype i = 1; i < rubber.size(); ++i) {
        const RubberPoint &a = rubber[i - 1], &b = rubber[i];
        if (force <= b.force)
            return a.squeeze + (b.squeeze - a.squeeze) * (force - a.force) / (b.force - a.force);
    }
    return rubber.last().squeeze;
}

MechanismState solve(const FrameRow &row, const QList<RubberPoint> &rubber)
{
    MechanismState m;
    m.plunger = G::PlungerStroke * std::clamp(row.pedal, 0, 100) / 100.0;
    const double byAir = relayByAir(row);
    // The pressure under the upper piston pushes back through the rubber.
    m.force = row.p21;
    const double free = m.plunger - squeeze(rubber, m.force);
    if (free < G::ContactGap + byAir) {
        m.upper = std::max(0.0, snap(free, G::Outlet1Gap));
        m.support = free < 0.0 ? Support::Rest : Support::Free;
        m.relay = byAir;
    } else {
        // The pins bear on the relay piston: the pressure under it pushes
        // back as well, and the relay piston goes where the pins put it.
        m.touching = true;
        m.force = row.p21 + row.p22;
        double relay = m.plunger - squeeze(rubber, m.force) - G::ContactGap;
        if (relay < byAir) {
            relay = byAir;
            m.support = Support::Relay;
        } else if (relay > G::RelayStop) {
            relay = G::RelayStop;
            m.support = Support::Stop;
        }
        m.relay = snap(relay, G::Outlet2Gap);
        m.upper = G::ContactGap + m.relay;
    }
    return m;
}

SeatStates seatsOf(const FrameRow &row)
{
    const Seats u = upperSeats(row.upper), r = relaySeats(row.relay);
    return {u.inletOpen, u.outletOpen, r.inletOpen, r.outletOpen};
}

void verify(const Film &film)
{
    QStringList problems;
    const QString filmName = film.number == 1 ? QStringLiteral("I") : QStringLiteral("II");
    for (qsizetype i = 1; i < film.rubber.size(); ++i) {
        if (film.rubber[i].force <= film.rubber[i - 1].force || film.rubber[i].squeeze < film.rubber[i - 1].squeeze)
            problems << QStringLiteral("film %1: the rubber spring's table does not rise at %2 bar")
                            .arg(filmName)
                            .arg(film.rubber[i].force);
    }
    struct Loaded {
        int frame;
        double force;
        int squeeze;
    };
    QList<Loaded> free; // frames where the rubber carries the whole force
    for (int n = 1; n <= film.frameCount(); ++n) {
        const FrameRow &row = film.rows[n - 1];
        const ValveGeometry g(row, film);
        const MechanismState &m = g.mechanism();
        QStringList wrong;
        // s = x + c, with c the spring's answer to the force it carries.
        const int c = g.rubberSqueeze();
        const double spring = squeeze(film.rubber, m.force);
        if (c < 0)
            wrong << QStringLiteral("the rubber spring is stretched by %1 px").arg(-c);
        const bool lowOk = m.support == Support::Rest || m.support == Support::Relay || c >= spring - 1.0;
        const bool highOk = m.support == Support::Stop || c <= spring + 1.0;
        if (!lowOk || !highOk)
            wrong << QStringLiteral("plunger %1 px = piston %2 px + squeeze %3 px, but the rubber gives %4 px at %5 bar")
                         .arg(g.plungerTravel())
                         .arg(g.upperTravel())
                         .arg(c)
                         .arg(spring, 0, 'f', 1)
                         .arg(m.force, 0, 'f', 1);
        if (m.support == Support::Free)
            free.append({n, m.force, c});
        const QString upper = checkSeats("Einlass I", "Auslass I", g.upperTravel(), G::Outlet1Gap, upperSeats(row.upper));
        if (!upper.isEmpty())
            wrong << upper;
        const QString relay = checkSeats("Einlass II", "Auslass II", g.relayTravel(), G::Outlet2Gap, relaySeats(row.relay));
        if (!relay.isEmpty())
            wrong << relay;
        // At full travel the pins may or may not reach the relay piston.
        const bool wantsContact = row.upper == UpperState::OK;
        if (row.upper != UpperState::OF && wantsContact != g.touching())
            wrong << (wantsContact ? QStringLiteral("the upper piston should touch the relay piston but stays %1 px above it")
                                         .arg(g.relayTop() - g.pinEnd())
                                   : QStringLiteral("the upper piston touches the relay piston"));
        if ((row.relay == RelayState::RF) != g.relayOnStop())
            wrong << QStringLiteral("the relay piston is %1 its stop").arg(g.relayOnStop() ? "on" : "off");
        if (!wrong.isEmpty())
            problems << QStringLiteral("film %1 frame %2: %3").arg(filmName).arg(n).arg(wrong.join(QStringLiteral("; ")));
    }
    // Equal force, equal squeeze; more force, never less.
    for (const Loaded &a : free) {
        for (const Loaded &b : free) {
            if (a.force < b.force - 1e-9 ? a.squeeze > b.squeeze + 1 : (std::abs(a.force - b.force) < 1e-9 && std::abs(a.squeeze - b.squeeze) > 1))
                problems << QStringLiteral("film %1 frame %2: squeeze %3 px at %4 bar against %5 px at %6 bar in frame %7")
                                .arg(filmName)
                                .arg(a.frame)
                                .arg(a.squeeze)
                                .arg(a.force, 0, 'f', 1)
                                .arg(b.squeeze)
                                .arg(b.force, 0, 'f', 1)
                                .arg(b.frame);
        }
    }
    if (!problems.isEmpty())
        throw MechanismError(problems.join(QLatin1Char('\n')).toStdString());
}

} // namespace Mechanism
