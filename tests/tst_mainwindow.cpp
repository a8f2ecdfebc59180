// The main window as it first shows, its canvas, and the info window.

#include "infowindow.h"
#include "mainwindow.h"
#include "testsupport.h"

#include <QAccessible>
#include <QGroupBox>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QSlider>
#include <QTest>

class TestMainWindow : public QObject
{
    Q_OBJECT

private slots:
    void window();
    void controls_data();
    void controls();
    void buttonGlyphs_data();
    void buttonGlyphs();
    void sliders_data();
    void sliders();
    void tabAndStackingOrder();
    void startsIdleAfterSpeedHandlerRan();
    void canvasKeepsWhatIsDrawn();
    void infoWindowTexts_data();
    void infoWindowTexts();
    void infoWindowLayout();
    void infoButtonShowsTheOneInfoWindow();
    void accessibleNames();
};

void TestMainWindow::window()
{
    TForm1 form;
    // The window title must be exactly "Kalmora".
    QCOMPARE(form.windowTitle(), QStringLiteral("Kalmora"));
    // The program's icon, which the application object takes from the
    // program's own resources.
    QCOMPARE(form.windowIcon().pixmap(32, 32).size(), QSize(32, 32));
    // Position and size are fixed, and the minimum and maximum equal the size, so the window
    // cannot be resized.
    QCOMPARE(form.pos(), QPoint(372, 181));
    QCOMPARE(form.size(), QSize(722, 460));
    QCOMPARE(form.minimumSize(), QSize(722, 460));
    QCOMPARE(form.maximumSize(), QSize(722, 460));
    // All three counters are zero before any film is chosen.
    QCOMPARE(form.FrameNo, 0);
    QCOMPARE(form.FrameCount, 0);
    QCOMPARE(form.FilmNo, 0);
    // The timer already runs after construction, ticking every 1000 ms as a precise timer.
    QVERIFY(form.Timer1->isActive());
    QCOMPARE(form.Timer1->interval(), 1000);
    QCOMPARE(form.Timer1->timerType(), Qt::PreciseTimer);
}

// Each geometry is relative to the named parent: Label3, Label4 and BitBtn2 sit in Panel1's
// coordinates, all others in the form's.
void TestMainWindow::controls_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("parent");
    QTest::addColumn<QRect>("geometry");
    QTest::addColumn<QString>("text");
    QTest::addColumn<bool>("enabled");

    QTest::newRow("Label1") << "Label1" << "Form1" << QRect(232, 128, 112, 13) << "Bitte Film wählen ->" << true;
    QTest::newRow("Panel1") << "Panel1" << "Form1" << QRect(536, 8, 177, 441) << "" << true;
    QTest::newRow("Label3") << "Label3" << "Panel1" << QRect(7, 144, 98, 13) << "Geschwindigkeit:" << true;
    QTest::newRow("Label4") << "Label4" << "Panel1" << QRect(11, 216, 70, 13) << "Bildposition:" << true;
    QTest::newRow("BitBtn2") << "BitBtn2" << "Panel1" << QRect(144, 344, 25, 25) << "" << true;
    QTest::newRow("BitBtn1") << "BitBtn1" << "Form1" << QRect(552, 352, 89, 25) << "&Schließen" << true;
    // Both sliders start disabled; every other control starts enabled.
    QTest::newRow("TrackBarPos") << "TrackBarPos" << "Form1" << QRect(544, 248, 145, 25) << "" << false;
    QTest::newRow("TrackBarSpeed") << "TrackBarSpeed" << "Form1" << QRect(544, 168, 145, 25) << "" << false;
    // The radio buttons are children of the form, not of the group box, and lie over it.
    QTest::newRow("RadioGroupFilm") << "RadioGroupFilm" << "Form1" << QRect(544, 16, 161, 113) << "Filmauswahl" << true;
    QTest::newRow("RadioButton1") << "RadioButton1" << "Form1" << QRect(552, 72, 121, 25) << "Ausfall Bremskreis II" << true;
    QTest::newRow("RadioButton0") << "RadioButton0" << "Form1" << QRect(552, 40, 137, 25) << "Ausfall Bremskreis I" << true;
}

void TestMainWindow::controls()
{
    QFETCH(QString, name);
    QFETCH(QString, parent);
    QFETCH(QRect, geometry);
    QFETCH(QString, text);
    QFETCH(bool, enabled);

    TForm1 form;
    // findChild searches the whole tree, so Panel1's children are found too.
    auto *widget = form.findChild<QWidget *>(name);
    QVERIFY(widget);
    QCOMPARE(widget->parentWidget()->objectName(), parent);
    QCOMPARE(widget->geometry(), geometry);
    QCOMPARE(widget->isEnabled(), enabled);
    // isHidden is used because the form is never shown here, so isVisible would be false for every
    // control.
    QVERIFY(!widget->isHidden());

    QString shown;
    // Each widget kind shows its text in its own way; Panel1 and the sliders match none of these
    // kinds and are compared as empty.
    if (auto *label = qobject_cast<QLabel *>(widget))
        shown = label->text();
    else if (auto *button = qobject_cast<QAbstractButton *>(widget))
        shown = button->text();
    else if (auto *group = qobject_cast<QGroupBox *>(widget))
        shown = group->title();
    QCOMPARE(shown, text);

    // No film is preselected.
    if (auto *radio = qobject_cast<QRadioButton *>(widget))
        QVERIFY(!radio->isChecked());
    // Bold labels in maroon, or in the fixed stand-in for the desktop colour.
    const QHash<QString, QColor> labelColors{
        {"Label1", QColor(128, 0, 0)}, {"Label3", QColor(0, 128, 128)}, {"Label4", QColor(128, 0, 0)}};
    // Only these three labels are checked for colour and bold type.
    if (labelColors.contains(name)) {
        QCOMPARE(widget->palette().color(QPalette::WindowText), labelColors[name]);
        QVERIFY(widget->font().bold());
    }
}

void TestMainWindow::buttonGlyphs_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("glyphFile");

    QTest::newRow("close") << "BitBtn1" << ":/resources/closeglyph.bmp";
    QTest::newRow("info") << "BitBtn2" << ":/resources/infoglyph.bmp";
}

// Both buttons show their own glyph, not one from the desktop's icon theme:
// the left half of the bitmap when enabled, the right half when disabled,
// with the olive background see-through.
void TestMainWindow::buttonGlyphs()
{
    QFETCH(QString, name);
    QFETCH(QString, glyphFile);

    TForm1 form;
    auto *button = form.findChild<QPushButton *>(name);
    QVERIFY(button);
    // Loaded from the Qt resource path, the same bitmap the button is expected to use.
    const QImage glyphs(glyphFile);
    QCOMPARE(glyphs.size(), QSize(32, 16));
    const QRgb olive = qRgb(128, 128, 0);

    const QIcon icon = button->icon();
    const QImage normal = icon.pixmap(16, 16, QIcon::Normal).toImage();
    const QImage disabled = icon.pixmap(16, 16, QIcon::Disabled).toImage();
    // The disabled pixmap must differ from the normal one, so it cannot be the normal glyph
    // rendered again.
    QVERIFY(normal != disabled);
    // The offset picks which half of the bitmap the pixmap must match.
    for (const auto &[shown, offset] : {std::pair{normal, 0}, std::pair{disabled, 16}}) {
        QCOMPARE(shown.size(), QSize(16, 16));
        for (int y = 0; y < 16; ++y) {
            for (int x = 0; x < 16; ++x) {
                const QRgb stored = glyphs.pixel(offset + x, y);
                // Olive becomes fully transparent black, and every other pixel must match exactly,
                // so no greying is applied to the glyph.
                const QRgb expected = stored == olive ? qRgba(0, 0, 0, 0) : stored;
                QVERIFY2(shown.pixel(x, y) == expected,
                         qPrintable(QStringLiteral("pixel %1,%2 of the glyph at %3").arg(x).arg(y).arg(offset)));
            }
        }
    }
}

void TestMainWindow::sliders_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<int>("minimum");
    QTest::addColumn<int>("maximum");
    QTest::addColumn<int>("value");

    // Position runs from 1 to 10 and starts at 2; speed runs from 1 to 20 and starts at 8.
    QTest::newRow("position") << "TrackBarPos" << 1 << 10 << 2;
    QTest::newRow("speed") << "TrackBarSpeed" << 1 << 20 << 8;
}

void TestMainWindow::sliders()
{
    QFETCH(QString, name);
    QFETCH(int, minimum);
    QFETCH(int, maximum);
    QFETCH(int, value);

    TForm1 form;
    auto *slider = form.findChild<QSlider *>(name);
    QVERIFY(slider);
    QCOMPARE(slider->orientation(), Qt::Horizontal);
    QCOMPARE(slider->minimum(), minimum);
    QCOMPARE(slider->maximum(), maximum);
    QCOMPARE(slider->value(), value);
    QCOMPARE(slider->tickPosition(), QSlider::TicksBelow);
    QCOMPARE(slider->tickInterval(), 1);
}

void TestMainWindow::tabAndStackingOrder()
{
    TForm1 form;
    form.show();
    QVERIFY(QTest::qWaitForWindowExposed(&form));

    // Tab walks the controls that take focus in the stored order.
    const QStringList tabOrder{"BitBtn1", "TrackBarSpeed", "RadioButton0", "RadioButton1", "BitBtn2", "TrackBarPos"};
    QWidget *w = form.findChild<QWidget *>("BitBtn1");
    // The walk starts at BitBtn1, so the loop checks from the second entry on.
    for (int i = 1; i < tabOrder.size(); ++i) {
        w = w->nextInFocusChain();
        // Widgets that take no focus, such as labels and panels, are skipped because the focus
        // chain holds every widget.
        while (w->focusPolicy() == Qt::NoFocus)
            w = w->nextInFocusChain();
        QCOMPARE(w->objectName(), tabOrder[i]);
    }

    // Later controls lie above earlier ones: the radio buttons over their
    // frame, everything after the panel over the panel. The picture object
    // for screen readers lies beneath them all, its notice (of no size)
    // above.
    QStringList stacking;
    // Only the form's direct children are listed, and Qt keeps sibling widgets in stacking order
    // with the topmost last, so Panel1's children do not appear.
    for (QObject *child : form.children()) {
        if (child->isWidgetType())
            stacking << child->objectName();
    }
    QCOMPARE(stacking, QStringList({"PictureArea", "Label1", "Panel1", "BitBtn1", "TrackBarPos", "TrackBarSpeed",
                                    "RadioGroupFilm", "RadioButton1", "RadioButton0", "ScreenReaderNotice"}));
    // The point (560, 50) lies inside both the group box and RadioButton0, and childAt must return
    // the button because it lies on top.
    QCOMPARE(form.childAt(560, 50)->objectName(), QStringLiteral("RadioButton0"));
}

void TestMainWindow::startsIdleAfterSpeedHandlerRan()
{
    TForm1 form;
    // Playing is 0 once construction is over.
    QCOMPARE(form.Playing, 0);
    // The speed handler is wired up, so setting 8 in the constructor ran it.
    form.findChild<QSlider *>("TrackBarSpeed")->setValue(9);
    QCOMPARE(form.Playing, 1);
}

void TestMainWindow::canvasKeepsWhatIsDrawn()
{
    TForm1 form;
    form.show();
    QVERIFY(QTest::qWaitForWindowExposed(&form));
    auto *label = form.findChild<QLabel *>("Label1");

    // Before anything is drawn: the background and the maroon label.
    QImage shot = form.grab().toImage();
    const QColor window = form.palette().color(QPalette::Window);
    // The point (100, 100) is plain background.
    QCOMPARE(shot.pixelColor(100, 100), window);
    bool maroon = false;
    // Label1's rectangle is searched for at least one maroon pixel, because smoothed text edges
    // leave most pixels in mixed colours.
    for (int x = 232; x < 344 && !maroon; ++x)
        for (int y = 128; y < 141 && !maroon; ++y)
            maroon = shot.pixelColor(x, y) == QColor(128, 0, 0);
    QVERIFY(maroon);

    // Filling the client area hides Label1.
    form.fillClientArea(window);
    QVERIFY(label->isHidden());

    QImage picture(40, 30, QImage::Format_RGB32);
    picture.fill(QColor(10, 200, 30));
    // The 40 × 30 picture at (10, 10) covers (10, 10) to (49, 39), so (50, 40) lies just outside
    // it.
    form.drawImageAt(QPoint(10, 10), picture);

    // Covered and repainted, the window still shows the picture; the label
    // does not come back.
    for (int round = 0; round < 2; ++round) {
        form.hide();
        form.show();
        QVERIFY(QTest::qWaitForWindowExposed(&form));
        form.repaint();
        shot = form.grab().toImage();
        QCOMPARE(shot.pixelColor(10, 10), QColor(10, 200, 30));
        QCOMPARE(shot.pixelColor(49, 39), QColor(10, 200, 30));
        QCOMPARE(shot.pixelColor(50, 40), window);
        // The point (240, 132) lies where Label1 was and must show only the background.
        QCOMPARE(shot.pixelColor(240, 132), window);
        QVERIFY(label->isHidden());
    }
}

void TestMainWindow::infoWindowTexts_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QPoint>("position");
    QTest::addColumn<QString>("text");

    QTest::newRow("Label1") << "Label1" << QPoint(72, 16) << "Funktionsweise eines Druckluft-Betriebsbremsventils bei Defekt";
    QTest::newRow("Label4") << "Label4" << QPoint(72, 64) << "Keine Garantie für die korrekte und unschädliche Funktion";
    QTest::newRow("Label6") << "Label6" << QPoint(16, 120) << "Mausbedienung:";
    QTest::newRow("Label7") << "Label7" << QPoint(112, 120) << "oberer Schieberegler - Animation";
    QTest::newRow("Label10") << "Label10" << QPoint(112, 136) << "unterer Schieberegler - manuelle Bedienung";
    QTest::newRow("Label11") << "Label11" << QPoint(96, 168) << "1. Das Programm zeigt anhand von Bildfolgen die Funktionsweise";
    // The leading and doubled spaces are part of the text and are compared exactly.
    QTest::newRow("Label12") << "Label12" << QPoint(96, 184) << "    eines zweikreisigen Druckluft-Betriebsbremsventils  bei  Ausfall ";
    QTest::newRow("Label13") << "Label13" << QPoint(16, 168) << "Funktionen:";
    QTest::newRow("Label9") << "Label9" << QPoint(96, 200) << "    von Bremskreisen";
    // Our own lines: author, use in teaching, where the pictures come from.
    QTest::newRow("Label2") << "Label2" << QPoint(72, 32) << "Autor: Lehrmittelgruppe Kalmora, Ausbildung Fahrzeugtechnik";
    QTest::newRow("Label3") << "Label3" << QPoint(72, 48) << "Für den Unterricht über Druckluftbremsanlagen von Nutzfahrzeugen";
    QTest::newRow("Label8") << "Label8" << QPoint(16, 224) << "Bildfolgen: eigene schematische Zeichnungen";
}

void TestMainWindow::infoWindowTexts()
{
    QFETCH(QString, name);
    QFETCH(QPoint, position);
    QFETCH(QString, text);

    TFormInfoHilfe info;
    QCOMPARE(info.windowTitle(), QStringLiteral("InfoHilfe"));
    auto *label = info.findChild<QLabel *>(name);
    QVERIFY(label);
    QCOMPARE(label->text(), text);
    // Plain text, so no label's text is interpreted as rich text.
    QCOMPARE(label->textFormat(), Qt::PlainText);
    // As shown: the labels size themselves to their texts only then.
    info.show();
    QCOMPARE(label->pos(), position);
    // Each label is one 13-pixel line, exactly as wide as its text needs.
    QCOMPARE(label->height(), 13);
    QCOMPARE(label->width(), label->sizeHint().width());
    // One line that fits the window.
    QVERIFY2(label->geometry().right() < info.width(), qPrintable(QString::number(label->geometry().right())));
    info.hide();
}

void TestMainWindow::infoWindowLayout()
{
    TFormInfoHilfe info;
    const Qt::WindowFlags flags = info.windowFlags();
    // Only the system menu and close button are allowed; minimise, maximise and context help are
    // all checked as absent.
    QVERIFY(flags.testFlag(Qt::WindowSystemMenuHint));
    QVERIFY(flags.testFlag(Qt::WindowCloseButtonHint));
    QVERIFY(!flags.testFlag(Qt::WindowMinimizeButtonHint));
    QVERIFY(!flags.testFlag(Qt::WindowMaximizeButtonHint));
    QVERIFY(!flags.testFlag(Qt::WindowContextHelpButtonHint));

    auto *image = info.findChild<QLabel *>("Image1");
    // The 41 × 41 label is larger than its 32 × 32 picture, which sits in its top-left corner.
    QCOMPARE(image->geometry(), QRect(8, 32, 41, 41));
    QCOMPARE(image->pixmap().size(), QSize(32, 32));
    QCOMPARE(image->alignment() & (Qt::AlignLeft | Qt::AlignTop), Qt::AlignLeft | Qt::AlignTop);
    // The separators: a single-line border around a raised bevel.
    for (const char *panel : {"Panel1", "Panel2"}) {
        auto *frame = info.findChild<QFrame *>(panel);
        // Both separators are 417 × 9 pixels at x = 8.
        QCOMPARE(frame->size(), QSize(417, 9));
        QCOMPARE(frame->x(), 8);
        const QImage look = frame->grab().toImage();
        const QPalette &colours = frame->palette();
        // The middle of the left and right edges and of the top and bottom rows show the border
        // colour; just inside it, the top is light and the bottom dark.
        for (const QPoint p : {QPoint(0, 4), QPoint(200, 0), QPoint(416, 4), QPoint(200, 8)})
            QCOMPARE(look.pixel(p), colours.color(QPalette::WindowText).rgb());
        QCOMPARE(look.pixel(200, 1), colours.color(QPalette::Light).rgb());
        QCOMPARE(look.pixel(200, 7), colours.color(QPalette::Dark).rgb());
    }

    // Resizing moves nothing.
    info.show();
    // The geometry of every child is recorded before the resize.
    QHash<QWidget *, QRect> before;
    for (QWidget *w : info.findChildren<QWidget *>())
        before.insert(w, w->geometry());
    info.resize(700, 500);
    // Processing events delivers the resize before the geometries are compared again.
    QCoreApplication::processEvents();
    for (QWidget *w : info.findChildren<QWidget *>())
        QCOMPARE(w->geometry(), before.value(w));
    info.hide();
}

void TestMainWindow::infoButtonShowsTheOneInfoWindow()
{
    TForm1 form;
    TFormInfoHilfe info;
    // The global pointer is set to this local window so the button uses it, and it is cleared
    // before the window is destroyed.
    FormInfoHilfe = &info;
    form.show();
    QVERIFY(QTest::qWaitForWindowExposed(&form));

    QList<bool> modal;
    QList<QPoint> centres;
    // For each dialog the closer passes in, the callback records whether it is this info window,
    // shown and modal, and where its centre lies.
    const ModalCloser closer([&](QWidget *dialog) {
        modal << (dialog == &info && info.isModal() && info.isVisible());
        centres << info.geometry().center();
    });
    auto *button = form.findChild<QPushButton *>("BitBtn2");
    QTest::mouseClick(button, Qt::LeftButton);
    // The second click must show the same window again, not a new one.
    QTest::mouseClick(button, Qt::LeftButton);
    FormInfoHilfe = nullptr;

    QCOMPARE(modal, QList<bool>({true, true}));
    QCOMPARE(closer.dialogs, QList<QWidget *>({&info, &info}));
    // After both clicks the window is hidden, so each modal showing has ended.
    QVERIFY(!info.isVisible());
    // Centred on the screen both times.
    const QPoint screenCentre = info.screen()->availableGeometry().center();
    for (const QPoint &c : centres)
        QVERIFY2((c - screenCentre).manhattanLength() <= 40, qPrintable(QStringLiteral("%1,%2").arg(c.x()).arg(c.y())));
}

// Screen readers announce every control by a German name.
void TestMainWindow::accessibleNames()
{
    TForm1 form;
    // Label1's name leaves out the arrow shown in its text.
    const QList<QPair<QString, QString>> expected{
        {"TrackBarSpeed", "Geschwindigkeit"}, {"TrackBarPos", "Bildposition"},
        {"BitBtn2", "Info"}, {"BitBtn1", "Schließen"},
        {"RadioButton0", "Ausfall Bremskreis I"}, {"RadioButton1", "Ausfall Bremskreis II"},
        {"RadioGroupFilm", "Filmauswahl"}, {"Label3", "Geschwindigkeit:"}, {"Label4", "Bildposition:"},
        {"Label1", "Bitte Film wählen"},
    };
    for (const auto &[name, accessible] : expected) {
        QAccessibleInterface *iface = QAccessible::queryAccessibleInterface(form.findChild<QWidget *>(name));
        // A widget without an accessible interface fails with its name as the message.
        QVERIFY2(iface, qPrintable(name));
        QCOMPARE(iface->text(QAccessible::Name), accessible);
    }
    // The slider labels point screen readers at their sliders.
    QCOMPARE(form.findChild<QLabel *>("Label3")->buddy()->objectName(), QStringLiteral("TrackBarSpeed"));
    QCOMPARE(form.findChild<QLabel *>("Label4")->buddy()->objectName(), QStringLiteral("TrackBarPos"));

    TFormInfoHilfe info;
    QAccessibleInterface *image = QAccessible::queryAccessibleInterface(info.findChild<QWidget *>("Image1"));
    // The image's accessible name must not be empty.
    QVERIFY(!image->text(QAccessible::Name).isEmpty());
    // The info window announces itself by its title.
    QCOMPARE(QAccessible::queryAccessibleInterface(&info)->text(QAccessible::Name), QStringLiteral("InfoHilfe"));
}

KALMORA_TEST_MAIN(TestMainWindow)
#include "tst_mainwindow.moc"
