// The film player: choosing, stepping, stopping by hand and resuming. Ticks
// are driven by calling the handler, not by waiting.

#include "infowindow.h"
#include "mainwindow.h"
#include "testsupport.h"

#include <QRadioButton>
#include <QRandomGenerator>
#include <QSlider>
#include <QTest>

namespace {

using Player = WatchedWindow;

// Returns the whole numbers from `from` to `to`, both ends included, and an empty list when `from`
// is above `to`; range(2, 3), for example, gives {2, 3}.
QList<int> range(int from, int to)
{
    QList<int> r;
    for (int i = from; i <= to; ++i)
        r << i;
    return r;
}

} // namespace

// Each slot builds its own Player, so no test sees another's frames, timer or slider state. Ticks
// come from explicit tick() or Timer1Timer() calls, so frame numbers after a run of ticks can be
// counted exactly.
class TestFilmPlayer : public QObject
{
    Q_OBJECT

private slots:
    void firstFilmAfterStartup_data();
    void firstFilmAfterStartup();
    void switchWithSliderAtOneDrawsNothingUntilTick();
    void stopAndResume();
    void filmTwoToOneWithSliderAboveNewEnd_data();
    void filmTwoToOneWithSliderAboveNewEnd();
    void filmOneToTwoDrawsOnlyFrameOne();
    void tickSetsIntervalFromSpeed_data();
    void tickSetsIntervalFromSpeed();
    void selectedFilmClickedAgainChangesNothing();
    void keyboardChoosesFilm();
    void arrowKeysMoveSliders();
    void playsOnWhileInfoWindowIsOpen();
    void randomEvents();
};

void TestFilmPlayer::firstFilmAfterStartup_data()
{
    QTest::addColumn<bool>("secondFilm");
    QTest::newRow("film I") << false;
    QTest::newRow("film II") << true;
}

void TestFilmPlayer::firstFilmAfterStartup()
{
    QFETCH(bool, secondFilm);
    Player p;
    auto *label = p.form.findChild<QWidget *>("Label1");

    const FrameTables::Film &film = secondFilm ? FrameTables::Film2 : FrameTables::Film1;
    QRadioButton *button = secondFilm ? p.film2 : p.film1;
    QCOMPARE(button->text(), QString::fromUtf8(film.caption));
    button->click();
    const int count = film.frameCount;
    QCOMPARE(p.form.FrameCount, count);
    QCOMPARE(p.form.FilmNo, film.code);
    QVERIFY(p.position->isEnabled());
    QVERIFY(p.speed->isEnabled());
    QVERIFY(label->isHidden());
    QCOMPARE(p.position->maximum(), count);
    QCOMPARE(p.position->value(), 1);
    QCOMPARE(p.drawn, QList<int>{1});
    QCOMPARE(p.form.FrameNo, 1);
    QCOMPARE(p.form.Playing, 1);

    // Frames 2..N, then 2 again; playback never moves the slider.
    for (int i = 0; i < count + 1; ++i)
        p.tick();
    QCOMPARE(p.drawn, QList<int>{1} + range(2, count) + range(2, 3));
    QCOMPARE(p.position->value(), 1);
}

void TestFilmPlayer::switchWithSliderAtOneDrawsNothingUntilTick()
{
    Player p;
    p.film1->click();
    for (int i = 0; i < 5; ++i)
        p.tick();
    p.drawn.clear();

    p.film2->click();
    // The slider already stands at 1, so choosing the other film moves no slider and draws
    // nothing; the picture stays blank until a tick.
    QVERIFY(p.drawn.isEmpty());
    QCOMPARE(p.shown(), FrameIdentifier::Blank);
    QCOMPARE(p.form.Playing, 1);
    p.tick();
    QCOMPARE(p.drawn, QList<int>{2});
    QCOMPARE(p.shown(), 2);
}

void TestFilmPlayer::stopAndResume()
{
    Player p;
    p.film1->click();
    for (int i = 0; i < 9; ++i)
        p.tick();
    // The click starts at frame 1, and each of the 9 ticks adds one, giving 10.
    QCOMPARE(p.form.FrameNo, 10);
    p.drawn.clear();

    // Dragging through 23, 24, 25 draws each and stops.
    for (int v : {23, 24, 25})
        p.position->setValue(v);
    QCOMPARE(p.drawn, QList<int>({23, 24, 25}));
    QCOMPARE(p.form.Playing, 0);
    // Moving the slider by hand draws the chosen frame but leaves the playback counter where it
    // was, which is why resuming later continues from 11.
    QCOMPARE(p.form.FrameNo, 10);
    p.tick();
    p.tick();
    QCOMPARE(p.shown(), 25);

    // Pressing the thumb without a change resumes nothing; a new speed does,
    // from the frame playback had reached.
    p.speed->setValue(p.speed->value());
    QCOMPARE(p.form.Playing, 0);
    p.speed->setValue(p.speed->value() + 1);
    QCOMPARE(p.form.Playing, 1);
    p.tick();
    p.tick();
    // The new speed resumes playback from FrameNo 10, not from the slider's 25, so the next two
    // ticks draw 11 and 12.
    QCOMPARE(p.drawn, QList<int>({23, 24, 25, 11, 12}));
}

void TestFilmPlayer::filmTwoToOneWithSliderAboveNewEnd_data()
{
    QTest::addColumn<int>("slider");
    QTest::newRow("37") << 37;
    QTest::newRow("38") << 38;
}

void TestFilmPlayer::filmTwoToOneWithSliderAboveNewEnd()
{
    QFETCH(int, slider);
    Player p;
    p.film2->click();
    p.position->setValue(slider);
    p.drawn.clear();

    // The lowered maximum pulls the slider to 36 (frame 36 of film I), then
    // the start puts it on 1.
    p.film1->click();
    QCOMPARE(p.drawn, QList<int>({36, 1}));
    QCOMPARE(p.position->value(), 1);
    QCOMPARE(p.form.Playing, 1);
    p.tick();
    QCOMPARE(p.drawn.last(), 2);
}

void TestFilmPlayer::filmOneToTwoDrawsOnlyFrameOne()
{
    Player p;
    p.film1->click();
    p.position->setValue(30);
    p.drawn.clear();

    p.film2->click();
    QCOMPARE(p.drawn, QList<int>{1});
    QCOMPARE(p.position->maximum(), 38);
    // Nothing of film I is left below film II's shorter pictures.
    const QColor window = p.form.palette().color(QPalette::Window);
    // Rows 438 and 439 are sampled every 7 pixels across the 722-pixel canvas. Any pixel left over
    // from film I's taller pictures would differ from the window colour there.
    for (int x = 0; x < 722; x += 7) {
        QCOMPARE(p.form.canvas().pixelColor(x, 438), window);
        QCOMPARE(p.form.canvas().pixelColor(x, 439), window);
    }
}

void TestFilmPlayer::tickSetsIntervalFromSpeed_data()
{
    QTest::addColumn<int>("speed");
    QTest::addColumn<int>("interval");
    // The interval is 25 ms times the speed: 1 gives 25, 8 gives 200 and 20 gives 500.
    QTest::newRow("1") << 1 << 25;
    QTest::newRow("8") << 8 << 200;
    QTest::newRow("20") << 20 << 500;
}

void TestFilmPlayer::tickSetsIntervalFromSpeed()
{
    QFETCH(int, speed);
    QFETCH(int, interval);
    Player p;
    p.film1->click();
    p.tick();
    // The starting speed is 8, and 25 × 8 gives 200.
    QCOMPARE(p.form.Timer1->interval(), 200);

    // A new speed takes effect at the next tick, not before.
    p.speed->setValue(speed);
    QCOMPARE(p.form.Timer1->interval(), 200);
    p.tick();
    QCOMPARE(p.form.Timer1->interval(), interval);
    QVERIFY(p.form.Timer1->isActive());

    // Idle or stopped, a tick only sets the interval.
    Player idle;
    idle.speed->setValue(speed);
    // Playing is forced to 0 so this tick must neither draw nor advance; FrameNo stays 0 because
    // no film was ever chosen.
    idle.form.Playing = 0;
    idle.tick();
    QCOMPARE(idle.form.Timer1->interval(), interval);
    QVERIFY(idle.drawn.isEmpty());
    QCOMPARE(idle.form.FrameNo, 0);
}

void TestFilmPlayer::selectedFilmClickedAgainChangesNothing()
{
    Player p;
    p.film1->click();
    for (int i = 0; i < 4; ++i)
        p.tick();
    p.position->setValue(20);
    const QImage canvas = p.form.canvas();

    p.film1->click();
    QVERIFY(p.film1->isChecked());
    // Four ticks after the click reach frame 5. The slider move to 20 stopped playback, and
    // clicking the already chosen film keeps all of that.
    QCOMPARE(p.form.FrameNo, 5);
    QCOMPARE(p.form.Playing, 0);
    QCOMPARE(p.position->value(), 20);
    QCOMPARE(p.form.canvas(), canvas);
}

void TestFilmPlayer::keyboardChoosesFilm()
{
    Player p;
    p.form.show();
    QVERIFY(QTest::qWaitForWindowExposed(&p.form));
    p.film1->setFocus();
    QTest::keyClick(p.film1, Qt::Key_Space);
    QCOMPARE(p.form.FrameCount, FrameTables::Film1.frameCount);
    QCOMPARE(p.drawn, QList<int>{1});

    // The arrow key moves the choice to the other film.
    QTest::keyClick(p.film1, Qt::Key_Down);
    QVERIFY(p.film2->isChecked());
    QCOMPARE(p.form.FrameCount, FrameTables::Film2.frameCount);
    QCOMPARE(p.form.FilmNo, FrameTables::Film2.code);
}

// With the keyboard the sliders stop and resume the film as with the mouse.
void TestFilmPlayer::arrowKeysMoveSliders()
{
    Player p;
    p.form.show();
    QVERIFY(QTest::qWaitForWindowExposed(&p.form));
    p.film1->click();
    p.tick();
    p.tick();
    p.drawn.clear();

    p.position->setFocus();
    QTest::keyClick(p.position, Qt::Key_Right);
    QTest::keyClick(p.position, Qt::Key_Right);
    QCOMPARE(p.drawn, QList<int>({2, 3}));
    QCOMPARE(p.form.Playing, 0);
    QTest::keyClick(p.position, Qt::Key_End);
    QCOMPARE(p.shown(), 36);

    p.speed->setFocus();
    QTest::keyClick(p.speed, Qt::Key_Left);
    // From the starting speed of 8, Left lowers the speed to 7. Because the value changed,
    // playback resumes.
    QCOMPARE(p.speed->value(), 7);
    QCOMPARE(p.form.Playing, 1);
    p.tick();
    // Playback resumes from FrameNo 3, which the two earlier ticks reached; keyboard moves to 36
    // did not change it, so the tick shows 4.
    QCOMPARE(p.shown(), 4);
}

void TestFilmPlayer::playsOnWhileInfoWindowIsOpen()
{
    Player p;
    TFormInfoHilfe info;
    FormInfoHilfe = &info;
    p.form.show();
    QVERIFY(QTest::qWaitForWindowExposed(&p.form));
    p.film1->click();
    p.speed->setValue(1);
    // The timer is restarted at 25 ms by hand because a new speed only reaches the interval at the
    // next tick.
    p.form.Timer1->start(25);

    // 16 ticks are due in 400 ms; a busy machine may lose most of them. Under
    // the sanitizers the count means nothing: the film need only go on.
    const int atLeast = SanitizedBuild ? 1 : 4;
    int framesWhileOpen = 0;
    // The callback runs while the info dialog is open and modal. It measures how far FrameNo moves
    // during that time, which shows the timer keeps firing under the dialog.
    const ModalCloser closer([&](QWidget *) {
        const int before = p.form.FrameNo;
        if (SanitizedBuild)
            (void)QTest::qWaitFor([&] { return p.form.FrameNo != before; }, 10000);
        else
            QTest::qWait(400);
        framesWhileOpen = p.form.FrameNo - before;
    });
    p.form.BitBtn2Click();
    FormInfoHilfe = nullptr;

    QCOMPARE(closer.dialogs.size(), 1);
    QVERIFY2(framesWhileOpen >= atLeast, qPrintable(QString::number(framesWhileOpen)));
    QCOMPARE(p.form.Playing, 1);
}

// Thousands of random user events, checked against a model of the player
// after each one.
void TestFilmPlayer::randomEvents()
{
    // KALMORA_TEST_SEED repeats a run; the seed is printed either way.
    bool given = false;
    const quint32 fromEnvironment = qEnvironmentVariable("KALMORA_TEST_SEED").toUInt(&given);
    // Without a readable number in the variable, a fresh random seed is drawn; printing it lets a
    // failing run be replayed exactly.
    const quint32 seed = given ? fromEnvironment : QRandomGenerator::global()->generate();
    qInfo("seed %u (repeat with KALMORA_TEST_SEED=%u)", seed, seed);
    QRandomGenerator random(seed);
    Player p;
    // Stopping the timer leaves explicit Timer1Timer calls as the only ticks, so the model can
    // predict every frame.
    p.form.Timer1->stop();

    // The model; no film is chosen until `film` is set.
    const FrameTables::Film *film = nullptr;
    int count = 0, frameNo = 0, playing = 0, lastDrawn = FrameIdentifier::Blank;
    // These mirror the fresh window's slider and speed values that the first film choice starts
    // from.
    int sliderValue = 2, sliderMax = 10, speedValue = 8;
    // Set only by a tick; the window starts its timer at 1000 ms.
    int interval = 1000;
    QCOMPARE(p.form.Timer1->interval(), interval);

    for (int step = 0; step < 4000; ++step) {
        // Mostly ticks, so playback runs long enough to wrap around.
        const int roll = int(random.bounded(100));
        // With no film chosen, only the two film choices can occur, so the first event always
        // chooses one. After that the odds are 4 % film I, 4 % film II, 12 % position, 10 % speed
        // and 70 % tick.
        const int event = !film ? roll % 2 : roll < 4 ? 0 : roll < 8 ? 1 : roll < 20 ? 2 : roll < 30 ? 3 : 4;
        QString what;
        if (event == 0 || event == 1) {
            const FrameTables::Film *chosen = event == 0 ? &FrameTables::Film1 : &FrameTables::Film2;
            what = QStringLiteral("choose film %1").arg(chosen->code);
            (event == 0 ? p.film1 : p.film2)->click();
            // Clicking the film already chosen changes nothing, as in
            // selectedFilmClickedAgainChangesNothing.
            if (chosen != film) {
                film = chosen;
                count = film->frameCount;
                lastDrawn = FrameIdentifier::Blank;
                sliderMax = count;
                // This follows the player's order: first a clamp to the new maximum, which draws
                // that frame, then the move to 1, which draws frame 1. If the slider already stood
                // at 1, nothing is drawn and the picture stays blank.
                if (sliderValue > sliderMax)
                    lastDrawn = sliderValue = sliderMax;
                if (sliderValue != 1)
                    lastDrawn = sliderValue = 1;
                frameNo = 1;
                playing = 1;
            }
        } else if (event == 2) {
            // The upper bound of QRandomGenerator::bounded is exclusive, so v lies between 1 and
            // count.
            const int v = random.bounded(1, count + 1);
            what = QStringLiteral("position %1").arg(v);
            p.position->setValue(v);
            // Setting the slider to the value it already has emits nothing, so playback state and
            // the last drawn frame are kept.
            if (v != sliderValue) {
                sliderValue = lastDrawn = v;
                playing = 0;
            }
        } else if (event == 3) {
            const int v = random.bounded(1, 21);
            what = QStringLiteral("speed %1").arg(v);
            p.speed->setValue(v);
            // Only an actual change of speed resumes playback.
            if (v != speedValue) {
                speedValue = v;
                playing = 1;
            }
        } else {
            what = QStringLiteral("tick");
            p.form.Timer1Timer();
            // Every tick sets the interval, whether the film is playing or not.
            interval = 25 * speedValue;
            if (playing == 1) {
                // On a wrap, frameNo goes to 1 and is then incremented, so frame 2 is drawn and
                // frame 1 is skipped.
                if (frameNo >= count)
                    frameNo = 1;
                lastDrawn = ++frameNo;
            }
        }

        // Seed, step and event name are enough to replay and locate the first mismatch.
        const QString where = QStringLiteral("seed %1, step %2 (%3)").arg(seed).arg(step).arg(what);
        QVERIFY2(p.form.FrameNo == frameNo && p.form.Playing == playing, qPrintable(where));
        QVERIFY2(p.position->value() == sliderValue && p.position->maximum() == sliderMax, qPrintable(where));
        // The frame counter and the slider must both stay between 1 and the film's frame count
        // after every event.
        QVERIFY2(p.form.FrameNo >= 1 && p.form.FrameNo <= p.form.FrameCount, qPrintable(where));
        QVERIFY2(p.position->value() >= 1 && p.position->value() <= p.form.FrameCount, qPrintable(where));
        QVERIFY2(p.form.Timer1->interval() == interval, qPrintable(where));
        QVERIFY2(p.shown() == lastDrawn, qPrintable(where + QStringLiteral(": shows %1, expected %2").arg(p.shown()).arg(lastDrawn)));
    }
}

KALMORA_TEST_MAIN(TestFilmPlayer)
#include "tst_filmplayer.moc"
