#include "benchmark.h"

#include "childmode.h"
#include "processclock.h"
#include "windowedrun.h"
#include "xserver.h"

#include "bmplayout.h"
#include "descrambler.h"
#include "frametables.h"
#include "mainwindow.h"
#include "picturememory.h"
#include "picturestore.h"

#include <QApplication>
#include <QFileInfo>
#include <QPainter>
#include <QRadioButton>
#include <malloc.h>
#include <algorithm>
#include <cstdio>
#include <cstring>
#include <memory>

using ProcessClock::median;
using ProcessClock::quantile;

namespace {
constexpr int FrameCalls = 1000;
constexpr int PlaySettleMs = 1500; // the first tick at the new speed is up to a second away
constexpr int PlayStretchMs = 10'000;

constexpr double StartupRatioTarget = 1.25;
// Single starts stall where the median does not: the 90th percentile of the
// pair ratios has a target of its own.
constexpr double StartupP90Target = 1.45;
constexpr double RestoringRatioTarget = 2.0;
constexpr double FrameRatioTarget = 2.0;
constexpr double MemoryExtraTargetMiB = 18.0;
constexpr double PlayingShareTarget = 5.0; // percent of one core
constexpr qint64 ExecutableSizeTarget = 3'000'000;

QString ms(double ns) { return QStringLiteral("%1 ms").arg(ns / 1e6, 0, 'f', 2); }
QString us(double ns) { return QStringLiteral("%1 us").arg(ns / 1e3, 0, 'f', 1); }
QString mib(double kib) { return QStringLiteral("%1 MiB").arg(kib / 1024, 0, 'f', 1); }
QString times(double ratio) { return QStringLiteral("%1x").arg(ratio, 0, 'f', 2); }
QString percent(double share) { return QStringLiteral("%1 %").arg(share, 0, 'f', 2); }

// The median ratio with the middle half of the pair ratios around it and
// their 90th percentile.
QString pairRatios(const std::vector<double> &ratios)
{
    return QStringLiteral("%1 (mid half %2-%3, p90 %4)")
        .arg(times(median(ratios)))
        .arg(quantile(ratios, 0.25), 0, 'f', 2)
        .arg(quantile(ratios, 0.75), 0, 'f', 2)
        .arg(quantile(ratios, 0.9), 0, 'f', 2);
}

// Keeps the compiler from dropping work whose result is never read.
volatile char sink;

void progress(const QString &what)
{
    std::fprintf(stderr, "measuring %s ...\n", qPrintable(what));
}

} // namespace

Benchmark::Benchmark(Settings settings)
    : settings_(std::move(settings))
{
}

bool Benchmark::run()
{
    XServer server;
    QString error;
    if (!server.start(&error)) {
        std::fprintf(stderr, "kalmora-benchmark: %s\n", qPrintable(error));
        return false;
    }
    measureStartupAndMemory(server);
    measureRestoring();
    measureFrame();
    if (settings_.playing)
        measurePlaying(server);
    measureExecutable();
    std::printf("\n");
    table_.print();
    const int missed = table_.missedCount();
    std::printf("\n%s\n", missed == 0 ? "All targets met."
                                      : qPrintable(QStringLiteral("%1 target(s) MISSED.").arg(missed)));
    return true;
}

// Both programs are started the same way on the benchmark's own X server and
// timed from just before the spawn to the map of their window; viewer and
// floor take turns, and each pair gives one ratio.
void Benchmark::measureStartupAndMemory(XServer &server)
{
    progress(QStringLiteral("start-up and memory (%1 pairs)").arg(settings_.pairs));
    const QString startupFigure = QStringLiteral("start-up to the window's map");
    const QString memoryFigure = QStringLiteral("peak resident memory");
    const QString startupTarget
        = QStringLiteral("<= %1x, p90 <= %2x").arg(StartupRatioTarget, 0, 'f', 2).arg(StartupP90Target, 0, 'f', 2);
    const QString memoryTarget = QStringLiteral("<= +%1 MiB").arg(MemoryExtraTargetMiB, 0, 'f', 0);

    // The bare window that also fills as much fresh memory as the pictures
    // take: what start-up would cost if unpacking and restoring cost
    // nothing, since that memory must be faulted in all the same.
    const WindowedRun::Options withMemory{
        {QStringLiteral("--picture-memory"), QString::number(PictureStore::memoryBytes())}};

    std::vector<qint64> viewerNs, floorNs, memoryFloorNs, viewerKiB, floorKiB;
    std::vector<double> ratios, memoryRatios, extraKiB;
    // One unrecorded round first, so all find their libraries in the page cache.
    for (int i = -1; i < settings_.pairs; ++i) {
        const WindowedRun viewer = WindowedRun::run(server, settings_.viewerPath, {});
        const WindowedRun bare = WindowedRun::run(server, settings_.floorPath, {});
        const WindowedRun bareWithMemory = WindowedRun::run(server, settings_.floorPath, withMemory);
        for (const WindowedRun *r : {&viewer, &bare, &bareWithMemory}) {
            if (!r->ok) {
                std::fprintf(stderr, "%s\n", qPrintable(r->failure));
                table_.addUnmeasured(startupFigure, startupTarget);
                table_.addUnmeasured(memoryFigure, memoryTarget);
                return;
            }
        }
        if (i < 0)
            continue;
        viewerNs.push_back(viewer.mapNs);
        floorNs.push_back(bare.mapNs);
        ratios.push_back(double(viewer.mapNs) / double(bare.mapNs));
        memoryFloorNs.push_back(bareWithMemory.mapNs);
        memoryRatios.push_back(double(viewer.mapNs) / double(bareWithMemory.mapNs));
        viewerKiB.push_back(viewer.peakRssKiB);
        floorKiB.push_back(bare.peakRssKiB);
        extraKiB.push_back(double(viewer.peakRssKiB - bare.peakRssKiB));
    }
    table_.add({QStringLiteral("%1 (%2 pairs)").arg(startupFigure).arg(settings_.pairs), ms(median(viewerNs)),
                QStringLiteral("%1 (bare window)").arg(ms(median(floorNs))), pairRatios(ratios), startupTarget,
                median(ratios) <= StartupRatioTarget && quantile(ratios, 0.9) <= StartupP90Target});
    ResultTable::Row memoryRow{
        QStringLiteral("the same against the bare window filling %1").arg(mib(double(PictureStore::memoryBytes()) / 1024)),
        ms(median(viewerNs)), QStringLiteral("%1 (bare window + memory)").arg(ms(median(memoryFloorNs))),
        pairRatios(memoryRatios), QStringLiteral("-")};
    memoryRow.informational = true;
    table_.add(memoryRow);

    const double extraMiB = median(extraKiB) / 1024;
    table_.add({memoryFigure, mib(median(viewerKiB)), QStringLiteral("%1 (bare window)").arg(mib(median(floorKiB))),
                QStringLiteral("%1%2 MiB").arg(extraMiB >= 0 ? "+" : "").arg(extraMiB, 0, 'f', 1), memoryTarget,
                extraMiB <= MemoryExtraTargetMiB});
}

// Loading all 74 stored pictures and restoring each with the window's own
// step, as the constructor does. The floor does the least that job needs:
// it copies the same pixel bytes, already unpacked, into the store's kind of
// memory and exchanges the two segments of every row with the descrambler.
void Benchmark::measureRestoring()
{
    progress(QStringLiteral("loading and restoring (%1 pairs)").arg(settings_.restoringPairs));
    TForm1 form;

    // The stored pixel rows, picture after picture, top row first.
    std::vector<uchar> stored;
    {
        PictureStore store;
        store.load();
        for (int i = 0; i < FrameTables::PictureCount; ++i) {
            const QImage &picture = store.picture(FrameTables::pictureNoAt(i));
            const auto *bits = picture.constBits();
            stored.insert(stored.end(), bits, bits + picture.sizeInBytes());
        }
    }

    std::vector<qint64> passNs, floorNs;
    std::vector<double> ratios;
    for (int run = 0; run < settings_.restoringPairs; ++run) {
        // At start-up the pictures land in memory the process never touched;
        // handing freed memory back first keeps it so on every run.
        malloc_trim(0);
        const qint64 t0 = ProcessClock::nowNs();
        {
            auto store = std::make_unique<PictureStore>();
            store->load();
            for (int i = 0; i < FrameTables::PictureCount; ++i) {
                const qint32 p = FrameTables::pictureNoAt(i);
                form.DescramblePicture(store->picture(p), p);
            }
            passNs.push_back(ProcessClock::nowNs() - t0);
        }

        malloc_trim(0);
        const qint64 t1 = ProcessClock::nowNs();
        {
            const PictureMemory memory(stored.size());
            std::memcpy(memory.data(), stored.data(), stored.size());
            constexpr qsizetype Stride = BmpLayout::rowStride(FrameTables::PictureWidth);
            uchar *rows = memory.data();
            for (int i = 0; i < FrameTables::PictureCount; ++i) {
                const qint32 p = FrameTables::pictureNoAt(i);
                QImage picture(rows, FrameTables::PictureWidth, FrameTables::pictureHeight(p), Stride,
                               QImage::Format_Indexed8);
                Descrambler::descrambleInPlace(picture, p);
                rows += picture.sizeInBytes();
            }
            floorNs.push_back(ProcessClock::nowNs() - t1);
            sink = char(memory.data()[stored.size() - 1]);
        }
        ratios.push_back(double(passNs.back()) / double(floorNs.back()));
    }
    const double ratio = median(ratios);
    table_.add({QStringLiteral("loading and restoring 74 pictures"), ms(median(passNs)),
                QStringLiteral("%1 (copy %2 MiB + exchange)")
                    .arg(ms(median(floorNs)))
                    .arg(double(stored.size()) / (1 << 20), 0, 'f', 1),
                pairRatios(ratios), QStringLiteral("<= %1x").arg(RestoringRatioTarget, 0, 'f', 2),
                ratio <= RestoringRatioTarget});
}

// ShowFrame against the plainest fast way to draw the same picture onto an
// image of the window's size: converted to 32 bits in one go and copied
// (drawn straight from 8 bits, QPainter takes more than twice as long).
// Call by call in turn, so that drift hits both alike.
void Benchmark::measureFrame()
{
    progress(QStringLiteral("one frame (%1 calls)").arg(FrameCalls));
    TForm1 form;
    form.show();
    QApplication::processEvents();
    auto *film1 = form.findChild<QRadioButton *>(QStringLiteral("RadioButton0"));
    if (!film1) {
        table_.addUnmeasured(QStringLiteral("one frame (ShowFrame)"), QStringLiteral("<= 2.00x"));
        return;
    }
    film1->click();
    QApplication::processEvents();

    QImage target(form.size(), QImage::Format_RGB32);
    target.fill(Qt::gray);
    std::vector<qint64> showNs, drawNs;
    std::vector<double> ratios;
    for (int i = 0; i < FrameCalls; ++i) {
        const qint32 n = 1 + i % FrameTables::Film1.frameCount;
        const qint64 t0 = ProcessClock::nowNs();
        form.ShowFrame(n);
        const qint64 t1 = ProcessClock::nowNs();
        QPainter painter(&target);
        painter.drawImage(QPoint(10, 10), form.Pictures()
                                              .picture(FrameTables::Film1.pictureNo(n))
                                              .convertToFormat(QImage::Format_RGB32));
        painter.end();
        const qint64 t2 = ProcessClock::nowNs();
        showNs.push_back(t1 - t0);
        drawNs.push_back(t2 - t1);
        ratios.push_back(double(t1 - t0) / double(t2 - t1));
    }
    const double ratio = median(ratios);
    table_.add({QStringLiteral("one frame (ShowFrame, offscreen)"), us(median(showNs)),
                QStringLiteral("%1 (convert + drawImage)").arg(us(median(drawNs))), pairRatios(ratios),
                QStringLiteral("<= %1x").arg(FrameRatioTarget, 0, 'f', 2), ratio <= FrameRatioTarget});
}

// CPU time of all threads over a stretch of film I playing at speed 1, as a
// share of one core, read from outside the same way for the viewer and for
// the bare window idling over a stretch as long.
void Benchmark::measurePlaying(XServer &server)
{
    progress(QStringLiteral("playing (two runs of about %1 s)").arg((PlaySettleMs + PlayStretchMs) / 1000));
    const QString figure = QStringLiteral("playing film I at speed 1 (CPU)");
    const QString target = QStringLiteral("<= %1 of a core").arg(percent(PlayingShareTarget));
    WindowedRun::Options play;
    play.args = {QStringLiteral("--") + ChildMode::option()};
    play.settleMs = PlaySettleMs;
    play.cpuStretchMs = PlayStretchMs;
    play.captureOutput = true;
    const WindowedRun viewer = WindowedRun::run(server, settings_.selfPath, play);
    WindowedRun::Options idle = play;
    idle.args.clear();
    idle.captureOutput = false;
    const WindowedRun bare = WindowedRun::run(server, settings_.floorPath, idle);
    for (const WindowedRun *r : {&viewer, &bare}) {
        if (!r->ok || r->stretchNs <= 0) {
            std::fprintf(stderr, "%s\n", qPrintable(r->failure));
            table_.addUnmeasured(figure, target);
            return;
        }
    }
    qint64 paints = -1, playNs = -1;
    for (const QByteArray &line : viewer.output.split('\n')) {
        if (line.startsWith("paints="))
            paints = line.mid(7).toLongLong();
        else if (line.startsWith("play_ns="))
            playNs = line.mid(8).toLongLong();
    }
    const double played = 100.0 * double(viewer.cpuNs) / double(viewer.stretchNs);
    const double idleShare = 100.0 * double(bare.cpuNs) / double(bare.stretchNs);
    const QString rate = paints >= 0 && playNs > 0
                             ? QStringLiteral("%1 paints/s").arg(double(paints) * 1e9 / double(playNs), 0, 'f', 1)
                             : QStringLiteral("paints not reported");
    table_.add({figure, QStringLiteral("%1 (%2)").arg(percent(played), rate),
                QStringLiteral("%1 (bare window idle)").arg(percent(idleShare)),
                QStringLiteral("%1%2 points").arg(played >= idleShare ? "+" : "").arg(played - idleShare, 0, 'f', 2),
                target, played <= PlayingShareTarget});
}

void Benchmark::measureExecutable()
{
    const QFileInfo info(settings_.viewerPath);
    if (!info.isFile()) {
        std::fprintf(stderr, "no executable at %s\n", qPrintable(settings_.viewerPath));
        table_.addUnmeasured(QStringLiteral("executable size"), QStringLiteral("< 3 MB"));
        return;
    }
    const double mb = double(info.size()) / 1e6;
    table_.add({QStringLiteral("executable size (%1)").arg(info.fileName()),
                QStringLiteral("%1 MB").arg(mb, 0, 'f', 2), QStringLiteral("-"), QStringLiteral("-"),
                QStringLiteral("< %1 MB").arg(double(ExecutableSizeTarget) / 1e6, 0, 'f', 0),
                info.size() < ExecutableSizeTarget});
}
