#include "mainwindow.h"
#include "ui_mainwindow.h"

#include "builtinimage.h"
#include "frametables.h"
#include "glyphicon.h"
#include "handlerguard.h"
#include "infowindow.h"
#include "windowplacement.h"

#include <QGuiApplication>
#include <QPaintEvent>
#include <QPainter>
#include <QScreen>
#include <QTimer>
#include <stdexcept>

TForm1 *Form1 = nullptr;

TForm1::TForm1(QWidget *parent, const QString &pictureSource)
    : QWidget(parent)
    , Timer1(new QTimer(this))
    , ui(std::make_unique<Ui::TForm1>())
{
    // mainwindow.ui colours Label3 teal, the classic desktop colour: Linux
    // desktops have no desktop colour a program could ask for.
    ui->setupUi(this);
    setFixedSize(722, 460);
    placeOnScreen();
    narrator_.attach(this, QRect(10, 10, FrameTables::PictureWidth, FrameTables::Film1.height));

    // Both glyphs come from our resource: the style's close icon would make
    // Qt set up the desktop icon theme first, milliseconds of start-up.
    ui->BitBtn1->setIcon(glyphIcon(BuiltInImage::read(QStringLiteral(":/resources/closeglyph.bmp")), 2));
    ui->BitBtn2->setIcon(glyphIcon(BuiltInImage::read(QStringLiteral(":/resources/infoglyph.bmp")), 2));

    connect(ui->BitBtn1, &QPushButton::clicked, this, &QWidget::close);
    connect(ui->BitBtn2, &QPushButton::clicked, this, &TForm1::BitBtn2Click);
    connect(ui->RadioButton0, &QRadioButton::toggled, this, [this](bool selected) {
        if (selected)
            RadioButton0Click();
    });
    connect(ui->RadioButton1, &QRadioButton::toggled, this, [this](bool selected) {
        if (selected)
            RadioButton1Click();
    });
    connect(ui->TrackBarPos, &QSlider::valueChanged, this, &TForm1::TrackBarPosChange);
    connect(ui->TrackBarSpeed, &QSlider::valueChanged, this, &TForm1::TrackBarSpeedChange);
    connect(Timer1, &QTimer::timeout, this, &TForm1::Timer1Timer);

    Timer1->setTimerType(Qt::PreciseTimer);
    Timer1->start(1000);

    // The speed handler runs inside setValue and sets Playing; the window
    // still starts idle.
    ui->TrackBarSpeed->setValue(8);
    Playing = 0;

    // The pictures are loaded only now, right before they are restored,
    // while their 15.5 MiB are still in the processor's caches: with the
    // controls built in between, restoring took three times as long.
    store_.load(pictureSource);
    DescrambleFilm1Pictures();
    DescrambleFilm2Pictures();
    // The frames' words are checked like the pictures, after them.
    narrator_.load(pictureSource);
}

TForm1::~TForm1() = default;

// The window's place on an ordinary screen, moved onto a small or scaled one
// so that its controls can be reached.
void TForm1::placeOnScreen()
{
    const QPoint preferred(372, 181);
    const QScreen *screen = QGuiApplication::screenAt(preferred);
    if (!screen)
        screen = QGuiApplication::primaryScreen();
    placedFrameSize_ = frameGeometry().size();
    move(screen ? windowPlacement(screen->availableGeometry(), placedFrameSize_, preferred) : preferred);
}

// A window manager frames the window only once it is mapped: by its first
// paint, or else by its activation, the frame is known, and a window that
// was fitted to the screen without it is fitted again with it.
void TForm1::checkFrame()
{
    if (!checkFrame_ || frameGeometry() == geometry())
        return;
    checkFrame_ = false;
    if (frameGeometry().size() != placedFrameSize_)
        placeOnScreen();
}

void TForm1::changeEvent(QEvent *event)
{
    if (event->type() == QEvent::ActivationChange && isActiveWindow())
        checkFrame();
    QWidget::changeEvent(event);
}

void TForm1::showEvent(QShowEvent *event)
{
    // Where the platform knows the frame only once the window exists, the
    // first showing places the window again with its frame.
    if (!placedWithFrame_) {
        placedWithFrame_ = true;
        placeOnScreen();
        checkFrame_ = true;
    }
    QWidget::showEvent(event);
}

void TForm1::fillClientArea(const QColor &color)
{
    // From now on the canvas covers the whole client area with opaque
    // pixels: painting it is a plain copy, and the background need not be
    // drawn underneath first.
    canvas_ = QImage(size(), QImage::Format_RGB32);
    canvas_.fill(color);
    setAttribute(Qt::WA_OpaquePaintEvent);
    ui->Label1->hide();
    update();
}

void TForm1::drawImageAt(const QPoint &topLeft, const QImage &image)
{
    if (image.isNull())
        return;
    if (canvas_.isNull()) {
        canvas_ = QImage(size(), QImage::Format_ARGB32_Premultiplied);
        canvas_.fill(Qt::transparent);
    }
    QPainter painter(&canvas_);
    if (!painter.isActive())
        throw std::runtime_error("cannot draw on the window's canvas");
    // QPainter looks an 8-bit picture's colours up pixel by pixel through
    // its general blending path; converted first in one go and then copied,
    // a frame takes less than half the time, which counts while playing.
    if (image.format() == QImage::Format_Indexed8 && canvas_.format() == QImage::Format_RGB32)
        painter.drawImage(topLeft, image.convertToFormat(QImage::Format_RGB32));
    else
        painter.drawImage(topLeft, image);
    painter.end();

    // A picture drawn over the label hides it, as paint over paint would.
    const QRect drawn(topLeft, image.size());
    if (drawn.intersects(ui->Label1->geometry()))
        ui->Label1->hide();
    update(drawn);
}

void TForm1::paintEvent(QPaintEvent *event)
{
    checkFrame();
    if (canvas_.isNull())
        return;
    QPainter painter(this);
    painter.drawImage(event->rect(), canvas_, event->rect());
}

void TForm1::BitBtn2Click()
{
    guardHandler(QStringLiteral("beim Öffnen des Infofensters"), [] {
        if (FormInfoHilfe)
            FormInfoHilfe->exec();
    });
}
