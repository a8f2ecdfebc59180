// The start-up floor: the main window's controls built from its own form by
// a plain QApplication, with no pictures, no style or font of our own and
// nothing of the viewer linked in. The benchmark starts it like the viewer
// and closes it the same way.
//
// Given "--picture-memory BYTES", it also fills that much fresh memory once
// before it shows the window, as the viewer must for its pictures: the
// plainest program that holds them, with nothing unpacked and nothing
// restored.

#include "ui_mainwindow.h"

#include <QApplication>
#include <QWidget>
#include <cstdlib>
#include <cstring>
#include <sys/mman.h>

int main(int argc, char *argv[])
{
    QApplication app(argc, argv);
    QWidget window;
    Ui::TForm1 ui;
    ui.setupUi(&window);

    if (argc == 3 && std::strcmp(argv[1], "--picture-memory") == 0) {
        const std::size_t bytes = std::strtoull(argv[2], nullptr, 10);
        void *memory = mmap(nullptr, bytes, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
        if (memory == MAP_FAILED)
            return 1;
        // Faulted in the way the viewer faults in its picture memory.
        madvise(memory, bytes, MADV_POPULATE_WRITE);
        std::memset(memory, 0x5a, bytes);
    }

    window.show();
    return QApplication::exec();
}
