#include "infowindow.h"
#include "ui_infowindow.h"

#include "builtinimage.h"

#include <QApplication>
#include <QPixmap>
#include <QScreen>

TFormInfoHilfe *FormInfoHilfe = nullptr;

namespace {
// The window manager's frame around a window; none where it is not known.
QMargins frameOf(const QWidget &w)
{
    const QRect outer = w.frameGeometry(), inner = w.geometry();
    return {inner.left() - outer.left(), inner.top() - outer.top(), outer.right() - inner.right(),
            outer.bottom() - inner.bottom()};
}
} // namespace

TFormInfoHilfe::TFormInfoHilfe(QWidget *parent)
    : QDialog(parent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint
                          | Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint)
    , ui(std::make_unique<Ui::TFormInfoHilfe>())
{
    ui->setupUi(this);
    ui->Image1->setPixmap(QPixmap::fromImage(BuiltInImage::read(QStringLiteral(":/infowindow/infoicon.png"))));
}

TFormInfoHilfe::~TFormInfoHilfe() = default;

// Each label is one line that sizes itself to its text; the design widths
// belong to another font. Done before the window first shows rather than
// when it is built at start-up, where measuring the texts cost about a
// millisecond for a window that many runs never open.
void TFormInfoHilfe::sizeLabels()
{
    if (labelsSized_)
        return;
    labelsSized_ = true;
    for (QLabel *label : findChildren<QLabel *>()) {
        if (label != ui->Image1)
            label->adjustSize();
    }
}

// Centred on the screen every time it is shown, frame and all.
void TFormInfoHilfe::showEvent(QShowEvent *event)
{
    sizeLabels();
    // Before its first showing the window manager has not framed the
    // window yet; the frame of the window that opens it is the best guess,
    // corrected once the real one is known.
    QMargins frame = frameOf(*this);
    if (const QWidget *opener = QApplication::activeWindow(); frame.isNull() && opener && opener != this)
        frame = frameOf(*opener);
    centreOnScreen(frame);
    checkFrame_ = true;
    QDialog::showEvent(event);
}

// The window manager frames the window once it is mapped; by its first
// paint, or else by its activation, the frame is known, and a wrong guess
// is put right.
void TFormInfoHilfe::paintEvent(QPaintEvent *event)
{
    checkFrame();
    QDialog::paintEvent(event);
}

void TFormInfoHilfe::changeEvent(QEvent *event)
{
    if (event->type() == QEvent::ActivationChange && isActiveWindow())
        checkFrame();
    QDialog::changeEvent(event);
}

void TFormInfoHilfe::checkFrame()
{
    if (!checkFrame_)
        return;
    const QMargins frame = frameOf(*this);
    if (frame.isNull())
        return;
    checkFrame_ = false;
    if (frame != placedWith_)
        centreOnScreen(frame);
}

void TFormInfoHilfe::centreOnScreen(const QMargins &frame)
{
    const QScreen *s = screen();
    if (!s)
        return;
    const QRect area = s->availableGeometry();
    const QSize outer = size().grownBy(frame);
    const QPoint frameTopLeft(area.x() + (area.width() - outer.width()) / 2,
                              area.y() + (area.height() - outer.height()) / 2);
    placedWith_ = frame;
    // The client's place, which every platform takes as it is.
    setGeometry(QRect(frameTopLeft + QPoint(frame.left(), frame.top()), size()));
}
