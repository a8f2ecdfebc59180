// Drawing one frame of the chosen film at (10, 10).

#include "mainwindow.h"
#include "testsupport.h"

#include <QTest>

// Tests that ShowFrame draws a frame's picture unscaled at (10, 10), ignores frame numbers and
// film codes the tables do not cover, and reports a failed draw in a single message box. Each test
// builds its own TForm1 and fills its client area with the window colour, so untouched pixels can
// be told apart. It then sets FilmNo before calling ShowFrame. ModalCloser closes each box that
// opens and records its text.
class TestPresentation : public QObject
{
    Q_OBJECT

private slots:
    void drawsFramePixelExact_data();
    void drawsFramePixelExact();
    void ignoresNumbersOutsideTheFilm_data();
    void ignoresNumbersOutsideTheFilm();
    void failureShowsOneMessageAndNextFrameDraws();
};

void TestPresentation::drawsFramePixelExact_data()
{
    QTest::addColumn<int>("film");
    QTest::addColumn<int>("frame");
    QTest::addColumn<int>("picture");

    QTest::newRow("film I, frame 1") << FrameTables::Film1.code << 1 << 1;
    QTest::newRow("film I, frame 36") << FrameTables::Film1.code << 36 << 36;
    // Film II's frame n shows picture n + 50: frame 1 gives 51, and frame 38 gives 88. Frame 38 is
    // film II's last, since 39 is ignored below.
    QTest::newRow("film II, frame 1") << FrameTables::Film2.code << 1 << 51;
    QTest::newRow("film II, frame 37") << FrameTables::Film2.code << 37 << 87;
    QTest::newRow("film II, frame 38") << FrameTables::Film2.code << 38 << 88;
}

void TestPresentation::drawsFramePixelExact()
{
    QFETCH(int, film);
    QFETCH(int, frame);
    QFETCH(int, picture);

    TForm1 form;
    const QColor window = form.palette().color(QPalette::Window);
    form.fillClientArea(window);
    form.FilmNo = film;
    form.ShowFrame(frame);

    const QImage &source = form.Pictures().picture(picture);
    // Both images are converted to RGB32 so that QCOMPARE compares pixels, not storage formats.
    const QImage expected = source.convertToFormat(QImage::Format_RGB32);
    const QImage drawn = form.canvas().copy(QRect(QPoint(10, 10), source.size())).convertToFormat(QImage::Format_RGB32);
    QCOMPARE(drawn, expected);
    // Unscaled: the rows and columns around the picture keep the background.
    QCOMPARE(form.canvas().pixelColor(9, 9), window);
    QCOMPARE(form.canvas().pixelColor(10 + 510, 10), window);
    QCOMPARE(form.canvas().pixelColor(10, 10 + source.height()), window);
}

void TestPresentation::ignoresNumbersOutsideTheFilm_data()
{
    QTest::addColumn<int>("film");
    QTest::addColumn<int>("frame");

    QTest::newRow("film I, 0") << FrameTables::Film1.code << 0;
    QTest::newRow("film I, -1") << FrameTables::Film1.code << -1;
    QTest::newRow("film I, 37") << FrameTables::Film1.code << 37;
    QTest::newRow("film II, 0") << FrameTables::Film2.code << 0;
    QTest::newRow("film II, 39") << FrameTables::Film2.code << 39;
    QTest::newRow("film II, min int") << FrameTables::Film2.code << std::numeric_limits<int>::min();
    // Bare codes 3 and 1 are expected to name no film, so even frame 1 draws nothing.
    QTest::newRow("film code 3, frame 1") << 3 << 1;
    QTest::newRow("film code 1, frame 1") << 1 << 1;
}

void TestPresentation::ignoresNumbersOutsideTheFilm()
{
    QFETCH(int, film);
    QFETCH(int, frame);

    TForm1 form;
    form.fillClientArea(form.palette().color(QPalette::Window));
    form.FilmNo = FrameTables::Film1.code;
    form.ShowFrame(3);
    const QImage before = form.canvas();

    const ModalCloser closer;
    form.FilmNo = film;
    form.ShowFrame(frame);
    // Lets any queued message box open, so that ModalCloser would record it.
    QCoreApplication::processEvents();
    QCOMPARE(form.canvas(), before);
    QVERIFY(closer.texts.isEmpty());
}

void TestPresentation::failureShowsOneMessageAndNextFrameDraws()
{
    TForm1 form;
    form.fillClientArea(form.palette().color(QPalette::Window));
    form.FilmNo = FrameTables::Film1.code;
    const FrameIdentifier frames(form);
    // An empty picture 5 makes every draw of frame 5 fail.
    form.Pictures().picture(5) = QImage(); // a damaged store

    // While the message is open the same failure comes again, as from the
    // next timer tick; it must not open a second box.
    int framesDrawnBehindBox = 0;
    // Runs while the error box is open. The repeated failure at frame 5 must not open a second
    // box, and frame 7 still draws, so framesDrawnBehindBox becomes 7.
    const ModalCloser closer([&](QWidget *) {
        form.ShowFrame(5);
        form.ShowFrame(7);
        framesDrawnBehindBox = frames.shownFrame(form, FrameTables::Film1.code);
    });
    form.ShowFrame(5);

    QCOMPARE(closer.texts, QStringList{ErrBitmapDisplay});
    QCOMPARE(framesDrawnBehindBox, 7);

    // After the box is closed, frame 6 draws and no new message appears.
    form.ShowFrame(6);
    QCOMPARE(frames.shownFrame(form, FrameTables::Film1.code), 6);
    QCOMPARE(closer.texts.size(), 1);

    // Once the box is closed, a new failure is reported again.
    form.ShowFrame(5);
    // The same failure now opens a second box, so two texts are recorded.
    QCOMPARE(closer.texts.size(), 2);
}

KALMORA_TEST_MAIN(TestPresentation)
#include "tst_presentation.moc"
