#pragma once

// Shared by the test suites: closing the modal boxes the program opens,
// telling which frame the main window's canvas shows, and a main window that
// logs the frames drawn on it.

#include "frametables.h"
#include "mainwindow.h"
#include "trackbar.h"

#include <QApplication>
#include <QDialog>
#include <QHash>
#include <QMessageBox>
#include <QRadioButton>
#include <QTimer>

// Watches for modal dialogs while a test runs; each one found is recorded and
// closed, after an optional callback has run inside its modal loop.
class ModalCloser : public QObject
{
public:
    explicit ModalCloser(std::function<void(QWidget *)> whileOpen = {})
        : whileOpen_(std::move(whileOpen))
    {
        connect(&timer_, &QTimer::timeout, this, &ModalCloser::poll);
        timer_.start(5);
    }

    QStringList texts;
    QList<QWidget *> dialogs;

private:
    void poll()
    {
        QWidget *modal = QApplication::activeModalWidget();
        if (!modal || (!dialogs.isEmpty() && dialogs.constLast() == modal && !modal->isVisible()))
            return;
        if (busy_)
            return;
        busy_ = true;
        dialogs << modal;
        if (auto *box = qobject_cast<QMessageBox *>(modal))
            texts << box->text();
        if (whileOpen_)
            whileOpen_(modal);
        if (auto *dialog = qobject_cast<QDialog *>(modal))
            dialog->reject();
        else
            modal->close();
        busy_ = false;
    }

    std::function<void(QWidget *)> whileOpen_;
    QTimer timer_;
    bool busy_ = false;
};

// Identifies the frame shown at (10, 10) on a main window's canvas by
// comparing hashes of the drawn area with those of the restored pictures.
class FrameIdentifier
{
public:
    static constexpr int Blank = 0;
    static constexpr int Unknown = -1;

    explicit FrameIdentifier(TForm1 &form)
    {
        for (const FrameTables::Film &film : FrameTables::Films) {
            for (int n = 1; n <= film.frameCount; ++n) {
                const QImage rgb = form.Pictures().picture(film.pictureNo(n)).convertToFormat(
                    QImage::Format_ARGB32_Premultiplied);
                frames_[film.code].insert(areaHash(rgb, QPoint(0, 0), rgb.height()), n);
            }
        }
    }

    // The frame number of the film with code `film` that the canvas shows,
    // Blank when the picture area is empty, Unknown for anything else.
    int shownFrame(const TForm1 &form, int film) const
    {
        const QImage &canvas = form.canvas();
        if (canvas.isNull())
            return Blank;
        const int height = film == FrameTables::Film1.code ? FrameTables::Film1.height : FrameTables::Film2.height;
        const auto found = frames_.value(film).constFind(areaHash(canvas, QPoint(10, 10), height));
        if (found != frames_.value(film).constEnd())
            return found.value();
        return isBlank(canvas, form.palette().color(QPalette::Window)) ? Blank : Unknown;
    }

    static bool isBlank(const QImage &canvas, const QColor &background)
    {
        const QRgb bg = background.rgba();
        for (int y = 0; y < 440; ++y) {
            const auto *line = reinterpret_cast<const QRgb *>(canvas.constScanLine(y));
            for (int x = 0; x < 520; ++x) {
                if (line[x] != bg)
                    return false;
            }
        }
        return true;
    }

private:
    static size_t areaHash(const QImage &image, QPoint topLeft, int height)
    {
        size_t seed = 0;
        for (int y = 0; y < height; ++y) {
            const uchar *row = image.constScanLine(topLeft.y() + y) + topLeft.x() * 4;
            seed = qHashBits(row, FrameTables::PictureWidth * 4, seed);
        }
        return seed;
    }

    QHash<int, QHash<size_t, int>> frames_;
};

// The real main window with its controls and a log of every frame that
// lands on its canvas, in order: each value the position slider takes, and
// each tick() that draws.
struct WatchedWindow
{
    TForm1 form;
    FrameIdentifier frames{form};
    TrackBar *position = form.findChild<TrackBar *>("TrackBarPos");
    TrackBar *speed = form.findChild<TrackBar *>("TrackBarSpeed");
    QRadioButton *film1 = form.findChild<QRadioButton *>("RadioButton0");
    QRadioButton *film2 = form.findChild<QRadioButton *>("RadioButton1");
    QList<int> drawn;

    WatchedWindow()
    {
        // Connected after the window's own handler, so it sees what that drew.
        QObject::connect(position, &QSlider::valueChanged, position, [this] { record(); });
    }

    void record() { drawn << shown(); }
    void tick()
    {
        const QImage before = form.canvas();
        form.Timer1Timer();
        if (form.canvas() != before)
            record();
    }
    int shown() const { return frames.shownFrame(form, form.FilmNo); }
};

#include "kalmoraapplication.h"

// The sanitizers slow everything down several times: a check of how much
// happens in a given time then asks only that it happens at all.
#ifdef KALMORA_SANITIZED
inline constexpr bool SanitizedBuild = true;
#else
inline constexpr bool SanitizedBuild = false;
#endif

// Like QTEST_MAIN, but with the program's own application object, so tests
// see its style, font and name, which the error boxes show.
#define KALMORA_TEST_MAIN(TestObject)                                                              \
    int main(int argc, char *argv[])                                                               \
    {                                                                                              \
        KalmoraApplication app(argc, argv);                                                        \
        TestObject test;                                                                           \
        return QTest::qExec(&test, argc, argv);                                                    \
    }
