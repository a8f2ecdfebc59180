/*
 * Builds the child's environment as the current one with overrides, turns program, arguments and
 * environment into C strings, and starts the child with posix_spawnp, optionally redirecting its
 * standard output. wait then polls wait4 every 2 ms until the child ends or the timeout passes,
 * and takes the child's peak resident memory from the rusage that wait4 fills.
 */
#include "spawner.h"

#include <QProcessEnvironment>
#include <cerrno>
#include <csignal>
#include <cstring>
#include <spawn.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <thread>
#include <vector>

namespace Spawner {

QStringList environment(const QHash<QString, QString> &overrides)
{
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    for (auto it = overrides.begin(); it != overrides.end(); ++it) {
        // A null value removes the variable; an empty but non-null one sets it to empty.
        if (it.value().isNull())
            env.remove(it.key());
        else
            env.insert(it.key(), it.value());
    }
    return env.toStringList();
}

pid_t spawn(const QString &program, const QStringList &args, const QStringList &environment,
            QString *error, int stdoutFd)
{
    // Everything is converted before the clock of a measured start runs.
    std::vector<QByteArray> storage;
    // Reserving every entry up front keeps storage from reallocating while pointers into it are
    // handed to argv and envp.
    storage.reserve(size_t(1 + args.size() + environment.size()));
    std::vector<char *> argv, envp;
    storage.push_back(program.toLocal8Bit());
    argv.push_back(storage.back().data());
    for (const QString &a : args) {
        storage.push_back(a.toLocal8Bit());
        argv.push_back(storage.back().data());
    }
    argv.push_back(nullptr);
    for (const QString &e : environment) {
        storage.push_back(e.toLocal8Bit());
        envp.push_back(storage.back().data());
    }
    envp.push_back(nullptr);

    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    if (stdoutFd >= 0)
        posix_spawn_file_actions_adddup2(&actions, stdoutFd, STDOUT_FILENO);
    pid_t pid = -1;
    // posix_spawnp returns the error number instead of setting errno, hence strerror(rc).
    const int rc = posix_spawnp(&pid, argv[0], &actions, nullptr, argv.data(), envp.data());
    posix_spawn_file_actions_destroy(&actions);
    if (rc != 0) {
        *error = QStringLiteral("cannot start %1: %2").arg(program, QString::fromLocal8Bit(std::strerror(rc)));
        return -1;
    }
    return pid;
}

Ended wait(pid_t pid, int timeoutMs)
{
    Ended ended;
    int status = 0;
    rusage usage{};
    // waited adds 2 for each 2 ms sleep and ignores the time spent in wait4, so the real deadline
    // is at least timeoutMs. For example, 1000 ms allows about 500 polls.
    for (int waited = 0;; waited += 2) {
        const pid_t r = wait4(pid, &status, WNOHANG, &usage);
        if (r == pid)
            break;
        // An interrupted wait4 just polls again. Any other error returns with finished false and
        // peakRssKiB -1.
        if (r < 0 && errno != EINTR)
            return ended;
        if (waited >= timeoutMs) {
            kill(pid, SIGKILL);
            // The killed child is reaped with a blocking wait so that its peak memory can still be
            // read, but finished stays false.
            wait4(pid, &status, 0, &usage);
            ended.peakRssKiB = usage.ru_maxrss;
            return ended;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
    ended.finished = true;
    ended.exitedNormally = WIFEXITED(status);
    ended.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    ended.peakRssKiB = usage.ru_maxrss; // KiB on Linux
    return ended;
}

} // namespace Spawner
