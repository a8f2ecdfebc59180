// kalmora-beamer: starts kalmora, installed beside it, at the largest scale
// of 2, 1.75, 1.5 and 1.25 at which its whole window, frame included, fits
// the available area of the primary screen; 1 when none does.

#include "projectorscale.h"
#include "windowframe.h"

#include <QByteArray>
#include <QFile>
#include <QGuiApplication>
#include <QScreen>

#include <cerrno>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <unistd.h>

int main(int argc, char *argv[])
{
    // The launcher measures at the screen's own scale; a factor set around
    // it would scale the measurement, and is replaced by the one chosen.
    qunsetenv("QT_SCALE_FACTOR");

    QByteArray kalmora;
    double factor = 1.0;
    {
        // Like kalmora, it takes nothing from its command line.
        char programName[] = "kalmora-beamer";
        char *qtArgv[] = {argc > 0 && argv[0] ? argv[0] : programName, nullptr};
        int qtArgc = 1;
        QGuiApplication app(qtArgc, qtArgv);
        kalmora = QFile::encodeName(QCoreApplication::applicationDirPath() + QStringLiteral("/kalmora"));

        if (const QScreen *screen = QGuiApplication::primaryScreen()) {
            const double ratio = screen->devicePixelRatio();
            const QSize available = (QSizeF(screen->availableGeometry().size()) * ratio).toSize();
            // The client area of mainwindow.ui at scale 1, in device pixels.
            const QSize window(static_cast<int>(std::lround(KALMORA_WINDOW_WIDTH * ratio)),
                               static_cast<int>(std::lround(KALMORA_WINDOW_HEIGHT * ratio)));
            factor = projectorScale(available, window, windowManagerFrame(window));
        }
    } // The display connection closes here, before kalmora takes over.

    qputenv("QT_SCALE_FACTOR", QByteArray::number(factor));
    char *kalmoraArgv[] = {kalmora.data(), nullptr};
    execv(kalmora.constData(), kalmoraArgv);
    std::fprintf(stderr, "kalmora-beamer: cannot start %s: %s\n", kalmora.constData(), std::strerror(errno));
    return 1;
}
