#pragma once

#include "resulttable.h"

#include <QString>

class XServer;

// Measures each figure next to its floor in the same run, interleaved run by
// run so that the machine's own speed and noise hit both alike, and prints
// the table.
class Benchmark
{
public:
    struct Settings
    {
        QString selfPath;   // this program, started again as the playing viewer
        QString viewerPath; // the kalmora executable
        QString floorPath;  // the bare window executable
        int pairs = 31;
        int restoringPairs = 21;
        bool playing = true;
    };

    explicit Benchmark(Settings settings);

    // Returns false when the X server for the windowed runs cannot start.
    bool run();

private:
    void measureStartupAndMemory(XServer &server);
    void measureRestoring();
    void measureFrame();
    void measurePlaying(XServer &server);
    void measureExecutable();

    Settings settings_;
    ResultTable table_;
};
