/*
 * Launches a program against the shared X server, with DISPLAY pointing at it and the platform
 * forced to xcb, and times the span from just before the spawn to the map of its titled window.
 * After a settle delay it can measure CPU over a fixed stretch, then asks the window to close and
 * reaps the child. discardEvents runs before the spawn so that the map wait sees only this
 * program's windows. The outcome becomes either ok or a single failure text, and a missing window
 * takes precedence over exit problems.
 */
#include "windowedrun.h"

#include "processclock.h"
#include "spawner.h"
#include "xserver.h"

#include <QDir>
#include <QFile>
#include <csignal>
#include <fcntl.h>
#include <thread>
#include <unistd.h>

namespace {
constexpr int MapTimeoutMs = 30'000;
constexpr int ExitTimeoutMs = 10'000;

// On-CPU time of every thread of pid, from the scheduler's own accounting
// (nanoseconds, not clock ticks).
qint64 threadsCpuNs(pid_t pid)
{
    qint64 sum = 0;
    const QString taskDir = QStringLiteral("/proc/%1/task").arg(pid);
    // Each entry under task is one thread; a thread whose schedstat cannot be opened, such as one
    // that just ended, adds nothing to the sum.
    for (const QString &task : QDir(taskDir).entryList(QDir::Dirs | QDir::NoDotAndDotDot)) {
        QFile file(taskDir + QLatin1Char('/') + task + QStringLiteral("/schedstat"));
        if (file.open(QIODevice::ReadOnly))
            sum += file.readAll().split(' ').value(0).toLongLong();
    }
    return sum;
}

void sleepMs(int ms)
{
    std::this_thread::sleep_for(std::chrono::milliseconds(ms));
}
} // namespace

WindowedRun WindowedRun::run(XServer &server, const QString &program, const Options &options)
{
    WindowedRun result;
    const QStringList env = Spawner::environment({{QStringLiteral("DISPLAY"), server.display()},
                                                  {QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("xcb")},
                                                  {QStringLiteral("WAYLAND_DISPLAY"), QString()}});
    int out[2] = {-1, -1};
    // With capture off, both ends stay -1 and the spawn is given no output descriptor.
    if (options.captureOutput && pipe2(out, O_CLOEXEC) != 0) {
        result.failure = QStringLiteral("pipe failed");
        return result;
    }
    server.discardEvents();

    const qint64 launch = ProcessClock::nowNs();
    const pid_t pid = Spawner::spawn(program, options.args, env, &result.failure, out[1]);
    // The parent closes its copy of the write end so that reading the pipe below reaches end of
    // file once the child has exited.
    if (out[1] >= 0)
        close(out[1]);
    if (pid <= 0) {
        if (out[0] >= 0)
            close(out[0]);
        return result;
    }
    // The deadline is absolute: 30 000 ms becomes 30 000 000 000 ns after launch.
    const XServer::Mapped mapped = server.waitForMap("Kalmora", launch + qint64(MapTimeoutMs) * 1'000'000);
    if (mapped.window) {
        result.mapNs = mapped.seenNs - launch;
        sleepMs(options.settleMs);
        if (options.cpuStretchMs > 0) {
            const qint64 cpu0 = threadsCpuNs(pid), wall0 = ProcessClock::nowNs();
            sleepMs(options.cpuStretchMs);
            result.cpuNs = threadsCpuNs(pid) - cpu0;
            result.stretchNs = ProcessClock::nowNs() - wall0;
        }
        server.requestClose(mapped.window);
    } else {
        // Without a window there is nothing to close, so the child is killed; it is still reaped
        // below.
        kill(pid, SIGKILL);
    }

    const Spawner::Ended ended = Spawner::wait(pid, ExitTimeoutMs);
    if (out[0] >= 0) {
        QFile pipeEnd;
        if (pipeEnd.open(out[0], QIODevice::ReadOnly, QFileDevice::AutoCloseHandle))
            result.output = pipeEnd.readAll();
    }
    result.peakRssKiB = ended.peakRssKiB;
    if (!mapped.window)
        result.failure = QStringLiteral("%1: no window titled Kalmora within %2 s").arg(program).arg(MapTimeoutMs / 1000);
    else if (!ended.finished)
        result.failure = QStringLiteral("%1 did not end after its window was closed").arg(program);
    else if (!ended.exitedNormally || ended.exitCode != 0)
        result.failure = QStringLiteral("%1 ended with status %2").arg(program).arg(ended.exitCode);
    else
        result.ok = true;
    return result;
}
