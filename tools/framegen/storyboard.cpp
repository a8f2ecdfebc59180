/*
 * Holds the two films as literal frame tables. Each function returns a Film with its number,
 * picture numbering and height from FrameTables, its broken circuit, one FrameRow per frame, and
 * that film's rubber table. Fields a row leaves out keep FrameRow's defaults: pedal 0, rest
 * states, 8 bar in 11 and 12, and 0 bar in 21 and 22. ValveGeometry solves each row against
 * film.rubber, and Mechanism::verify checks the resulting positions against the row's piston
 * codes. Pedal values, states and table points therefore have to be changed together.
 */
#include "storyboard.h"

#include "frametables.h"

namespace {

using U = UpperState;
using R = RelayState;

// The rubber spring's characteristic, squeeze in px over the force in bar
// acting on a piston face. It is preloaded: below 2,5 bar it does not give,
// so an inlet stays open (6 px) while the pressure builds at a steady pedal;
// from there it gives and the piston comes back to its holding position.
// Each film has its own table: film I loads the rubber only through the
// contact and has little travel left past it (the relay piston's stop takes
// the rest at full braking), film II loads it through the upper piston over
// the whole pedal travel. One table for both would need about 90 px of
// plunger travel and film II's pedal squeezed into 30-35 %.
QList<RubberPoint> rubber1() { return {{0.0, 0.0}, {2.5, 0.0}, {3.0, 6.0}, {5.0, 6.0}, {8.0, 8.0}}; }
// Points must rise in force. Between points the squeeze is linear, and beyond the last point it
// stays flat, so above 8 bar it stays at the last value.
QList<RubberPoint> rubber2()
{
    // Here 3.5 bar gives 9 px and 5.25 bar gives 15 px, whereas rubber1 stays at 6 px from 3 to 5
    // bar.
    return {{0.0, 0.0}, {2.5, 0.0}, {3.0, 6.0}, {4.0, 12.0}, {5.0, 12.0}, {5.5, 18.0}, {8.0, 20.0}};
}

} // namespace

// Film I: the line behind port 21 is broken. Circuit I builds no pressure,
// the pedal travels on until the upper piston pushes the relay piston.
Film Storyboard::film1()
{
    // Captions that repeat over several frames are named once here, so the repeats cannot drift
    // apart; the header declares them UTF-8, which the umlauts in these literals rely on.
    const char *const refill = "Vorrat Kreis I wird wieder aufgefüllt";
    // In the Film literal the leading 1 is the film number and the trailing 1 is the broken
    // circuit. p21 is set in no row, so it stays at 0 bar throughout, and p12 stays at 8 bar; only
    // p11 and p22 change.
    const char *const carried = "Merke: Relaiskolben wird mechanisch mitgenommen";
    // Up to 45 % the upper piston moves with nothing in 21 while p11 falls frame by frame. From
    // the 50 % row on, the upper piston is OK and relay states appear, so the relay piston is
    // moved by contact alone.
    const char *const graded = "Merke: Kreis II bleibt abstufbar, Pedalweg länger";
    // At a steady 70 %, the relay piston goes from R2 to RL as p22 reaches 3 bar. The pedal then
    // rises to 100 % for 8 bar, and release steps back through RL and RA. The pedal-0 rows only
    // refill p11, and later rows that omit it show the 8 bar default.
    const char *const onlyBraking = "Merke: Luftverlust nur beim Bremsen (Bruch hinter 21)";
    // clang-format off
    return Film{1, FrameTables::Film1.firstPicture, FrameTables::Film1.height, 1, {
        {.caption = "Ausfall Kreis I: Leitungsbruch an 21 – Ruhestellung"},
        {.pedal = 10, .extras = MarkRubber, .caption = "Bremspedal wird betätigt"},
        {.pedal = 20, .upper = U::O1, .extras = MarkOutlet1, .caption = "Auslass I schließt – 21 von Entlüftung 3 getrennt"},
        {.pedal = 30, .upper = U::O2, .p11 = 7.9, .caption = "Einlass I öffnet – Luft strömt von 11 nach 21"},
        {.pedal = 30, .upper = U::O3, .p11 = 7.7, .extras = MarkLineZero, .caption = "Leitungsbruch – kein Druckaufbau in 21"},
        {.pedal = 40, .upper = U::O3, .p11 = 7.5, .extras = MarkControlZero, .caption = "Kein Steuerdruck – Relaiskolben bleibt in Ruhe"},
        {.pedal = 45, .upper = U::O3, .p11 = 7.3, .extras = ArrowPlungerDown, .caption = "Keine Gegenkraft – Pedal geht weiter durch"},
        {.pedal = 50, .upper = U::OK, .p11 = 7.1, .extras = MarkContact, .caption = "Oberer Kolben liegt mechanisch am Relaiskolben an"},
        {.pedal = 60, .upper = U::OK, .relay = R::R1, .p11 = 6.9, .extras = MarkOutlet2, .caption = "Relaiskolben wird mechanisch verschoben – Auslass II zu"},
        {.pedal = 70, .upper = U::OK, .relay = R::R2, .p11 = 6.7, .p22 = 0.5, .caption = "Einlass II öffnet – Luft strömt von 12 nach 22"},
        {.pedal = 70, .upper = U::OK, .relay = R::R2, .p11 = 6.5, .p22 = 1.5, .extras = MarkRubber, .caption = "Druck in 22 drückt zurück – Gegenkraft am Pedal"},
        {.pedal = 70, .upper = U::OK, .relay = R::R2, .p11 = 6.2, .p22 = 2.5, .caption = "Kreis II bremst trotz Ausfall von Kreis I"},
        {.pedal = 70, .upper = U::OK, .relay = R::RL, .p11 = 5.9, .p22 = 3.0, .caption = "Abschlussstellung Kreis II – 22 hält 3 bar"},
        {.pedal = 70, .upper = U::OK, .relay = R::RL, .p11 = 5.6, .p22 = 3.0, .extras = MarkInlet1, .caption = "Einlass I bleibt offen – Vorrat I strömt ins Freie"},
        {.pedal = 70, .upper = U::OK, .relay = R::RL, .p11 = 5.1, .p22 = 3.0, .extras = MarkWarning, .caption = "Vorratsdruck I sinkt – Warnleuchte Kreis I"},
        {.pedal = 70, .upper = U::OK, .relay = R::RL, .p11 = 4.8, .p22 = 3.0, .extras = MarkPedalBar, .caption = "Merkmal: längerer Pedalweg, schwächere Bremsung"},
        {.pedal = 80, .upper = U::OK, .relay = R::R2, .p11 = 4.5, .p22 = 4.5, .caption = "Fahrer tritt stärker – Einlass II öffnet erneut"},
        {.pedal = 90, .upper = U::OK, .relay = R::R2, .p11 = 4.2, .p22 = 6.5, .caption = "Druck in 22 steigt weiter"},
        {.pedal = 100, .upper = U::OF, .relay = R::RF, .p11 = 3.9, .p22 = 8.0, .caption = "Vollbremsung: Kreis II erhält vollen Vorratsdruck"},
        {.pedal = 100, .upper = U::OF, .relay = R::RF, .p11 = 3.6, .p22 = 8.0, .extras = MarkBrakeChambers, .caption = "Räder von Kreis I bleiben ungebremst"},
        {.pedal = 100, .upper = U::OF, .relay = R::RF, .p11 = 3.3, .p22 = 8.0, .caption = "Luft entweicht an 21, solange gebremst wird"},
        {.pedal = 75, .upper = U::OK, .relay = R::RL, .p11 = 3.1, .p22 = 8.0, .extras = ArrowRelayUp, .caption = "Pedal wird gelöst – Einlass II schließt"},
        {.pedal = 60, .upper = U::OK, .relay = R::RA, .p11 = 2.9, .p22 = 5.0, .caption = "Auslass II öffnet – 22 entlüftet über 3"},
        {.pedal = 20, .upper = U::O1, .p11 = 2.8, .p22 = 2.5, .caption = "Einlass I schließt – Luftverlust an 21 endet"},
        {.pedal = 10, .p11 = 2.8, .p22 = 1.0, .caption = "Auslass I und II offen – 22 entlüftet weiter"},
        {.p11 = 3.2, .extras = ArrowRefill, .caption = "Fahrtstellung – Bremse gelöst"},
        {.p11 = 4.0, .extras = ArrowRefill, .caption = refill},
        {.p11 = 4.8, .extras = ArrowRefill, .caption = refill},
        {.p11 = 5.6, .extras = ArrowRefill, .caption = refill},
        {.p11 = 6.4, .extras = ArrowRefill, .caption = carried},
        {.p11 = 7.0, .extras = ArrowRefill, .caption = carried},
        {.p11 = 7.5, .extras = ArrowRefill, .caption = graded},
        {.p11 = 7.8, .extras = ArrowRefill, .caption = graded},
        {.caption = onlyBraking},
        {.caption = onlyBraking},
        {.caption = "Ruhestellung – Leitungsbruch an 21 besteht weiter"},
    }, rubber1()};
    // clang-format on
}

// Film II: the line behind port 22 is broken. Circuit I works and still
// moves the relay piston by air; reservoir II blows off while braking.
Film Storyboard::film2()
{
    // The trailing 2 marks circuit II as broken. p22 is set in no row and stays 0 bar, and p11
    // stays at 8 bar.
    const char *const refill = "Vorrat Kreis II wird wieder aufgefüllt";
    // The pedal holds at 30 % while air in 21 moves the relay piston through R1 and R2 to RF. The
    // upper piston turns from O2 to OL once p21 reaches 3 bar.
    const char *const normal = "Merke: Kreis I arbeitet bei Ausfall von Kreis II normal";
    // The relay piston stays at RF through reapplication and partial release, since 22 never
    // builds back-pressure. Only with the pedal at 0 and p21 at 0.3 bar does it go to RA, and p12
    // stops falling at 2.3 bar.
    const char *const pneumatic = "Merke: Relaiskolben wird weiter pneumatisch betätigt";
    // The 50 % rows with O2 and the 40 % rows with OA then OL settle on new holding pressures in
    // 21 (5.5, then 4 bar). The refill raises p12 from 2.3 to 7.8.
    const char *const watch = "Merke: Pedalgefühl normal – Vorratsdruck beachten!";
    // clang-format off
    return Film{2, FrameTables::Film2.firstPicture, FrameTables::Film2.height, 2, {
        {.caption = "Ausfall Kreis II: Leitungsbruch an 22 – Ruhestellung"},
        {.pedal = 10, .caption = "Bremspedal wird betätigt"},
        {.pedal = 20, .upper = U::O1, .extras = MarkOutlet1, .caption = "Auslass I schließt – 21 von Entlüftung 3 getrennt"},
        {.pedal = 30, .upper = U::O2, .p21 = 0.5, .caption = "Einlass I öffnet – Luft strömt von 11 nach 21"},
        {.pedal = 30, .upper = U::O2, .p21 = 1.0, .caption = "Steuerdruck aus Kreis I wirkt auf den Relaiskolben"},
        {.pedal = 30, .upper = U::O2, .relay = R::R1, .p21 = 1.3, .extras = MarkOutlet2, .caption = "Relaiskolben bewegt sich – Auslass II schließt"},
        {.pedal = 30, .upper = U::O2, .relay = R::R2, .p21 = 1.6, .p12 = 7.9, .caption = "Einlass II öffnet – Luft strömt von 12 nach 22"},
        {.pedal = 30, .upper = U::O2, .relay = R::R2, .p21 = 2.0, .p12 = 7.7, .extras = MarkLineZero, .caption = "Leitungsbruch – kein Druckaufbau in 22"},
        {.pedal = 30, .upper = U::O2, .relay = R::RF, .p21 = 2.5, .p12 = 7.5, .extras = ArrowRelayDown, .caption = "Kein Gegendruck – Relaiskolben geht bis zum Anschlag"},
        {.pedal = 30, .upper = U::OL, .relay = R::RF, .p21 = 3.0, .p12 = 7.2, .extras = MarkRubber | ArrowPistonUp, .caption = "Abschlussstellung Kreis I – 21 hält 3 bar"},
        {.pedal = 30, .upper = U::OL, .relay = R::RF, .p21 = 3.0, .p12 = 6.9, .caption = "Kreis I bremst normal – Pedalgefühl unverändert"},
        {.pedal = 30, .upper = U::OL, .relay = R::RF, .p21 = 3.0, .p12 = 6.5, .extras = MarkInlet2, .caption = "Einlass II bleibt offen – Vorrat II strömt ins Freie"},
        {.pedal = 30, .upper = U::OL, .relay = R::RF, .p21 = 3.0, .p12 = 6.0, .caption = "Luftverlust an 22 nur, solange gebremst wird"},
        {.pedal = 30, .upper = U::OL, .relay = R::RF, .p21 = 3.0, .p12 = 5.6, .caption = "Merkmal: schwächere Bremsung, Zischen am Leck"},
        {.pedal = 30, .upper = U::OL, .relay = R::RF, .p21 = 3.0, .p12 = 5.1, .extras = MarkWarning, .caption = "Vorratsdruck II sinkt – Warnleuchte Kreis II"},
        {.pedal = 50, .upper = U::O2, .relay = R::RF, .p21 = 4.0, .p12 = 4.8, .caption = "Fahrer tritt stärker – Einlass I öffnet erneut"},
        {.pedal = 50, .upper = U::O2, .relay = R::RF, .p21 = 5.0, .p12 = 4.5, .caption = "Druck in 21 steigt weiter"},
        {.pedal = 50, .upper = U::OL, .relay = R::RF, .p21 = 5.5, .p12 = 4.2, .caption = "Neue Abschlussstellung – 21 hält 5,5 bar"},
        {.pedal = 100, .upper = U::OF, .relay = R::RF, .p21 = 7.0, .p12 = 3.9, .caption = "Vollbremsung – Pedal ganz durchgetreten"},
        {.pedal = 100, .upper = U::OF, .relay = R::RF, .p21 = 8.0, .p12 = 3.6, .caption = "Vollbremsung: Kreis I erhält vollen Vorratsdruck"},
        {.pedal = 100, .upper = U::OF, .relay = R::RF, .p21 = 8.0, .p12 = 3.3, .extras = MarkBrakeChambers, .caption = "Räder von Kreis II bleiben ungebremst"},
        {.pedal = 100, .upper = U::OF, .relay = R::RF, .p21 = 8.0, .p12 = 3.0, .caption = "Vorrat II entweicht weiter über den Bruch"},
        {.pedal = 40, .upper = U::OA, .relay = R::RF, .p21 = 6.0, .p12 = 2.8, .caption = "Pedal teilweise gelöst – Auslass I öffnet"},
        {.pedal = 40, .upper = U::OL, .relay = R::RF, .p21 = 4.0, .p12 = 2.6, .caption = "Teillösen: neue Abschlussstellung bei 4 bar"},
        {.upper = U::O0, .relay = R::RF, .p21 = 2.0, .p12 = 2.4, .caption = "Pedal gelöst – Kreis I entlüftet über 3"},
        {.relay = R::RA, .p21 = 0.3, .p12 = 2.3, .caption = "Relaiskolben geht zurück – Einlass II schließt"},
        {.p12 = 2.3, .caption = "Fahrtstellung – Luftverlust an 22 beendet"},
        {.p12 = 2.8, .extras = ArrowRefill, .caption = refill},
        {.p12 = 3.6, .extras = ArrowRefill, .caption = refill},
        {.p12 = 4.4, .extras = ArrowRefill, .caption = refill},
        {.p12 = 5.3, .extras = ArrowRefill, .caption = refill},
        {.p12 = 6.1, .extras = ArrowRefill, .caption = normal},
        {.p12 = 6.8, .extras = ArrowRefill, .caption = normal},
        {.p12 = 7.4, .extras = ArrowRefill, .caption = pneumatic},
        {.p12 = 7.8, .extras = ArrowRefill, .caption = pneumatic},
        {.extras = MarkSupplyDisplay, .caption = watch},
        {.extras = MarkSupplyDisplay, .caption = watch},
        {.caption = "Ruhestellung – Leitungsbruch an 22 besteht weiter"},
    }, rubber2()};
    // clang-format on
}
