// Draws Kalmora's icons and the button glyphs and writes them below
// the directory given on the command line (the source tree when run through
// the regenerate-icons target). The output is the same, byte for byte, on
// every run, so the committed files only change when the drawing does.

#include "bitmapfile.h"
#include "closeglyph.h"
#include "icowriter.h"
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
        // The program icon keeps to one 16-colour image for the old icon
        // consumers; the desktop gets a PNG drawn for each size.
        IcoWriter appIcon;
        appIcon.addImage(SkylinePainter::render(32, SkylinePainter::Style::Palette16), 4);
        files.append({QStringLiteral("resources/kalmora.ico"), appIcon.data()});
        for (int size : {16, 32, 48, 64, 128, 256}) {
            files.append({QStringLiteral("resources/icons/hicolor/%1x%1/apps/kalmora.png").arg(size),
                          pngData(SkylinePainter::render(size, SkylinePainter::Style::FullColour)
                                      .convertToFormat(QImage::Format_ARGB32))});
        }

        IcoWriter infoIcon;
        for (int size : {16, 32})
            for (int bits : {4, 8})
                infoIcon.addImage(InfoIconPainter::render(size, bits), bits);
        files.append({QStringLiteral("infowindow/infoicon.ico"), infoIcon.data()});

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
