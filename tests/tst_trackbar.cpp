// The two sliders under the mouse: a press anywhere in a slider's rectangle
// beside the handle pages toward it, a press on the handle drags it, and
// either runs the window's handler as any change of value does.

#include "mainwindow.h"
#include "testsupport.h"
#include "trackbar.h"

#include <QAccessible>
#include <QMouseEvent>
#include <QRadioButton>
#include <QTest>

namespace {

// The main window, shown, with the timer stopped so that ticks come only
// from the test.
struct Window : WatchedWindow
{
    Window()
    {
        form.Timer1->stop();
        form.show();
    }

    // Film I playing, four ticks in, with an empty log.
    void startFilm1()
    {
        film1->click();
        for (int i = 0; i < 4; ++i)
            tick();
        drawn.clear();
    }
    TrackBar *slider(const QString &name) const { return name == "TrackBarPos" ? position : speed; }
};

// A move with the left button held, as a drag sends it.
void dragTo(QWidget *widget, QPoint pos)
{
    QMouseEvent move(QEvent::MouseMove, QPointF(pos), QPointF(widget->mapToGlobal(pos)), Qt::NoButton,
                     Qt::LeftButton, Qt::NoModifier);
    QCoreApplication::sendEvent(widget, &move);
}

// A point at height y halfway between the handle and the slider's end.
QPoint besideHandle(const TrackBar *slider, int side, int y)
{
    const QRect handle = slider->handleRect();
    return {side > 0 ? (handle.right() + slider->width()) / 2 : handle.left() / 2, y};
}

} // namespace

class TestTrackBar : public QObject
{
    Q_OBJECT

private slots:
    void pressBesideHandlePages_data();
    void pressBesideHandlePages();
    void holdingKeepsPaging();
    void handleDrags_data();
    void handleDrags();
    void disabledSlidersIgnorePresses();
    void looksAndReadsLikeASlider();
};

void TestTrackBar::pressBesideHandlePages_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<int>("side");
    QTest::addColumn<int>("y");

    // Heights across the whole 25 pixels: above the groove, on it, on the
    // handle's lower half and on the tick marks.
    for (const char *name : {"TrackBarPos", "TrackBarSpeed"}) {
        for (int side : {1, -1}) {
            for (int y : {3, 8, 12, 16, 21})
                QTest::addRow("%s, %s of the handle, %d px", name, side > 0 ? "right" : "left", y)
                    << QString::fromLatin1(name) << side << y;
        }
    }
}

void TestTrackBar::pressBesideHandlePages()
{
    QFETCH(QString, name);
    QFETCH(int, side);
    QFETCH(int, y);

    Window w;
    QVERIFY(QTest::qWaitForWindowExposed(&w.form));
    w.startFilm1();
    if (name == "TrackBarPos") {
        // Playing, and for a step down not at the slider's bottom.
        if (side < 0) {
            w.position->setValue(20);
            w.speed->setValue(9);
            w.drawn.clear();
        }
        QCOMPARE(w.form.Playing, 1);
    } else {
        w.position->setValue(20);
        QCOMPARE(w.form.Playing, 0);
    }
    TrackBar *slider = w.slider(name);
    const int before = slider->value();
    const int frameNo = w.form.FrameNo;

    QTest::mouseClick(slider, Qt::LeftButton, Qt::NoModifier, besideHandle(slider, side, y));
    QCOMPARE(slider->value(), before + side * slider->pageStep());

    if (name == "TrackBarPos") {
        // Stopped on the new frame.
        QCOMPARE(w.form.Playing, 0);
        QCOMPARE(w.drawn, QList<int>{before + side * 2});
        QCOMPARE(w.shown(), before + side * 2);
    } else {
        // Resumed from the frame playback had reached.
        QCOMPARE(w.form.Playing, 1);
        w.form.Timer1Timer();
        QCOMPARE(w.shown(), frameNo + 1);
    }
}

void TestTrackBar::holdingKeepsPaging()
{
    Window w;
    QVERIFY(QTest::qWaitForWindowExposed(&w.form));
    w.startFilm1();

    // Held on the tick marks near the right end: one page at once, then
    // more while the button stays down, each drawn; none after the release.
    const QPoint nearEnd(w.position->width() - 4, 21);
    QTest::mousePress(w.position, Qt::LeftButton, Qt::NoModifier, nearEnd);
    QCOMPARE(w.position->value(), 3);
    QTRY_VERIFY(w.position->value() >= 9);
    QTest::mouseRelease(w.position, Qt::LeftButton, Qt::NoModifier, nearEnd);
    const int released = w.position->value();
    QTest::qWait(300);
    QCOMPARE(w.position->value(), released);

    QList<int> pages;
    for (int v = 3; v <= released; v += 2)
        pages << v;
    QCOMPARE(w.drawn, pages);
    QCOMPARE(w.form.Playing, 0);
}

void TestTrackBar::handleDrags_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<bool>("belowHandle");

    QTest::newRow("position, on the handle") << "TrackBarPos" << false;
    QTest::newRow("position, below the handle") << "TrackBarPos" << true;
    QTest::newRow("speed, on the handle") << "TrackBarSpeed" << false;
    QTest::newRow("speed, below the handle") << "TrackBarSpeed" << true;
}

void TestTrackBar::handleDrags()
{
    QFETCH(QString, name);
    QFETCH(bool, belowHandle);

    Window w;
    QVERIFY(QTest::qWaitForWindowExposed(&w.form));
    w.startFilm1();
    const bool position = name == "TrackBarPos";
    if (!position)
        w.position->setValue(20);
    w.drawn.clear();
    TrackBar *slider = w.slider(name);
    const int before = slider->value();
    const int playing = w.form.Playing;

    const QRect handle = slider->handleRect();
    QVERIFY(handle.bottom() < 21);
    const QPoint grab(handle.center().x(), belowHandle ? 21 : handle.center().y());
    // Pressing the handle alone changes nothing, not even the play state.
    QTest::mousePress(slider, Qt::LeftButton, Qt::NoModifier, grab);
    QVERIFY(slider->isSliderDown());
    QCOMPARE(slider->value(), before);
    QCOMPARE(w.form.Playing, playing);

    for (int dx = 10; dx <= 60; dx += 10)
        dragTo(slider, grab + QPoint(dx, 0));
    QTest::mouseRelease(slider, Qt::LeftButton, Qt::NoModifier, grab + QPoint(60, 0));
    QVERIFY(!slider->isSliderDown());
    QVERIFY2(slider->value() > before + 4, qPrintable(QString::number(slider->value())));

    if (position) {
        // Each value on the way was drawn, and playback stopped.
        QVERIFY(w.drawn.size() >= 5);
        QCOMPARE(w.drawn.last(), slider->value());
        QCOMPARE(w.form.Playing, 0);
    } else {
        QCOMPARE(w.form.Playing, 1);
    }
}

void TestTrackBar::disabledSlidersIgnorePresses()
{
    Window w;
    QVERIFY(QTest::qWaitForWindowExposed(&w.form));
    for (TrackBar *slider : {w.position, w.speed}) {
        const int before = slider->value();
        for (int y : {3, 12, 21}) {
            QTest::mouseClick(slider, Qt::LeftButton, Qt::NoModifier, besideHandle(slider, 1, y));
            QTest::mouseClick(slider, Qt::LeftButton, Qt::NoModifier, besideHandle(slider, -1, y));
        }
        QCOMPARE(slider->value(), before);
    }
    QCOMPARE(w.form.Playing, 0);
    QVERIFY(w.form.canvas().isNull());
}

// Drawn exactly like a plain slider with the same settings, disabled and
// enabled, and announced as a slider.
void TestTrackBar::looksAndReadsLikeASlider()
{
    Window w;
    QVERIFY(QTest::qWaitForWindowExposed(&w.form));
    for (bool enabled : {false, true}) {
        for (TrackBar *slider : {w.position, w.speed}) {
            slider->setEnabled(enabled);
            QSlider plain(slider->orientation(), &w.form);
            plain.setGeometry(slider->geometry());
            plain.setRange(slider->minimum(), slider->maximum());
            plain.setValue(slider->value());
            plain.setTickPosition(slider->tickPosition());
            plain.setTickInterval(slider->tickInterval());
            plain.setEnabled(enabled);
            plain.show();
            // A focused slider draws its ticks in the highlight colour.
            slider->clearFocus();
            QCOMPARE(slider->grab().toImage(), plain.grab().toImage());

            QAccessibleInterface *iface = QAccessible::queryAccessibleInterface(slider);
            QVERIFY(iface);
            QCOMPARE(iface->role(), QAccessible::Slider);
        }
    }
}

KALMORA_TEST_MAIN(TestTrackBar)
#include "tst_trackbar.moc"
