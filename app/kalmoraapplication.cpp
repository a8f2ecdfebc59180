#include "kalmoraapplication.h"

#include "builtinimage.h"
#include "returnkeyfilter.h"

#include <QFont>
#include <QIcon>
#include <QPixmap>

KalmoraApplication::KalmoraApplication(int &argc, char **argv)
    : QApplication(argc, argv)
{
    // Fusion looks the same on every desktop. The window layout was made for
    // an 8 pt sans serif with Arial's metrics; fontconfig would map a generic
    // request to the much wider DejaVu Sans, so the family is named.
    setStyle(QStringLiteral("Fusion"));
    setFont(QFont(QStringLiteral("Liberation Sans"), 8));
    setWindowIcon(QIcon(QPixmap::fromImage(BuiltInImage::read(QStringLiteral(":/resources/kalmora.png")))));
    // Message boxes name the program, not its file. As the application name
    // rather than a display name, which Qt would also append to every
    // window title ("InfoHilfe — Kalmora").
    setApplicationName(QStringLiteral("Kalmora"));
    installEventFilter(new ReturnKeyFilter(this));
}

QString KalmoraApplication::unknownErrorMessage()
{
    return QStringLiteral("Unbekannter Fehler – das Programm kann nicht fortgesetzt werden.");
}
