// Draws Kalmora's icons and the button glyphs and writes them below
// the directory given on the command line (the source tree when run through
// the regenerate-icons target). The output is the same, byte for byte, on
// every run, so the committed files only change when the drawing does.

#include "bitmapfile.h"
#include "closeglyph.h"
#include "infoglyph.h"
#include "infoiconpainter.h"
#include "outputfile.h"
#include "palette.h"
#include "skylinepainter.h"

#include <QCommandLineParser>
#include <QDir>
#include <QGuiApplication>
#include <QTextStream>

#include <exception>

namespace {
// Always as 32-bit ARGB, whatever format the drawing came in.
QByteArray png(const QImage &image)
{
    return pngData(image.convertToFormat(QImage::Format_ARGB32));
}
} // namespace

int main(int argc, char *argv[])
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    QGuiApplication::setApplicationName(QStringLiteral("iconmaker"));
    QTextStream err(stderr);

    QCommandLineParser parser;
    parser.setApplicationDescription(
        QStringLiteral("Draws Kalmora's icons and the button glyphs into a source tree."));
    parser.addHelpOption();
    parser.addPositionalArgument(QStringLiteral("outdir"),
                                 QStringLiteral("The tree to write resources/ and infowindow/ files into."));
    parser.process(app);
    if (parser.positionalArguments().size() != 1)
        parser.showHelp(2);
    const QDir root(parser.positionalArguments().constFirst());

    try {
        QList<QPair<QString, QByteArray>> files;
        // The windows' icons, the program's in 16 colours and the info
        // window's in 256, at the 32 pixels they show at. The program
        // carries them as PNG files, which Qt reads without an image-format
        // plugin; the desktop gets a PNG drawn for each size.
        files.append({QStringLiteral("resources/kalmora.png"),
                      png(Palette::quantized(SkylinePainter::render(32, SkylinePainter::Style::Palette16), 4))});
        for (int size : {16, 32, 48, 64, 128, 256}) {
            files.append({QStringLiteral("resources/icons/hicolor/%1x%1/apps/kalmora.png").arg(size),
                          png(SkylinePainter::render(size, SkylinePainter::Style::FullColour))});
        }
        files.append({QStringLiteral("infowindow/infoicon.png"), png(Palette::quantized(InfoIconPainter::render(32, 8), 8))});

        // Qt would write the glyphs as 4-bit BMPs too, but with header fields
        // of its own choosing; these are fixed so the files never change.
        files.append({QStringLiteral("resources/infoglyph.bmp"),
                      BitmapFile::encode(InfoGlyph::render(), 4, Palette::standard16())});
        files.append({QStringLiteral("resources/closeglyph.bmp"),
                      BitmapFile::encode(CloseGlyph::render(), 4, Palette::standard16())});

        // Written once everything is drawn: a drawing failure leaves the tree
        // as it was.
        for (const auto &[path, bytes] : files)
            writeOutputFile(root.filePath(path), bytes);
    } catch (const std::exception &e) {
        err << "iconmaker: " << e.what() << "\n";
        return 1;
    }
    return 0;
}
