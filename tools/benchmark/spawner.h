#pragma once

#include <QHash>
#include <QStringList>
#include <sys/types.h>

// Starts and reaps the measured programs with posix_spawn and wait4: the
// same few system calls for the viewer and its floor, and the child's own
// peak memory from the kernel instead of from the child.
namespace Spawner {

// The benchmark's environment with the given variables set or replaced.
QStringList environment(const QHash<QString, QString> &overrides);

// Starts program (looked up in PATH when it has no slash) with args.
// stdoutFd, when not -1, becomes the child's standard output. Returns the
// pid, or -1 with the reason in *error.
pid_t spawn(const QString &program, const QStringList &args, const QStringList &environment,
            QString *error, int stdoutFd = -1);

struct Ended
{
    bool finished = false; // false: still running at the deadline, now killed
    bool exitedNormally = false;
    int exitCode = -1;
    qint64 peakRssKiB = -1;
};

// Waits for pid to end, up to timeoutMs; kills it when it does not.
Ended wait(pid_t pid, int timeoutMs);

} // namespace Spawner
