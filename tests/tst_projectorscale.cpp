#include "projectorscale.h"

#include <QTest>

class TestProjectorScale : public QObject
{
    Q_OBJECT

private slots:
    void largestFactorThatFits_data();
    void largestFactorThatFits();
};

void TestProjectorScale::largestFactorThatFits_data()
{
    QTest::addColumn<QSize>("available");
    QTest::addColumn<QSize>("window");
    QTest::addColumn<QMargins>("frame");
    QTest::addColumn<double>("factor");

    const QSize window(722, 460);
    const QMargins none;
    const QMargins openbox(1, 20, 1, 1);
    // Projectors and screens, bare and with a window manager's frame.
    QTest::newRow("1920x1080") << QSize(1920, 1080) << window << none << 2.0;
    QTest::newRow("1920x1080 under a panel, framed") << QSize(1920, 1040) << window << openbox << 2.0;
    QTest::newRow("1280x1024") << QSize(1280, 1024) << window << none << 1.75;
    QTest::newRow("1280x800") << QSize(1280, 800) << window << none << 1.5;
    QTest::newRow("1366x768, framed") << QSize(1366, 768) << window << openbox << 1.5;
    QTest::newRow("1024x768") << QSize(1024, 768) << window << none << 1.25;
    QTest::newRow("800x600") << QSize(800, 600) << window << none << 1.0;
    QTest::newRow("smaller than the window") << QSize(640, 480) << window << none << 1.0;
    // The edges: the window with its frame exactly fills the area, or misses
    // it by a pixel in either direction.
    QTest::newRow("exactly 1444x920 at 2") << QSize(1444, 920) << window << none << 2.0;
    QTest::newRow("a pixel too narrow for 2") << QSize(1443, 920) << window << none << 1.75;
    QTest::newRow("a pixel too low for 2") << QSize(1444, 919) << window << none << 1.75;
    QTest::newRow("the frame's width decides") << QSize(1266, 1024) << window << openbox << 1.75;
    QTest::newRow("a pixel short of the frame's width") << QSize(1265, 1024) << window << openbox << 1.5;
    QTest::newRow("the title bar decides") << QSize(1446, 941) << window << openbox << 2.0;
    QTest::newRow("a pixel short of the title bar") << QSize(1446, 940) << window << openbox << 1.75;
    // 722 x 1.75 is 1263.5: the half pixel counts as a whole one.
    QTest::newRow("half a pixel short at 1.75") << QSize(1263, 805) << window << none << 1.5;
    QTest::newRow("the rounded-up size at 1.75") << QSize(1264, 805) << window << none << 1.75;
    // A screen of twice the pixel density: the window is twice as large in
    // device pixels at every factor.
    QTest::newRow("3840x2160 at density 2") << QSize(3840, 2160) << QSize(1444, 920) << openbox << 2.0;
    QTest::newRow("2560x1600 at density 2") << QSize(2560, 1600) << QSize(1444, 920) << openbox << 1.5;
}

void TestProjectorScale::largestFactorThatFits()
{
    QFETCH(QSize, available);
    QFETCH(QSize, window);
    QFETCH(QMargins, frame);
    QFETCH(double, factor);
    QCOMPARE(projectorScale(available, window, frame), factor);
}

QTEST_APPLESS_MAIN(TestProjectorScale)
#include "tst_projectorscale.moc"
