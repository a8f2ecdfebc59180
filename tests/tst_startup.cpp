// Start-up: the order the windows are made in, a failed start, and a
// failure inside an event handler, which the program survives.

#include "infowindow.h"
#include "mainwindow.h"
#include "startup.h"
#include "testsupport.h"

#include <QFile>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QScopeGuard>
#include <QSlider>
#include <QTest>

class TestStartup : public QObject
{
    Q_OBJECT

private slots:
    // First: it looks at what the process has loaded so far.
    void readsItsImagesWithoutPlugins();
    void createsWindowsInOrderAndEndsWithZero();
    void failedStartShowsOneBoxAndReturnsOne_data();
    void failedStartShowsOneBoxAndReturnsOne();
    void failureInHandlerShowsOneBoxAndGoesOn_data();
    void failureInHandlerShowsOneBoxAndGoesOn();
};

namespace {
// The failure a test arms in a window below: a std::exception with a
// message, or something else.
struct Failure
{
    bool armed = false;
    bool standardException = true;
    int raised = 0;

    void raise()
    {
        if (!armed)
            return;
        ++raised;
        if (standardException)
            throw std::runtime_error("Bild 07 kaputt");
        throw 7;
    }
};

// The real main window, whose player fails where a real failure would
// arise while the test arms it.
class FailingForm : public TForm1
{
public:
    Failure failure;

    void StartFilm() override
    {
        failure.raise();
        TForm1::StartFilm();
    }
    void ShowFrame(qint32 n) override
    {
        failure.raise();
        TForm1::ShowFrame(n);
    }
};

class FailingInfoWindow : public TFormInfoHilfe
{
public:
    Failure failure;

    int exec() override
    {
        failure.raise();
        return TFormInfoHilfe::exec();
    }
};
} // namespace

// The program's icons and glyphs are read by Qt's built-in readers: an
// image-format plugin loaded for them would cost every start its loading.
void TestStartup::readsItsImagesWithoutPlugins()
{
    QVERIFY(!QApplication::windowIcon().isNull());
    TForm1 form;
    TFormInfoHilfe info;
    info.show();
    QVERIFY(!info.findChild<QLabel *>("Image1")->pixmap().isNull());
    QVERIFY(!form.findChild<QPushButton *>("BitBtn1")->icon().isNull());
    info.hide();

    QFile maps(QStringLiteral("/proc/self/maps"));
    QVERIFY(maps.open(QIODevice::ReadOnly));
    const QList<QByteArray> mapped = maps.readAll().split('\n');
    QVERIFY(mapped.size() > 1);
    for (const QByteArray &line : mapped)
        QVERIFY2(!line.contains("/imageformats/"), line.constData());
}

void TestStartup::createsWindowsInOrderAndEndsWithZero()
{
    QStringList created;
    bool mainVisible = false;
    bool infoHidden = false;
    bool infoIsGlobal = false;

    QTimer::singleShot(0, [&] {
        mainVisible = Form1 && Form1->isVisible();
        infoHidden = FormInfoHilfe && !FormInfoHilfe->isVisible();
        infoIsGlobal = FormInfoHilfe != nullptr;
        Form1->close();
    });
    const int status = runKalmora({
        [&] {
            created << "main";
            return std::make_unique<TForm1>();
        },
        [&] {
            created << (Form1 ? "info" : "info before Form1 was set");
            return std::make_unique<TFormInfoHilfe>();
        },
    });

    QCOMPARE(status, 0);
    QCOMPARE(created, QStringList({"main", "info"}));
    QVERIFY(mainVisible);
    QVERIFY(infoIsGlobal);
    QVERIFY(infoHidden);
    QVERIFY(!Form1);
    QVERIFY(!FormInfoHilfe);
}

void TestStartup::failedStartShowsOneBoxAndReturnsOne_data()
{
    QTest::addColumn<QString>("failingWindow");
    QTest::addColumn<bool>("standardException");
    QTest::addColumn<QString>("message");

    QTest::newRow("main window") << "main" << true << "Bild Image07 fehlt: äöüß";
    QTest::newRow("info window") << "info" << true << "Infofenster kaputt";
    QTest::newRow("not a std::exception")
        << "main" << false << "Unbekannter Fehler – das Programm kann nicht fortgesetzt werden.";
}

void TestStartup::failedStartShowsOneBoxAndReturnsOne()
{
    QFETCH(QString, failingWindow);
    QFETCH(bool, standardException);
    QFETCH(QString, message);

    auto fail = [&] {
        if (standardException)
            throw std::runtime_error(message.toStdString());
        throw 42;
    };
    bool infoCreated = false;
    bool windowShownAtBox = true;
    QStringList titles;
    const ModalCloser closer([&](QWidget *box) {
        titles << box->windowTitle();
        windowShownAtBox = false;
        for (QWidget *w : QApplication::topLevelWidgets())
            windowShownAtBox |= w->isVisible() && !qobject_cast<QMessageBox *>(w);
    });

    const int status = runKalmora({
        [&] {
            if (failingWindow == "main")
                fail();
            return std::make_unique<TForm1>();
        },
        [&] {
            infoCreated = true;
            if (failingWindow == "info")
                fail();
            return std::make_unique<TFormInfoHilfe>();
        },
    });

    QCOMPARE(status, 1);
    QCOMPARE(closer.texts, QStringList{message});
    // The program's name, not the executable's file name.
    QCOMPARE(titles, QStringList{"Kalmora"});
    QVERIFY(!windowShownAtBox);
    QCOMPARE(infoCreated, failingWindow == "info");
}

void TestStartup::failureInHandlerShowsOneBoxAndGoesOn_data()
{
    QTest::addColumn<QString>("event");
    QTest::addColumn<bool>("standardException");
    QTest::addColumn<QString>("message");

    QTest::newRow("timer tick") << "tick" << true
                                << "Fehler beim Abspielen des Films: Bild 07 kaputt – das Programm läuft weiter.";
    QTest::newRow("timer tick, not a std::exception")
        << "tick" << false << "Fehler beim Abspielen des Films: Ursache unbekannt – das Programm läuft weiter.";
    QTest::newRow("position slider")
        << "position" << true
        << "Fehler beim Anzeigen des gewählten Bildes: Bild 07 kaputt – das Programm läuft weiter.";
    QTest::newRow("film choice") << "film" << true
                                 << "Fehler beim Starten des Films: Bild 07 kaputt – das Programm läuft weiter.";
    QTest::newRow("info button") << "info" << true
                                 << "Fehler beim Öffnen des Infofensters: Bild 07 kaputt – das Programm läuft weiter.";
}

// A handler fails through the signal that runs it. While its box is open
// the same event comes and fails again (the timer ticks on inside the box's
// loop), yet there is one box; afterwards the loop and the handler work.
void TestStartup::failureInHandlerShowsOneBoxAndGoesOn()
{
    QFETCH(QString, event);
    QFETCH(bool, standardException);
    QFETCH(QString, message);

    FailingForm form;
    FailingInfoWindow info;
    FormInfoHilfe = &info;
    const auto noInfoWindow = qScopeGuard([] { FormInfoHilfe = nullptr; });
    const FrameIdentifier frames(form);
    auto *film1 = form.findChild<QRadioButton *>("RadioButton0");
    auto *film2 = form.findChild<QRadioButton *>("RadioButton1");
    auto *position = form.findChild<QSlider *>("TrackBarPos");
    auto *speed = form.findChild<QSlider *>("TrackBarSpeed");
    auto *infoButton = form.findChild<QPushButton *>("BitBtn2");
    QVERIFY(film1 && film2 && position && speed && infoButton);

    // Film I stopped on frame 5; only the test's events reach the handlers.
    form.Timer1->stop();
    film1->click();
    position->setValue(5);
    QCOMPARE(frames.shownFrame(form, form.FilmNo), 5);

    int nextPosition = 10;
    const auto fire = [&] {
        if (event == "tick") {
            // The next ticks come inside the box's loop; however slow the
            // machine, wait for one of them to fail again.
            (void)QTest::qWaitFor([&] { return form.failure.raised >= 2; }, 10000);
        } else if (event == "position") {
            position->setValue(nextPosition++);
        } else if (event == "film") {
            (film1->isChecked() ? film2 : film1)->click();
        } else {
            infoButton->click();
        }
    };

    QStringList titles;
    const ModalCloser closer([&](QWidget *box) {
        titles << box->windowTitle();
        if (!qobject_cast<QMessageBox *>(box))
            return;
        fire();
        form.failure.armed = info.failure.armed = false;
    });

    form.failure.standardException = info.failure.standardException = standardException;
    form.failure.armed = info.failure.armed = true;
    if (event == "tick") {
        speed->setValue(1);
        form.Timer1->start(25);
        QTRY_COMPARE(closer.texts.size(), 1);
    } else {
        fire();
    }
    QTRY_VERIFY(!QApplication::activeModalWidget());
    QCOMPARE(closer.texts, QStringList{message});
    QCOMPARE(titles, QStringList{"Kalmora"});
    // It failed again while its box was open, without a second box.
    QVERIFY2(form.failure.raised + info.failure.raised >= 2,
             qPrintable(QString::number(form.failure.raised + info.failure.raised)));

    bool loopWentOn = false;
    QTimer::singleShot(0, [&] { loopWentOn = true; });
    QTRY_VERIFY(loopWentOn);

    // The same handler works once the failure is gone.
    if (event == "tick") {
        const int before = form.FrameNo;
        QTRY_VERIFY(form.FrameNo != before && frames.shownFrame(form, form.FilmNo) == form.FrameNo);
    } else if (event == "position") {
        position->setValue(20);
        QCOMPARE(frames.shownFrame(form, form.FilmNo), 20);
    } else if (event == "film") {
        // The failed choices left film I checked.
        QVERIFY(film1->isChecked());
        film2->click();
        QCOMPARE(form.FilmNo, FrameTables::Film2.code);
        QCOMPARE(frames.shownFrame(form, form.FilmNo), 1);
    } else {
        infoButton->click();
        QCOMPARE(closer.dialogs.size(), 2);
        QCOMPARE(closer.dialogs.last(), &info);
    }
}

KALMORA_TEST_MAIN(TestStartup)
#include "tst_startup.moc"
