// At twice the scale the window doubles in size and the 8-bit frames are
// drawn pixel-doubled, not smoothed.

#include "mainwindow.h"
#include "testsupport.h"

#include <QTest>

class TestHighDpi : public QObject
{
    Q_OBJECT

private slots:
    void framesArePixelDoubled();
};

void TestHighDpi::framesArePixelDoubled()
{
    TForm1 form;
    form.show();
    QVERIFY(QTest::qWaitForWindowExposed(&form));
    // The test assumes it runs at a device pixel ratio of 2 and fails at the first check under any
    // other scale.
    QCOMPARE(form.devicePixelRatio(), 2.0);

    // The client area is filled first so that the frame is drawn onto the window background.
    form.fillClientArea(form.palette().color(QPalette::Window));
    form.FilmNo = FrameTables::Film1.code;
    form.ShowFrame(14);

    QImage shot = form.grab().toImage().convertToFormat(QImage::Format_RGB32);
    // With the ratio reset to 1, size() reports device pixels, so the 722 × 460 window must
    // measure 1444 × 920.
    shot.setDevicePixelRatio(1.0);
    QCOMPARE(shot.size(), QSize(1444, 920));
    const QImage picture = form.Pictures().picture(14).convertToFormat(QImage::Format_RGB32);
    // FastTransformation picks the nearest pixel, so each source pixel becomes a 2 × 2 block; any
    // smoothing by the window would fail the comparison.
    const QImage expected = picture.scaled(picture.size() * 2, Qt::IgnoreAspectRatio, Qt::FastTransformation);
    // The frame is expected at logical (10, 10), which is (20, 20) in device pixels.
    QCOMPARE(shot.copy(QRect(QPoint(20, 20), expected.size())), expected);
}

KALMORA_TEST_MAIN(TestHighDpi)
#include "tst_highdpi.moc"
