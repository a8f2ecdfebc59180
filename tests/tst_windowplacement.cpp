// Where the main window opens: its usual place when that fits the screen,
// otherwise moved just enough, never resized.

#include "mainwindow.h"
#include "testsupport.h"
#include "windowplacement.h"

#include <QScreen>
#include <QTest>
#include <algorithm>

namespace {
const QPoint Usual(372, 181);
const QSize Window(722, 460);
} // namespace

class TestWindowPlacement : public QObject
{
    Q_OBJECT

private slots:
    void placement_data();
    void placement();
    void realWindow();
};

void TestWindowPlacement::placement_data()
{
    // Available areas in device-independent pixels: a screen of W x H
    // physical pixels at scale s offers W/s x H/s.
    QTest::addColumn<QRect>("available");
    QTest::addColumn<QPoint>("expected");

    QTest::newRow("1280x1024") << QRect(0, 0, 1280, 1024) << Usual;
    QTest::newRow("1920x1080") << QRect(0, 0, 1920, 1080) << Usual;
    QTest::newRow("just fits") << QRect(0, 0, 1094, 641) << Usual;
    QTest::newRow("one pixel short each way") << QRect(0, 0, 1093, 640) << QPoint(371, 180);
    QTest::newRow("1024x768") << QRect(0, 0, 1024, 768) << QPoint(302, 181);
    QTest::newRow("800x600") << QRect(0, 0, 800, 600) << QPoint(78, 140);
    QTest::newRow("1280x1024 at 1.5") << QRect(0, 0, 853, 683) << QPoint(131, 181);
    QTest::newRow("1920x1080 at 1.5") << QRect(0, 0, 1280, 720) << Usual;
    QTest::newRow("1280x1024 at 2") << QRect(0, 0, 640, 512) << QPoint(0, 52);
    QTest::newRow("1920x1080 at 2") << QRect(0, 0, 960, 540) << QPoint(238, 80);
    QTest::newRow("800x600 at 2") << QRect(0, 0, 400, 300) << QPoint(0, 0);
    QTest::newRow("exactly the window") << QRect(0, 0, 722, 460) << QPoint(0, 0);
    // Panels take part of the screen: the window stays clear of them.
    QTest::newRow("1280x1024, panel on top") << QRect(0, 32, 1280, 992) << Usual;
    QTest::newRow("1024x768, panel on top") << QRect(0, 400, 1024, 368) << QPoint(302, 400);
    QTest::newRow("800x600, panel on the left") << QRect(60, 0, 740, 600) << QPoint(78, 140);
    QTest::newRow("800x600, wide panel on the left") << QRect(200, 0, 600, 600) << QPoint(200, 140);
    // A screen that does not hold the usual place.
    QTest::newRow("screen right of it") << QRect(1280, 0, 1024, 768) << QPoint(1280, 181);
    QTest::newRow("screen left of it") << QRect(-1024, 0, 1024, 768) << QPoint(-722, 181);
    QTest::newRow("no area") << QRect() << Usual;
}

void TestWindowPlacement::placement()
{
    QFETCH(QRect, available);
    QFETCH(QPoint, expected);

    const QPoint placed = windowPlacement(available, Window, Usual);
    QCOMPARE(placed, expected);
    // Wherever the window fits along a side, all of it is on the screen.
    const QRect window(placed, Window);
    if (Window.width() <= available.width())
        QVERIFY(window.left() >= available.left() && window.right() <= available.right());
    if (Window.height() <= available.height())
        QVERIFY(window.top() >= available.top() && window.bottom() <= available.bottom());
}

// Run once per screen size and scale; see tests/CMakeLists.txt.
void TestWindowPlacement::realWindow()
{
    TForm1 form;
    form.show();
    QVERIFY(QTest::qWaitForWindowExposed(&form));

    const QRect available = form.screen()->availableGeometry();
    const QRect frame = form.frameGeometry();
    qInfo("screen %dx%d at scale %g: window at %d,%d", available.width(), available.height(),
          form.devicePixelRatio(), frame.x(), frame.y());
    QCOMPARE(form.size(), Window);

    if (available.contains(QRect(Usual, frame.size()))) {
        QCOMPARE(frame.topLeft(), Usual);
        return;
    }
    // Moved: inside the screen where it fits; where it does not, from the
    // screen's left or top edge, so that the film choice stays reachable.
    if (frame.width() <= available.width()) {
        QVERIFY(frame.left() >= available.left());
        QCOMPARE(frame.right(), std::min(available.right(), Usual.x() + frame.width() - 1));
    } else {
        QCOMPARE(frame.left(), available.left());
    }
    if (frame.height() <= available.height()) {
        QVERIFY(frame.top() >= available.top());
        QCOMPARE(frame.bottom(), std::min(available.bottom(), Usual.y() + frame.height() - 1));
    } else {
        QCOMPARE(frame.top(), available.top());
    }
}

KALMORA_TEST_MAIN(TestWindowPlacement)
#include "tst_windowplacement.moc"
