/*
 * Turns each storyboard film into picture files. render verifies the mechanism and paints every
 * frame, gathering all errors into a single exception. It then builds one colour table from every
 * frame of the film, quantises each frame to that table, and encodes the stored bitmap from a
 * descrambled copy. writeAll calls render for both films and writes the stored files, the optional
 * plain PNGs and the contact sheet, and finally one text table covering both films.
 */
#include "framegenerator.h"

#include "bmplayout.h"
#include "contactsheet.h"
#include "descrambler.h"
#include "framepainter.h"
#include "frametext.h"
#include "layoutcheck.h"
#include "mechanism.h"
#include "outputfile.h"
#include "palettebuilder.h"
#include "picturename.h"

#include <QDir>
#include <stdexcept>

FrameGenerator::FrameGenerator(const FontSet &fonts) : m_fonts(fonts) {}

QString FrameGenerator::fileName(int pictureNo)
{
    return FrameTables::pictureName(pictureNo) + QStringLiteral(".bmp");
}

FrameGenerator::FilmOutput FrameGenerator::render(const Film &film) const
{
    const FramePainter painter(m_fonts);
    QList<QImage> full;
    PaletteBuilder palette;
    // Every frame is drawn before giving up, so one run names all the
    // frames that break a layout rule.
    QStringList problems;
    try {
        Mechanism::verify(film);
    } catch (const MechanismError &e) {
        // A mechanism error is collected alongside the frame errors rather than stopping the run,
        // so every frame is still drawn and checked.
        problems << QString::fromStdString(e.what());
    }
    for (int n = 1; n <= film.frameCount(); ++n) {
        try {
            full.append(painter.paint(film, n));
            // Every frame is added before build is called, so the table covers the colours of the
            // whole film.
            palette.add(full.last());
        } catch (const LayoutError &e) {
            problems << QString::fromStdString(e.what());
        }
    }
    if (!problems.isEmpty())
        throw std::runtime_error(problems.join(QLatin1Char('\n')).toStdString());
    FilmOutput out;
    out.table = palette.build();
    // full holds exactly frameCount images at this point, because a frame that failed would have
    // left a problem and thrown above.
    for (int n = 1; n <= film.frameCount(); ++n) {
        const QImage plain = PaletteBuilder::quantise(full[n - 1], out.table);
        out.plain.append(plain);
        // Only the stored bytes go through Descrambler, keyed by the picture's number; the plain
        // image is kept unchanged for the PNG and the contact sheet.
        out.stored.append(BmpLayout::encode(Descrambler::descramblePicture(plain, film.pictureNo(n))));
    }
    return out;
}

void FrameGenerator::writeAll(const QString &outDir, const QString &plainDir, const QString &sheetDir) const
{
    for (const Film &film : {Storyboard::film1(), Storyboard::film2()}) {
        const FilmOutput out = render(film);
        for (int n = 1; n <= film.frameCount(); ++n) {
            const QString name = fileName(film.pictureNo(n));
            writeOutputFile(QDir(outDir).filePath(name), out.stored[n - 1]);
            if (!plainDir.isEmpty()) {
                // The PNG takes the bitmap's file name with .bmp replaced by .png.
                const QString png = QDir(plainDir).filePath(QString(name).replace(QLatin1String(".bmp"), QLatin1String(".png")));
                writeOutputFile(png, pngData(out.plain[n - 1]));
            }
        }
        if (!sheetDir.isEmpty()) {
            const QString title = film.number == 1 ? QStringLiteral("Film I – Ausfall Bremskreis I (Bilder 1–36)")
                                                   : QStringLiteral("Film II – Ausfall Bremskreis II (Bilder 51–88)");
            const QImage sheet = ContactSheet::make(out.plain, out.table, title, m_fonts);
            writeOutputFile(QDir(sheetDir).filePath(QStringLiteral("film%1-contact-sheet.png").arg(film.number)),
                            pngData(sheet));
        }
    }
    // The text table is written last, only after both films have rendered and been written without
    // throwing.
    writeOutputFile(QDir(outDir).filePath(QString::fromLatin1(FrameTextFile::FileName)),
                    FrameText::table({Storyboard::film1(), Storyboard::film2()}));
}
