#pragma once

#include <QByteArray>
#include <QString>
#include <QStringList>

class XServer;

// One run of a windowed program on the benchmark's X server: spawned,
// watched until its window titled "Kalmora" is mapped, optionally left
// running for a while, then closed through the window like a user would and
// reaped. The viewer and its floor go through exactly the same steps.
struct WindowedRun
{
    struct Options
    {
        QStringList args;
        // Time left to the program after its map before CPU is counted, and
        // the stretch over which it is counted (0: not counted).
        int settleMs = 300;
        int cpuStretchMs = 0;
        bool captureOutput = false;
    };

    bool ok = false;
    QString failure;
    qint64 mapNs = 0;     // from just before the spawn to the map
    qint64 peakRssKiB = 0; // the child's peak resident memory over its life
    qint64 cpuNs = 0;      // CPU time of all its threads over the stretch
    qint64 stretchNs = 0;
    QByteArray output;

    static WindowedRun run(XServer &server, const QString &program, const Options &options);
};
