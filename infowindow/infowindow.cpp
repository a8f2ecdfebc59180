#include "infowindow.h"
#include "ui_infowindow.h"

#include "builtinimage.h"

#include <QPixmap>
#include <QScreen>

TFormInfoHilfe *FormInfoHilfe = nullptr;

namespace {
// The window's outer size; the client size in the .ui leaves room for a
// standard frame around it.
const QSize OuterSize(441, 289);
}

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

// Centred on the screen every time it is shown.
void TFormInfoHilfe::showEvent(QShowEvent *event)
{
    sizeLabels();
    if (const QScreen *s = screen()) {
        const QRect area = s->availableGeometry();
        move(area.center() - QPoint(OuterSize.width() / 2, OuterSize.height() / 2));
    }
    QDialog::showEvent(event);
}
