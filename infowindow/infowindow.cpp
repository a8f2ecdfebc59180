#include "infowindow.h"
#include "ui_infowindow.h"

#include <QApplication>
#include <QIcon>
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
    ui->Image1->setPixmap(QIcon(QStringLiteral(":/infowindow/infoicon.ico")).pixmap(32, 32));

    // Each label is one line that sizes itself to its text; the design widths
    // belong to another font.
    for (QLabel *label : findChildren<QLabel *>()) {
        if (label != ui->Image1)
            label->adjustSize();
    }
}

TFormInfoHilfe::~TFormInfoHilfe() = default;

// Centred on the screen every time it is shown, frame and all.
void TFormInfoHilfe::showEvent(QShowEvent *event)
{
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
// paint the frame is known, and a wrong guess is put right.
void TFormInfoHilfe::paintEvent(QPaintEvent *event)
{
    if (checkFrame_) {
        checkFrame_ = false;
        if (const QMargins frame = frameOf(*this); !frame.isNull() && frame != placedWith_)
            centreOnScreen(frame);
    }
    QDialog::paintEvent(event);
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
