// Prints Kalmora's speed and memory figures next to their floors and
// targets. Exits 0 once it has measured: a missed target is reported, not
// failed.

#include "benchmark.h"
#include "childmode.h"

#include "kalmoraapplication.h"

#include <QCommandLineParser>
#include <QDir>
#include <QFileInfo>
#include <cstdio>
#include <cstring>

// The arguments are parsed before the application object exists, because a playing child must keep
// the real platform while the measuring process switches to offscreen, and that variable has to be
// set before QApplication is made.
int main(int argc, char *argv[])
{
    // The parser works on this copy, since Qt itself is handed only the program name.
    QStringList arguments;
    for (int i = 0; i < argc; ++i)
        arguments.append(QString::fromLocal8Bit(argv[i]));

    QCommandLineParser parser;
    parser.setApplicationDescription(QStringLiteral(
        "Measures Kalmora against its floors: start-up and peak memory against a bare window\n"
        "built from the same form (both under a private Xvfb) and against that bare window\n"
        "filling as much fresh memory as the pictures take, loading and restoring the\n"
        "pictures against a plain copy and exchange, one frame against a plain drawImage,\n"
        "the CPU used while playing, and the size of the executable."));
    parser.addHelpOption();
    parser.addPositionalArgument(QStringLiteral("kalmora"), QStringLiteral("The kalmora executable to measure."));
    const QCommandLineOption floorOption(
        QStringLiteral("floor"), QStringLiteral("The bare window executable (default: next to this program)."),
        QStringLiteral("path"));
    const QCommandLineOption pairsOption(QStringLiteral("pairs"),
                                         QStringLiteral("Start-up rounds, viewer and both bare windows in turn (at least 15; default 31)."),
                                         QStringLiteral("n"), QStringLiteral("31"));
    const QCommandLineOption restoringOption(QStringLiteral("restoring-pairs"),
                                             QStringLiteral("Pairs of the restoring pass and its floor (default 21)."),
                                             QStringLiteral("n"), QStringLiteral("21"));
    const QCommandLineOption noPlayingOption(QStringLiteral("no-playing"),
                                             QStringLiteral("Skip the 23 s of playing."));
    QCommandLineOption childOption(ChildMode::option());
    childOption.setFlags(QCommandLineOption::HiddenFromHelp);
    parser.addOptions({floorOption, pairsOption, restoringOption, noPlayingOption, childOption});
    // parse() only records an error instead of exiting, so the error is reported after the
    // application exists, and a failed parse never counts as a child run.
    const bool parsed = parser.parse(arguments);

    // The measuring process itself draws nothing anyone sees; the programs
    // it starts get the X server.
    const bool child = parsed && parser.isSet(childOption);
    if (!child)
        qputenv("QT_QPA_PLATFORM", "offscreen");
    // As main() of the program: Qt gets the program name only.
    int qtArgc = 1;
    char *qtArgv[] = {argv[0], nullptr};
    KalmoraApplication app(qtArgc, qtArgv);
    if (child)
        return ChildMode::runPlaying();

    if (!parsed) {
        std::fprintf(stderr, "%s\n\n", qPrintable(parser.errorText()));
        // showHelp exits the process with the given code, so these checks never fall through: 2
        // for bad use, 0 for --help.
        parser.showHelp(2);
    }
    // The help option added by addHelpOption is looked up by name because no variable holds it.
    if (parser.isSet(QStringLiteral("help")))
        parser.showHelp(0);
    if (parser.positionalArguments().size() != 1) {
        std::fprintf(stderr, "kalmora-benchmark: give the kalmora executable to measure\n\n");
        parser.showHelp(2);
    }
    bool pairsOk = false, restoringOk = false;
    Benchmark::Settings settings;
    // This path is made absolute so that the playing child can be started again from it. Without
    // --floor, the floor defaults to kalmora-barewindow in the same directory as this program.
    settings.selfPath = QFileInfo(arguments.first()).absoluteFilePath();
    settings.viewerPath = QFileInfo(parser.positionalArguments().first()).absoluteFilePath();
    settings.floorPath = parser.isSet(floorOption)
                             ? QFileInfo(parser.value(floorOption)).absoluteFilePath()
                             : QFileInfo(settings.selfPath).dir().filePath(QStringLiteral("kalmora-barewindow"));
    settings.pairs = parser.value(pairsOption).toInt(&pairsOk);
    settings.restoringPairs = parser.value(restoringOption).toInt(&restoringOk);
    settings.playing = !parser.isSet(noPlayingOption);
    // A non-number leaves its Ok flag false. For example, "--pairs 10" or "--restoring-pairs 0"
    // exits with 2 before anything is measured.
    if (!pairsOk || settings.pairs < 15 || !restoringOk || settings.restoringPairs < 1) {
        std::fprintf(stderr, "kalmora-benchmark: --pairs needs a number of at least 15, --restoring-pairs one of at least 1\n");
        return 2;
    }
#ifdef KALMORA_BUILD_TYPE
    // A build that is not Release is still measured; this only warns.
    if (std::strcmp(KALMORA_BUILD_TYPE, "Release") != 0)
        std::fprintf(stderr, "warning: built as '%s', not Release: the figures mean little\n", KALMORA_BUILD_TYPE);
#endif
    // run() fails only when its X server cannot start. Missed targets still give exit code 0.
    return Benchmark(settings).run() ? 0 : 1;
}
