/*
 * Runs the viewer's own start-up through a window factory that wraps the creation of the main
 * window. The wrapper installs a paint watcher and, on the first handled paint, picks film I, sets
 * speed 1 and notes the time and the paint count. When runKalmora returns, it prints the paints
 * and nanoseconds counted since then as key=value lines, which the parent benchmark reads from the
 * child's output.
 */
#include "childmode.h"

#include "paintwatcher.h"
#include "processclock.h"

#include "mainwindow.h"
#include "startup.h"

#include <QApplication>
#include <QRadioButton>
#include <QSlider>
#include <cstdio>

namespace ChildMode {

int runPlaying()
{
    PaintWatcher watcher;
    qint64 playStartNs = -1;
    int paintsAtStart = 0;

    WindowFactory factory = defaultWindowFactory();
    auto createMain = factory.createMainWindow;
    factory.createMainWindow = [&] {
        std::unique_ptr<TForm1> window = createMain();
        window->installEventFilter(&watcher);
        // The lambda captures this function's locals by reference. They stay alive because
        // runKalmora returns only after the window's event loop has ended.
        QObject::connect(&watcher, &PaintWatcher::firstPaintHandled, window.get(), [&, w = window.get()] {
            auto *film1 = w->findChild<QRadioButton *>(QStringLiteral("RadioButton0"));
            auto *speed = w->findChild<QSlider *>(QStringLiteral("TrackBarSpeed"));
            if (!film1 || !speed) {
                std::fprintf(stderr, "the main window lacks its film choice or speed slider\n");
                QApplication::exit(3);
                return;
            }
            film1->click();
            speed->setValue(1);
            playStartNs = ProcessClock::nowNs();
            paintsAtStart = watcher.paintCount();
        });
        return window;
    };
    const int status = runKalmora(factory);
    // Nothing is printed if the first paint never came, so the parent shows "paints not reported".
    if (playStartNs >= 0) {
        std::printf("paints=%d\nplay_ns=%lld\n", watcher.paintCount() - paintsAtStart,
                    static_cast<long long>(ProcessClock::nowNs() - playStartNs));
        std::fflush(stdout);
    }
    return status;
}

} // namespace ChildMode
