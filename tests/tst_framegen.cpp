#include "bmplayout.h"
#include "descrambler.h"
#include "fontset.h"
#include "framecontent.h"
#include "framegenerator.h"
#include "framepainter.h"
#include "layoutcheck.h"
#include "mechanism.h"
#include "readfile.h"
#include "frametables.h"
#include "frametextfile.h"
#include "storyboard.h"
#include "valvegeometry.h"

#include <QDir>
#include <QPainterPath>
#include <QPainterPathStroker>
#include <QTemporaryDir>
#include <QtTest>
#include <algorithm>
#include <cmath>
#include <cstring>

namespace {

QString committedDir() { return QStringLiteral(KALMORA_SOURCE_DIR "/mainwindow/pictures"); }

} // namespace

class TestFramegen : public QObject
{
    Q_OBJECT

private slots:
    // Regenerating gives the committed files byte for byte: the pictures
    // are deterministic and nobody forgot to regenerate after a change.
    void regeneratedPicturesEqualCommittedOnes()
    {
        QTemporaryDir tmp;
        QVERIFY(tmp.isValid());
        const FontSet fonts;
        FrameGenerator(fonts).writeAll(tmp.path(), QString(), QString());
        const QStringList made = QDir(tmp.path()).entryList({QStringLiteral("*.bmp")}, QDir::Files, QDir::Name);
        QCOMPARE(made.size(), FrameTables::PictureCount);
        for (int i = 0; i < FrameTables::PictureCount; ++i) {
            const QString name = FrameGenerator::fileName(FrameTables::pictureNoAt(i));
            const QByteArray fresh = readFile(QDir(tmp.path()).filePath(name));
            const QByteArray committed = readFile(QDir(committedDir()).filePath(name));
            QVERIFY2(!fresh.isEmpty(), qPrintable(name));
            QVERIFY2(fresh == committed, qPrintable(name + QStringLiteral(" differs from the committed file;"
                                                                         " run the target regenerate-pictures")));
        }
        const QString texts = QString::fromLatin1(FrameTextFile::FileName);
        QVERIFY2(readFile(QDir(tmp.path()).filePath(texts)) == readFile(QDir(committedDir()).filePath(texts)),
                 qPrintable(texts + QStringLiteral(" differs from the committed file; run the target regenerate-pictures")));
    }

    // Every committed picture is a valid stored picture: right layout and
    // size, one colour table per film, tables differ between the films, and
    // the stored rows really are scrambled.
    void committedPicturesAreValidStoredPictures()
    {
        QList<QRgb> tables[2];
        for (int i = 0; i < FrameTables::PictureCount; ++i) {
            const qint32 no = FrameTables::pictureNoAt(i);
            const QString name = FrameGenerator::fileName(no);
            const QByteArray file = readFile(QDir(committedDir()).filePath(name));
            QCOMPARE(file.size(), BmpLayout::fileSize(FrameTables::PictureWidth, FrameTables::pictureHeight(no)));
            BmpLayout::Fault fault;
            const QImage stored = BmpLayout::decode(file, &fault);
            QVERIFY2(!stored.isNull(), qPrintable(name + QStringLiteral(": ") + QStringLiteral("fault %1").arg(int(fault))));
            QCOMPARE(stored.width(), FrameTables::PictureWidth);
            QCOMPARE(stored.height(), FrameTables::pictureHeight(no));
            QCOMPARE(BmpLayout::encode(stored), file);

            const int film = FrameTables::Film1.holds(no) ? 0 : 1;
            if (tables[film].isEmpty())
                tables[film] = stored.colorTable();
            QVERIFY2(stored.colorTable() == tables[film], qPrintable(name + QStringLiteral(": own colour table")));

            const QImage plain = Descrambler::descramblePicture(stored, no);
            int differing = 0;
            for (int y = 0; y < plain.height(); ++y)
                differing += std::memcmp(plain.constScanLine(y), stored.constScanLine(y), size_t(plain.width())) != 0;
            // A row whose two segments happen to hold the same bytes (flat
            // background) stays the same; most rows must change.
            QVERIFY2(differing > plain.height() / 2, qPrintable(name + QStringLiteral(": rows not scrambled")));
        }
        QVERIFY(tables[0] != tables[1]);
    }

    // The storyboard rows match the films; what each frame shows follows
    // the storyboard's rules, checked against facts written down here
    // independently of the drawing code.
    void storyboardIsConsistent()
    {
        const Film f1 = Storyboard::film1(), f2 = Storyboard::film2();
        QCOMPARE(f1.frameCount(), FrameTables::Film1.frameCount);
        QCOMPARE(f2.frameCount(), FrameTables::Film2.frameCount);
        QCOMPARE(f1.height, FrameTables::Film1.height);
        QCOMPARE(f2.height, FrameTables::Film2.height);

        // Piston code -> (inlet open, outlet open).
        const auto upperSeats = [](UpperState u) {
            switch (u) {
            case UpperState::O0: case UpperState::OA: return std::pair{false, true};
            case UpperState::O1: case UpperState::OL: return std::pair{false, false};
            case UpperState::O2: case UpperState::O3: case UpperState::OK: case UpperState::OF: return std::pair{true, false};
            }
            return std::pair{false, false};
        };
        const auto relaySeats = [](RelayState r) {
            switch (r) {
            case RelayState::R0: case RelayState::RA: return std::pair{false, true};
            case RelayState::R1: case RelayState::RL: return std::pair{false, false};
            case RelayState::R2: case RelayState::RF: return std::pair{true, false};
            }
            return std::pair{false, false};
        };

        struct Expect {
            const Film *film;
            int lampFrom, lampTo; // the broken circuit's lamp is lit in these frames
            int leakFrom, leakTo; // air escapes at the break in these frames
        };
        const Expect expectations[] = {{&f1, 15, 28, 4, 23}, {&f2, 15, 31, 7, 25}};
        for (const Expect &e : expectations) {
            const Film &f = *e.film;
            for (const FrameRow &r : {f.rows.first(), f.rows.last()}) {
                QCOMPARE(r.pedal, 0);
                QVERIFY(r.upper == UpperState::O0 && r.relay == RelayState::R0);
            }
            for (int n = 1; n <= f.frameCount(); ++n) {
                const FrameRow &r = f.rows[n - 1];
                const FrameContent c = deriveContent(f, n);
                const QByteArray where = QStringLiteral("film %1 frame %2").arg(f.number).arg(n).toUtf8();
                const bool brokenLamp = f.brokenCircuit == 1 ? c.lamp1 : c.lamp2;
                const bool otherLamp = f.brokenCircuit == 1 ? c.lamp2 : c.lamp1;
                QVERIFY2(brokenLamp == (n >= e.lampFrom && n <= e.lampTo), where);
                QVERIFY2(!otherLamp, where);
                QVERIFY2(c.toBreak == (n >= e.leakFrom && n <= e.leakTo), where);

                // The status box shows what the piston codes stand for.
                const auto [in1, out1] = upperSeats(r.upper);
                const auto [in2, out2] = relaySeats(r.relay);
                QVERIFY2(c.inlet1Open == in1 && c.outlet1Open == out1, where);
                QVERIFY2(c.inlet2Open == in2 && c.outlet2Open == out2, where);
                // An open inlet of the broken circuit always blows to the break.
                if (f.brokenCircuit == 1 ? in1 : in2)
                    QVERIFY2(c.toBreak && (f.brokenCircuit == 1 ? c.feed1 : c.feed2), where);
                // No closed seat carries air.
                QVERIFY2(!c.feed1 || in1, where);
                QVERIFY2(!c.feed2 || in2, where);
                QVERIFY2(!c.vent1 || out1, where);
                QVERIFY2(!c.vent2 || out2, where);
                // The broken line never builds pressure.
                QCOMPARE(f.brokenCircuit == 1 ? r.p21 : r.p22, 0.0);

                const ValveGeometry g(r, f);
                // The pins reach the relay piston exactly in the contact states.
                QCOMPARE(g.pinEnd() >= g.relayTop(), g.touching());
            }
            QCOMPARE(deriveContent(f, 1).labels, unsigned(LabelAll));
            QCOMPARE(deriveContent(f, f.frameCount()).labels, unsigned(LabelAll));
        }
    }

    // The pedal lever rests on the plunger and never dips into the housing
    // cap, not even at full travel.
    void pedalLeverStaysClearOfTheCap()
    {
        for (const Film &f : {Storyboard::film1(), Storyboard::film2()}) {
            for (int n = 1; n <= f.frameCount(); ++n) {
                const ValveGeometry g(f.rows[n - 1], f);
                const QPointF a = g.leverPivot(), b = g.leverEnd();
                const double slope = (b.y() - a.y()) / (b.x() - a.x());
                const double half = ValveGeometry::LeverWidth / 2 * std::hypot(1.0, slope); // vertically
                // A straight lever is lowest over the cap at one of its ends.
                for (double x : {double(ValveGeometry::Left), std::min(double(ValveGeometry::Right), b.x())}) {
                    const double lowerEdge = a.y() + slope * (x - a.x()) + half;
                    QVERIFY2(lowerEdge <= ValveGeometry::CapTop,
                             qPrintable(QStringLiteral("film %1 frame %2: lever down to y %3 at x %4")
                                            .arg(f.number).arg(n).arg(lowerEdge).arg(x)));
                }
            }
        }
    }

    // The pedal travel alone places lever, pad and plunger: equal travel
    // draws the same lever in both films, more travel a lower pad, whatever
    // the pistons and pressures do.
    void pedalFollowsItsTravelAlone()
    {
        struct Drawn {
            int film, frame, pedal;
            QPointF end;
            int plunger;
        };
        QList<Drawn> all;
        for (const Film &f : {Storyboard::film1(), Storyboard::film2()}) {
            for (int n = 1; n <= f.frameCount(); ++n) {
                const ValveGeometry g(f.rows[n - 1], f);
                all.append({f.number, n, f.rows[n - 1].pedal, g.leverEnd(), g.plungerTravel()});
            }
        }
        for (const Drawn &a : all) {
            for (const Drawn &b : all) {
                const QByteArray where = QStringLiteral("film %1 frame %2 (%3 %) against film %4 frame %5 (%6 %)")
                                             .arg(a.film).arg(a.frame).arg(a.pedal).arg(b.film).arg(b.frame).arg(b.pedal)
                                             .toUtf8();
                if (a.pedal == b.pedal) {
                    QVERIFY2(a.end == b.end && a.plunger == b.plunger, where.constData());
                } else if (a.pedal < b.pedal) {
                    QVERIFY2(a.end.y() < b.end.y() && a.plunger < b.plunger, where.constData());
                }
            }
        }
    }

    // Both films meet the mechanism; a row it cannot arrive at stops the
    // check, naming the frame and what is wrong.
    void mechanismChecksEveryFrame_data()
    {
        QTest::addColumn<int>("film");
        QTest::addColumn<int>("frame");
        QTest::addColumn<int>("pedal"); // -1: unchanged
        QTest::addColumn<double>("p21"); // -1: unchanged
        QTest::addColumn<QString>("error"); // empty: accepted
        QTest::newRow("film I as stored") << 1 << 1 << -1 << -1.0 << QString();
        QTest::newRow("film II as stored") << 2 << 1 << -1 << -1.0 << QString();
        // More force at the same pedal, but the row still holds: the rubber
        // would have to give less, so the piston rises off its seat.
        QTest::newRow("more force, same holding")
            << 2 << 11 << -1 << 4.0 << QStringLiteral("film II frame 11: Auslass I should be closed but is open by 6 px");
        // A holding row at a pedal travel that leaves the inlet open.
        QTest::newRow("holding with the inlet open")
            << 2 << 18 << 60 << -1.0 << QStringLiteral("film II frame 18: Einlass I should be closed but is open by 6 px");
        // Contact is a matter of travel: at 45 % the pins do not reach.
        QTest::newRow("contact too early")
            << 1 << 8 << 45 << -1.0 << QStringLiteral("film I frame 8: the upper piston should touch the relay piston");
    }

    void mechanismChecksEveryFrame()
    {
        QFETCH(int, film);
        QFETCH(int, frame);
        QFETCH(int, pedal);
        QFETCH(double, p21);
        QFETCH(QString, error);
        Film f = film == 1 ? Storyboard::film1() : Storyboard::film2();
        FrameRow &row = f.rows[frame - 1];
        if (pedal >= 0)
            row.pedal = pedal;
        if (p21 >= 0.0)
            row.p21 = p21;
        if (error.isEmpty()) {
            try {
                Mechanism::verify(f);
            } catch (const MechanismError &e) {
                QFAIL(e.what());
            }
            return;
        }
        try {
            Mechanism::verify(f);
            QFAIL("an impossible row was accepted");
        } catch (const MechanismError &e) {
            QVERIFY2(QString::fromUtf8(e.what()).contains(error), e.what());
        }
    }

    // A rubber table that gives less for more force is refused.
    void fallingRubberTableIsRejected()
    {
        Film f = Storyboard::film2();
        f.rubber = {{0.0, 0.0}, {3.0, 6.0}, {4.0, 5.0}};
        QVERIFY_THROWS_EXCEPTION(MechanismError, Mechanism::verify(f));
    }

    // The air flow rule on single rows: an open inlet feeds while the line
    // is broken or its pressure rises, an open outlet vents while there is
    // pressure, the lamp lights below 5,5 bar.
    void airFlowFollowsStatesAndPressures_data()
    {
        QTest::addColumn<int>("broken");
        QTest::addColumn<int>("upper");
        QTest::addColumn<double>("p21Before");
        QTest::addColumn<double>("p21");
        QTest::addColumn<double>("p11");
        QTest::addColumn<bool>("feed1");
        QTest::addColumn<bool>("toBreak");
        QTest::addColumn<bool>("vent1");
        QTest::addColumn<bool>("lamp1");
        const int o0 = int(UpperState::O0), o2 = int(UpperState::O2), ol = int(UpperState::OL), ok = int(UpperState::OK);
        QTest::newRow("inlet open, rising") << 2 << o2 << 1.0 << 1.5 << 8.0 << true << false << false << false;
        QTest::newRow("inlet open, steady") << 2 << o2 << 3.0 << 3.0 << 8.0 << false << false << false << false;
        QTest::newRow("inlet open, line broken") << 1 << ok << 0.0 << 0.0 << 6.0 << true << true << false << false;
        QTest::newRow("holding, line broken") << 1 << ol << 0.0 << 0.0 << 8.0 << false << false << false << false;
        QTest::newRow("outlet open, pressure") << 2 << o0 << 2.0 << 0.3 << 8.0 << false << false << true << false;
        QTest::newRow("outlet open, empty") << 2 << o0 << 0.3 << 0.0 << 8.0 << false << false << false << false;
        QTest::newRow("lamp off at 5,5") << 2 << o0 << 0.0 << 0.0 << 5.5 << false << false << false << false;
        QTest::newRow("lamp on below 5,5") << 2 << o0 << 0.0 << 0.0 << 5.4 << false << false << false << true;
    }

    void airFlowFollowsStatesAndPressures()
    {
        QFETCH(int, broken);
        QFETCH(int, upper);
        QFETCH(double, p21Before);
        QFETCH(double, p21);
        QFETCH(double, p11);
        const FrameRow before{.pedal = 30, .upper = UpperState(upper), .p21 = p21Before};
        const FrameRow row{.pedal = 30, .upper = UpperState(upper), .p11 = p11, .p21 = p21};
        const FrameContent c = deriveContent(row, &before, broken, false);
        QTEST(c.feed1, "feed1");
        QTEST(c.toBreak, "toBreak");
        QTEST(c.vent1, "vent1");
        QTEST(c.lamp1, "lamp1");
        QVERIFY(!c.feed2 && !c.vent2 && !c.lamp2);
    }

    // Every frame of both films keeps the readability rules (they are
    // checked while drawing; a frame that breaks one throws).
    void everyFrameKeepsTheLayoutRules()
    {
        const FontSet fonts;
        const FramePainter painter(fonts);
        for (const Film &f : {Storyboard::film1(), Storyboard::film2()}) {
            for (int n = 1; n <= f.frameCount(); ++n) {
                try {
                    QCOMPARE(painter.paint(f, n).height(), f.height);
                } catch (const LayoutError &e) {
                    QFAIL(e.what());
                }
            }
        }
    }

    // A row that asks for too much at one place fails, naming the frame and
    // the two things that collide.
    void crowdedRowIsRejected()
    {
        const FontSet fonts;
        const FramePainter painter(fonts);
        Film crowded = Storyboard::film1();
        crowded.rows[0].extras = MarkControlZero | ArrowRelayDown;
        try {
            painter.paint(crowded, 1);
            QFAIL("a crowded frame was accepted");
        } catch (const LayoutError &e) {
            const QString message = QString::fromUtf8(e.what());
            QVERIFY2(message.startsWith(QStringLiteral("film I frame 1: ")), e.what());
            QVERIFY2(message.contains(QStringLiteral("\"0 bar\"")), e.what());
            QVERIFY2(message.contains(QStringLiteral("\"Relaiskolben ↓\"")), e.what());
        }
    }

    // The rules themselves, on hand-placed items.
    void layoutRules_data()
    {
        QTest::addColumn<int>("setup");
        QTest::addColumn<QString>("error"); // empty: accepted
        QTest::newRow("text on text") << 0 << QStringLiteral("text \"A\" collides with text \"B\"");
        QTest::newRow("texts side by side") << 1 << QString();
        QTest::newRow("arrow over an open gap") << 2 << QStringLiteral("gap \"Einlass I\" collides with arrow \"11 → 21\"");
        QTest::newRow("gap too narrow") << 3 << QStringLiteral("gap \"Auslass I\" is open by 4 px");
        QTest::newRow("text too small") << 4 << QStringLiteral("text \"A\" is 10 px high");
        QTest::newRow("caption too small") << 5 << QStringLiteral("text \"C\" is 13 px high");
        QTest::newRow("own leader at its text") << 6 << QString();
        QTest::newRow("frame around a text") << 7 << QString();
        QTest::newRow("leader across an arrow") << 8 << QStringLiteral("collides with arrow");
        QTest::newRow("mark on mark") << 9 << QStringLiteral("mark \"Marke 5,5\" collides with mark \"Marke Warnleuchte\"");
        QTest::newRow("mark over an arrow head") << 10 << QStringLiteral("tip \"11 → 21\" collides with mark \"Marke\"");
        QTest::newRow("arrow through a mark") << 11 << QString();
        QTest::newRow("label on a line") << 12 << QStringLiteral("line \"Leitung 21\" collides with text \"Auslass I\"");
        QTest::newRow("needle over a numeral") << 13 << QStringLiteral("text \"8\" collides with needle");
        QTest::newRow("mark cut off at the region's edge") << 14 << QStringLiteral("mark \"Bremszylinder II\" is cut off at the edge of the Ventilschnitt");
        QTest::newRow("box too close to the caption strip") << 15 << QStringLiteral("\"Anschluss 3\" is cut off");
    }

    void layoutRules()
    {
        QFETCH(int, setup);
        QFETCH(QString, error);
        LayoutCheck check(QStringLiteral("film II frame 7"));
        auto line = [](QPointF a, QPointF b) {
            QPainterPath p;
            p.moveTo(a);
            p.lineTo(b);
            QPainterPathStroker st;
            st.setWidth(2);
            return st.createStroke(p);
        };
        auto rect = [](QRectF r) {
            QPainterPath p;
            p.addRect(r);
            return p;
        };
        switch (setup) {
        case 0:
            check.text(QStringLiteral("A"), QRectF(0, 0, 40, 13), 11);
            check.text(QStringLiteral("B"), QRectF(30, 5, 40, 13), 11);
            break;
        case 1:
            check.text(QStringLiteral("A"), QRectF(0, 0, 40, 13), 11);
            check.text(QStringLiteral("B"), QRectF(40, 0, 40, 13), 11);
            break;
        case 2:
            check.gap(QStringLiteral("Einlass I"), QRectF(100, 100, 8, 6), 6, 6);
            check.arrow(QStringLiteral("11 → 21"), line(QPointF(90, 103), QPointF(120, 103)));
            break;
        case 3: check.gap(QStringLiteral("Auslass I"), QRectF(100, 100, 20, 4), 4, 6); break;
        case 4: check.text(QStringLiteral("A"), QRectF(0, 0, 40, 12), 10); break;
        case 5: check.text(QStringLiteral("C"), QRectF(0, 0, 400, 16), 13, LayoutCheck::MinCaptionHeight); break;
        case 6:
            check.text(QStringLiteral("Stößel"), QRectF(0, 0, 40, 13), 11);
            check.leader(QStringLiteral("Stößel"), line(QPointF(38, 6), QPointF(90, 20)));
            break;
        case 7: {
            check.text(QStringLiteral("5,5"), QRectF(10, 10, 20, 13), 11);
            QPainterPath ring = rect(QRectF(5, 5, 30, 23)).subtracted(rect(QRectF(7, 7, 26, 19)));
            check.mark(QStringLiteral("Marke"), ring);
            break;
        }
        case 8:
            check.leader(QStringLiteral("Auslass I"), line(QPointF(0, 50), QPointF(100, 50)));
            check.arrow(QStringLiteral("21 → 3"), line(QPointF(50, 0), QPointF(50, 100)));
            break;
        case 10:
        case 11: {
            QPainterPath head;
            head.addPolygon(QPolygonF{QPointF(60, 50), QPointF(51, 45), QPointF(51, 55)});
            check.arrow(QStringLiteral("11 → 21"), line(QPointF(0, 50), QPointF(51, 50)));
            check.tip(QStringLiteral("11 → 21"), head);
            // A ring around the arrow's shaft, or around its head.
            const QRectF ring = setup == 10 ? QRectF(53, 35, 30, 30) : QRectF(10, 35, 30, 30);
            check.mark(QStringLiteral("Marke"), rect(ring).subtracted(rect(ring.adjusted(2, 2, -2, -2))));
            break;
        }
        case 12:
            check.obstacle(QStringLiteral("Leitung 21"), rect(QRectF(235, 187, 70, 12)));
            check.text(QStringLiteral("Auslass I"), QRectF(237, 196, 48, 13), 11);
            break;
        case 13:
            check.text(QStringLiteral("8"), QRectF(100, 60, 6, 9), 11);
            check.needle(QStringLiteral("Kreis I (21)"), line(QPointF(80, 80), QPointF(104, 62)));
            break;
        case 14:
            check.setRegion(QStringLiteral("Ventilschnitt"), QRectF(0, 0, 313, 398));
            check.mark(QStringLiteral("Bremszylinder II"), rect(QRectF(290, 330, 26, 50)).subtracted(rect(QRectF(292, 332, 22, 46))));
            break;
        case 15:
            check.setRegion(QStringLiteral("Ventilschnitt"), QRectF(0, 0, 313, 398));
            check.box(QStringLiteral("Anschluss 3"), QRectF(188, 382, 24, 19));
            break;
        case 9: // two frames sharing an edge read as one
            check.mark(QStringLiteral("Marke 5,5"), rect(QRectF(10, 10, 30, 16)).subtracted(rect(QRectF(12, 12, 26, 12))));
            check.mark(QStringLiteral("Marke Warnleuchte"), rect(QRectF(0, 24, 80, 30)).subtracted(rect(QRectF(2, 26, 76, 26))));
            break;
        }
        if (error.isEmpty()) {
            check.verify();
            return;
        }
        try {
            check.verify();
            QFAIL("the layout was accepted");
        } catch (const LayoutError &e) {
            const QString message = QString::fromUtf8(e.what());
            QVERIFY2(message.startsWith(QStringLiteral("film II frame 7: ")), e.what());
            QVERIFY2(message.contains(error), e.what());
        }
    }
};

QTEST_MAIN(TestFramegen)
#include "tst_framegen.moc"
