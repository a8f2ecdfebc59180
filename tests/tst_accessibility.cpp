// What a screen reader learns of the films: the picture object's words for
// the frame drawn, the announcements of frames asked for (and none while a
// film plays), the frame texts' start-up check, and Return on buttons.

#include "infowindow.h"
#include "mainwindow.h"
#include "picturename.h"
#include "picturedirectory.h"
#include "startup.h"
#include "testsupport.h"

#include <QAccessible>
#include <QDir>
#include <QPushButton>
#include <QRadioButton>
#include <QSlider>
#include <QTest>
#include <QtGui/private/qguiapplication_p.h>
#include <QtGui/qpa/qplatformaccessibility.h>
#include <QtGui/qpa/qplatformintegration.h>

namespace {

// Every change of a name or description sent to screen readers, and every
// object shown, with the name or description it had then.
struct Change {
    QString object;
    QAccessible::Event type;
    QString text;
    bool operator==(const Change &) const = default;
};
QList<Change> changes;

void recordChange(QAccessibleEvent *event)
{
    const QAccessible::Event type = event->type();
    if (type != QAccessible::NameChanged && type != QAccessible::DescriptionChanged && type != QAccessible::ObjectShow)
        return;
    QAccessibleInterface *iface = event->accessibleInterface();
    changes.append({event->object() ? event->object()->objectName() : QString(), type,
                    iface ? iface->text(type == QAccessible::DescriptionChanged ? QAccessible::Description : QAccessible::Name)
                          : QString()});
}

// What screen readers speak: the notice shown with its text.
QStringList announcements()
{
    QStringList said;
    for (const Change &c : std::as_const(changes)) {
        if (c.type == QAccessible::ObjectShow && c.object == QLatin1String("ScreenReaderNotice"))
            said << c.text;
    }
    return said;
}

// Shown, as a notice speaks only when it is shown in a shown window.
struct Window {
    Window()
    {
        form.show();
        exposed = QTest::qWaitForWindowExposed(&form);
        changes.clear();
    }
    bool exposed = false;

    TForm1 form;
    QSlider *position = form.findChild<QSlider *>("TrackBarPos");
    QSlider *speed = form.findChild<QSlider *>("TrackBarSpeed");
    QRadioButton *film1 = form.findChild<QRadioButton *>("RadioButton0");
    QRadioButton *film2 = form.findChild<QRadioButton *>("RadioButton1");
    QWidget *area = form.findChild<QWidget *>("PictureArea");
    FrameIdentifier frames{form};

    QString name() const { return QAccessible::queryAccessibleInterface(area)->text(QAccessible::Name); }
    QString description() const { return QAccessible::queryAccessibleInterface(area)->text(QAccessible::Description); }
    int shown() const { return frames.shownFrame(form, form.FilmNo); }
};

} // namespace

class TestAccessibility : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase()
    {
        // Offscreen, nobody asks for accessibility; Qt's own tests switch it
        // on like this, so that events reach the handler.
        QGuiApplicationPrivate::platformIntegration()->accessibility()->setActive(true);
        QAccessible::installUpdateHandler(recordChange);
        QVERIFY(QAccessible::isActive());
    }
    void init() { changes.clear(); }

    void pictureObjectLooksAndActsAsBefore();
    void sliderStepIsAnnounced();
    void playbackIsNotAnnounced();
    void filmChoiceAnnouncesFirstFrameDrawn();
    void switchingFilmsAnnouncesOnlyTheFrameShown();
    void returnPressesButtons();
    void damagedTextTableStopsStartup_data();
    void damagedTextTableStopsStartup();
};

// An image object over the picture area that paints nothing and takes no
// click: the window's pixels and its mouse handling stay as they were.
void TestAccessibility::pictureObjectLooksAndActsAsBefore()
{
    Window w;
    QVERIFY(w.exposed);
    QAccessibleInterface *iface = QAccessible::queryAccessibleInterface(w.area);
    QCOMPARE(iface->role(), QAccessible::Graphic);
    QCOMPARE(w.name(), QStringLiteral("Bitte Film wählen"));
    QCOMPARE(iface->parent()->object(), &w.form);
    QCOMPARE(w.area->geometry(), QRect(10, 10, 510, 430));
    QCOMPARE(w.form.childAt(100, 100), nullptr);
    QCOMPARE(w.form.childAt(260, 132)->objectName(), QStringLiteral("Label1"));
    // The notice that speaks has no size at all.
    QWidget *notice = w.form.findChild<QWidget *>("ScreenReaderNotice");
    QCOMPARE(QAccessible::queryAccessibleInterface(notice)->role(), QAccessible::Notification);
    QVERIFY(notice->geometry().isEmpty());

    w.film1->setChecked(true);
    w.position->setValue(10);
    const QImage with = w.form.grab(w.area->geometry()).toImage();
    w.area->hide();
    QCOMPARE(w.form.grab(w.area->geometry()).toImage(), with);
    w.area->show();
}

void TestAccessibility::sliderStepIsAnnounced()
{
    Window w;
    QVERIFY(w.exposed);
    w.film1->setChecked(true);
    changes.clear();

    w.position->setValue(10);
    QCOMPARE(w.shown(), 10);
    QCOMPARE(w.name(), QStringLiteral("Ausfall Bremskreis I, Bild 10 von 36"));
    QVERIFY2(w.description().startsWith(QStringLiteral("Einlass II öffnet – Luft strömt von 12 nach 22. Offen: ")),
             qPrintable(w.description()));
    QCOMPARE(announcements(), QStringList({"Bild 10 von 36: Einlass II öffnet – Luft strömt von 12 nach 22"}));

    // Keys step the same way.
    changes.clear();
    w.position->setFocus();
    QTest::keyClick(w.position, Qt::Key_Left);
    QCOMPARE(w.shown(), 9);
    QCOMPARE(announcements(), QStringList({"Bild 9 von 36: Relaiskolben wird mechanisch verschoben – Auslass II zu"}));
}

// While the film plays, the picture object follows every frame and nothing
// is announced.
void TestAccessibility::playbackIsNotAnnounced()
{
    Window w;
    QVERIFY(w.exposed);
    w.film2->setChecked(true);
    w.position->setValue(20);
    w.speed->setValue(3); // resumes
    changes.clear();
    for (int i = 0; i < 5; ++i)
        w.form.Timer1Timer();
    QCOMPARE(w.form.FrameNo, 6);
    QCOMPARE(w.shown(), 6);
    QCOMPARE(w.name(), QStringLiteral("Ausfall Bremskreis II, Bild 6 von 38"));
    QVERIFY2(w.description().startsWith(QStringLiteral("Relaiskolben bewegt sich – Auslass II schließt. ")),
             qPrintable(w.description()));
    QCOMPARE(announcements(), QStringList());
    QCOMPARE(changes.size(), 10); // the picture object's name and description of each frame
}

// Chosen while the slider stands at 1, a film draws nothing until the next
// tick; that first frame is the one announced, with the film's name.
void TestAccessibility::filmChoiceAnnouncesFirstFrameDrawn()
{
    Window w;
    QVERIFY(w.exposed);
    w.film1->setChecked(true);
    QCOMPARE(announcements(), QStringList({"Ausfall Bremskreis I, Bild 1 von 36: Ausfall Kreis I: Leitungsbruch an 21 – Ruhestellung"}));
    QCOMPARE(w.name(), QStringLiteral("Ausfall Bremskreis I, Bild 1 von 36"));

    changes.clear();
    w.film2->setChecked(true);
    QCOMPARE(w.shown(), FrameIdentifier::Blank);
    QCOMPARE(w.name(), QStringLiteral("Ausfall Bremskreis II"));
    QCOMPARE(w.description(), QString());
    QCOMPARE(announcements(), QStringList());

    w.form.Timer1Timer();
    w.form.Timer1Timer();
    QCOMPARE(w.shown(), 3);
    QCOMPARE(announcements(), QStringList({"Ausfall Bremskreis II, Bild 2 von 38: Bremspedal wird betätigt"}));
}

// From frame 38 of film II to film I, frames 36 and 1 are drawn in turn;
// only frame 1, the one left on screen, is announced.
void TestAccessibility::switchingFilmsAnnouncesOnlyTheFrameShown()
{
    Window w;
    QVERIFY(w.exposed);
    w.film2->setChecked(true);
    w.position->setValue(38);
    changes.clear();

    w.film1->setChecked(true);
    QCOMPARE(w.shown(), 1);
    QCOMPARE(announcements(), QStringList({"Ausfall Bremskreis I, Bild 1 von 36: Ausfall Kreis I: Leitungsbruch an 21 – Ruhestellung"}));
    QCOMPARE(w.name(), QStringLiteral("Ausfall Bremskreis I, Bild 1 von 36"));
}

// Return and Enter press a focused button and select a focused radio
// button, as Space does.
void TestAccessibility::returnPressesButtons()
{
    Window w;
    QVERIFY(w.exposed);
    TFormInfoHilfe info;
    FormInfoHilfe = &info;
    const ModalCloser closer;

    auto *infoButton = w.form.findChild<QPushButton *>("BitBtn2");
    infoButton->setFocus();
    QTest::keyClick(infoButton, Qt::Key_Return);
    QTRY_COMPARE(closer.dialogs, QList<QWidget *>({&info}));

    w.film2->setFocus();
    QTest::keyClick(w.film2, Qt::Key_Enter, Qt::KeypadModifier);
    QTRY_COMPARE(w.form.FilmNo, FrameTables::Film2.code);
    QVERIFY(w.film2->isChecked());
    FormInfoHilfe = nullptr;
}

void TestAccessibility::damagedTextTableStopsStartup_data()
{
    QTest::addColumn<QString>("damage");
    QTest::addColumn<QString>("reason");

    QTest::newRow("missing") << "missing" << "fehlen oder sind unlesbar";
    QTest::newRow("last line cut") << "cut" << "73 statt 74 Bilder";
    QTest::newRow("not UTF-8") << "latin1" << "kein gültiges UTF-8";
    QTest::newRow("lines swapped") << "swapped" << "Image02 statt Image01";
}

// A missing or unreadable text table stops the start like a damaged
// picture: one error box naming it, exit status 1.
void TestAccessibility::damagedTextTableStopsStartup()
{
    QFETCH(QString, damage);
    QFETCH(QString, reason);

    const PictureDirectory dir;
    QVERIFY(dir.isValid());
    QFile original(committedPictures() + "frametexts.txt");
    QVERIFY(original.open(QIODevice::ReadOnly));
    QList<QByteArray> lines = original.readAll().split('\n');
    if (damage != "missing") {
        if (damage == "cut")
            lines.remove(lines.size() - 2);
        else if (damage == "latin1")
            lines[3] = QString::fromUtf8(lines[3]).toLatin1(); // "schließt"
        else
            lines.swapItemsAt(1, 2);
        QFile texts(dir.filePath("frametexts.txt"));
        QVERIFY(texts.open(QIODevice::WriteOnly));
        texts.write(lines.join('\n'));
    }

    dir.checkStartFails("Bildtexte ", reason);
}

KALMORA_TEST_MAIN(TestAccessibility)
#include "tst_accessibility.moc"
