// The words a screen reader gets for each frame: made from the storyboard
// rows like the pictures, and shipped exactly as the generator writes them.

#include "frametext.h"
#include "frametextfile.h"
#include "storyboard.h"

#include <QFile>
#include <QRegularExpression>
#include <QtTest>

namespace {

// The seats the state text calls open: "Offen: A, B und C; …".
QStringList openSeats(const QString &state)
{
    const QRegularExpressionMatch m = QRegularExpression(QStringLiteral("^Offen: ([^;.]*)")).match(state);
    // Any state not beginning with "Offen:" gives an empty list, which only an empty expected list
    // matches.
    if (!m.hasMatch())
        return {};
    QString list = m.captured(1);
    // Turning the last " und " into ", " lets a single split handle every separator: "A, B und C"
    // becomes "A, B, C" and then three seats.
    list.replace(QStringLiteral(" und "), QStringLiteral(", "));
    QStringList seats = list.split(QStringLiteral(", "));
    // Sorting makes the comparison ignore the order in which the generator names the seats; the
    // test sorts its expected list the same way.
    seats.sort();
    return seats;
}

} // namespace

class TestFrameText : public QObject
{
    Q_OBJECT

private slots:
    // One row per checked frame; the pressures are the strings the state text prints, with a
    // decimal comma, and an empty leak means the state must not mention a line break at all.
    void textOfRow_data()
    {
        QTest::addColumn<int>("film");
        QTest::addColumn<int>("frame");
        QTest::addColumn<QString>("caption");
        QTest::addColumn<QStringList>("open");
        QTest::addColumn<QStringList>("pressures"); // 21, 22, 11, 12
        QTest::addColumn<QString>("lamps");
        QTest::addColumn<QString>("leak");

        // Shared by the rows in which both outlets are open.
        const QStringList outlets{"Auslass I", "Auslass II"};
        QTest::newRow("I 1 rest") << 1 << 1 << "Ausfall Kreis I: Leitungsbruch an 21 – Ruhestellung" << outlets
                                  << QStringList{"0,0", "0,0", "8,0", "8,0"} << "Warnleuchten aus." << "";
        QTest::newRow("I 10 both inlets") << 1 << 10 << "Einlass II öffnet – Luft strömt von 12 nach 22"
                                          << QStringList{"Einlass I", "Einlass II"} << QStringList{"0,0", "0,5", "6,7", "8,0"}
                                          << "Warnleuchten aus." << "21";
        QTest::newRow("I 15 lamp I") << 1 << 15 << "Vorratsdruck I sinkt – Warnleuchte Kreis I" << QStringList{"Einlass I"}
                                     << QStringList{"0,0", "3,0", "5,1", "8,0"} << "Warnleuchte Kreis I an." << "21";
        QTest::newRow("I 23 venting 22") << 1 << 23 << "Auslass II öffnet – 22 entlüftet über 3"
                                         << QStringList{"Auslass II", "Einlass I"} << QStringList{"0,0", "5,0", "2,9", "8,0"}
                                         << "Warnleuchte Kreis I an." << "21";
        QTest::newRow("II 12 inlet II") << 2 << 12 << "Einlass II bleibt offen – Vorrat II strömt ins Freie"
                                        << QStringList{"Einlass II"} << QStringList{"3,0", "0,0", "8,0", "6,5"}
                                        << "Warnleuchten aus." << "22";
        QTest::newRow("II 26 relay returns") << 2 << 26 << "Relaiskolben geht zurück – Einlass II schließt" << outlets
                                             << QStringList{"0,3", "0,0", "8,0", "2,3"} << "Warnleuchte Kreis II an." << "";
        QTest::newRow("II 38 last") << 2 << 38 << "Ruhestellung – Leitungsbruch an 22 besteht weiter" << outlets
                                    << QStringList{"0,0", "0,0", "8,0", "8,0"} << "Warnleuchten aus." << "";
    }

    // Caption exactly as drawn; the state names exactly the open seats and
    // the row's pressures, lamps and leak.
    void textOfRow()
    {
        QFETCH(int, film);
        QFETCH(int, frame);
        QFETCH(QString, caption);
        QFETCH(QStringList, open);
        QFETCH(QStringList, pressures);
        QFETCH(QString, lamps);
        QFETCH(QString, leak);

        // A film value of 1 picks film 1; any other value picks film 2.
        const Film f = film == 1 ? Storyboard::film1() : Storyboard::film2();
        // Frames are counted from 1, so frame n is read from rows[n - 1].
        const FrameTextFile::Entry e = FrameText::of(f, frame);
        QCOMPARE(e.pictureNo, f.pictureNo(frame));
        QCOMPARE(e.caption, caption);
        // The caption must equal the literal and also the storyboard row's bytes read as UTF-8, so
        // the text comes straight from the row.
        QCOMPARE(e.caption, QString::fromUtf8(f.rows[frame - 1].caption));
        open.sort();
        QCOMPARE(openSeats(e.state), open);
        // Pressures are matched as whole phrases so that each value is tied to its circuit and
        // port number.
        QVERIFY2(e.state.contains(QStringLiteral("Kreis I (21): %1 bar, Kreis II (22): %2 bar").arg(pressures[0], pressures[1])),
                 qPrintable(e.state));
        QVERIFY2(e.state.contains(QStringLiteral("Kreis I (11): %1 bar, Kreis II (12): %2 bar").arg(pressures[2], pressures[3])),
                 qPrintable(e.state));
        // Only %1 is a placeholder; the "%." stays literal, so a pedal of 45 must appear as
        // "Pedalweg 45 %.".
        QVERIFY2(e.state.contains(QStringLiteral("Pedalweg %1 %.").arg(f.rows[frame - 1].pedal)), qPrintable(e.state));
        QVERIFY2(e.state.contains(lamps), qPrintable(e.state));
        // Checked both ways: with a leak the phrase must be present, and with an empty leak
        // "Leitungsbruch an " must be absent from the state, even though the caption may contain
        // it.
        QCOMPARE(e.state.contains(QStringLiteral("Leitungsbruch an %1").arg(leak)), !leak.isEmpty());
    }

    // A changed row changes its words: nothing is looked up elsewhere.
    void changedRowChangesText()
    {
        // A copy, so the storyboard's own film is left untouched.
        Film f = Storyboard::film1();
        // Index 9 is frame 10, which is the frame passed below.
        FrameRow &row = f.rows[9];
        row.caption = "Probe";
        // With the relay changed, the open seats checked below become Auslass II and Einlass I,
        // where the unchanged row has both inlets open.
        row.relay = RelayState::R0;
        row.p22 = 1.2;
        row.p11 = 4.0;
        row.pedal = 45;
        const FrameTextFile::Entry e = FrameText::of(f, 10);
        QCOMPARE(e.caption, QStringLiteral("Probe"));
        QCOMPARE(openSeats(e.state), QStringList({"Auslass II", "Einlass I"}));
        QVERIFY2(e.state.contains(QStringLiteral("Kreis II (22): 1,2 bar")), qPrintable(e.state));
        QVERIFY2(e.state.contains(QStringLiteral("Kreis I (11): 4,0 bar")), qPrintable(e.state));
        QVERIFY2(e.state.contains(QStringLiteral("Pedalweg 45 %")), qPrintable(e.state));
        QVERIFY2(e.state.contains(QStringLiteral("Warnleuchte Kreis I an.")), qPrintable(e.state));
    }

    // The table the program carries is the one the generator writes now,
    // and reads back entry for entry.
    void committedTableIsCurrent()
    {
        // The generator's bytes for both films, film 1 first.
        const QByteArray made = FrameText::table({Storyboard::film1(), Storyboard::film2()});
        // KALMORA_SOURCE_DIR is a string literal joined at compile time with the pictures folder;
        // the file name comes from FrameTextFile.
        QFile committed(QStringLiteral(KALMORA_SOURCE_DIR "/mainwindow/pictures/") + QLatin1String(FrameTextFile::FileName));
        QVERIFY(committed.open(QIODevice::ReadOnly));
        // The comparison is byte for byte, so any difference in spacing or encoding also counts as
        // stale.
        QVERIFY2(committed.readAll() == made, "mainwindow/pictures/frametexts.txt is stale; run the target regenerate-pictures");

        QString why;
        // The generated bytes are parsed back; on failure, why holds the reason and is shown as
        // the message.
        const auto read = FrameTextFile::read(made, &why);
        QVERIFY2(read, qPrintable(why));
        // Entries run in film order from frame 1 at index 0, so index 9 is film 1's frame 10 and
        // the last entry is film 2's frame 38.
        QCOMPARE(read->at(9), FrameText::of(Storyboard::film1(), 10));
        QCOMPARE(read->last(), FrameText::of(Storyboard::film2(), 38));
    }
};

QTEST_MAIN(TestFrameText)
#include "tst_frametext.moc"
