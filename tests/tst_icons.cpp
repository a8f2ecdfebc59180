// Checks the committed icons and button glyphs: that Qt reads them with the
// sizes and colours the program relies on, and that the icon tool still
// produces exactly the committed bytes.

#include "readfile.h"

#include <QDir>
#include <QImage>
#include <QProcess>
#include <QTemporaryDir>
#include <QtTest>

namespace {

const QString SourceDir = QStringLiteral(KALMORA_SOURCE_DIR);

// Every file the icon tool writes, by path relative to the source tree; the regeneration test
// compares each one.
const QStringList GeneratedFiles = {
    QStringLiteral("resources/kalmora.png"),
    QStringLiteral("resources/icons/hicolor/16x16/apps/kalmora.png"),
    QStringLiteral("resources/icons/hicolor/32x32/apps/kalmora.png"),
    QStringLiteral("resources/icons/hicolor/48x48/apps/kalmora.png"),
    QStringLiteral("resources/icons/hicolor/64x64/apps/kalmora.png"),
    QStringLiteral("resources/icons/hicolor/128x128/apps/kalmora.png"),
    QStringLiteral("resources/icons/hicolor/256x256/apps/kalmora.png"),
    QStringLiteral("infowindow/infoicon.png"),
    QStringLiteral("resources/infoglyph.bmp"),
    QStringLiteral("resources/closeglyph.bmp"),
};

} // namespace

class TestIcons : public QObject
{
    Q_OBJECT

private slots:
    void icons_data();
    void icons();
    void desktopIcons();
    void glyphs_data();
    void glyphs();
    void regenerationReproducesCommittedFiles();
};

// The windows' icons, shown at 32 pixels: the program's in 16 colours, the
// info window's in 256, each with a hard edge as an icon of that depth has.
void TestIcons::icons_data()
{
    QTest::addColumn<QString>("file");
    QTest::addColumn<int>("maxColours");
    QTest::newRow("application") << "resources/kalmora.png" << 16;
    QTest::newRow("info window") << "infowindow/infoicon.png" << 256;
}

void TestIcons::icons()
{
    QFETCH(QString, file);
    QFETCH(int, maxColours);

    // Converting to ARGB32 gives every pixel an alpha value, whatever format the file stores; a
    // file that fails to load stays null.
    const QImage img = QImage(SourceDir + '/' + file).convertToFormat(QImage::Format_ARGB32);
    QVERIFY(!img.isNull());
    QCOMPARE(img.size(), QSize(32, 32));
    QSet<QRgb> colours;
    for (int y = 0; y < img.height(); ++y)
        for (int x = 0; x < img.width(); ++x) {
            const QRgb pixel = img.pixel(x, y);
            // Each pixel must be fully clear or fully opaque, and the message names the first
            // pixel that is neither.
            QVERIFY2(qAlpha(pixel) == 0 || qAlpha(pixel) == 255, qPrintable(QString("(%1, %2)").arg(x).arg(y)));
            // Only opaque pixels count toward the colour limit, so the RGB values hidden in clear
            // pixels do not matter.
            if (qAlpha(pixel) == 255)
                colours.insert(pixel);
        }
    QVERIFY2(colours.size() <= maxColours, qPrintable(QString::number(colours.size())));
    // The top corners see-through, the picture itself there: the skyline
    // reaches the bottom edge.
    QCOMPARE(qAlpha(img.pixel(0, 0)), 0);
    // The top-right corner is clear as well, while the middle of the bottom row is opaque.
    QCOMPARE(qAlpha(img.pixel(img.width() - 1, 0)), 0);
    QCOMPARE(qAlpha(img.pixel(img.width() / 2, img.height() - 1)), 255);
}

void TestIcons::desktopIcons()
{
    // One icon per standard hicolor size, each found under its own size folder.
    for (int size : {16, 32, 48, 64, 128, 256}) {
        const QString path = SourceDir + QString("/resources/icons/hicolor/%1x%1/apps/kalmora.png").arg(size);
        const QImage img(path);
        QVERIFY2(!img.isNull(), qPrintable(path));
        QCOMPARE(img.size(), QSize(size, size));
        QVERIFY(img.hasAlphaChannel());
        // At every size the top-right corner must be clear.
        QCOMPARE(qAlpha(img.pixel(size - 1, 0)), 0);
    }
}

void TestIcons::glyphs_data()
{
    QTest::addColumn<QString>("file");
    QTest::addColumn<QList<QRgb>>("normalColours");
    // These colours must appear in the normal half, though other colours may appear there too.
    QTest::newRow("info") << "resources/infoglyph.bmp"
                          << QList<QRgb>{qRgb(255, 0, 0), qRgb(255, 255, 0), qRgb(255, 255, 255), qRgb(128, 128, 128)};
    QTest::newRow("close") << "resources/closeglyph.bmp" << QList<QRgb>{qRgb(0, 0, 0), qRgb(128, 128, 128)};
}

void TestIcons::glyphs()
{
    QFETCH(QString, file);
    QFETCH(QList<QRgb>, normalColours);

    const QImage glyph(SourceDir + '/' + file);
    QVERIFY(!glyph.isNull());
    QCOMPARE(glyph.size(), QSize(32, 16));
    // A 16-colour palette.
    QCOMPARE(glyph.colorCount(), 16);
    const QRgb olive = qRgb(128, 128, 0);
    // The bottom-left pixel gives the transparent colour.
    QCOMPARE(glyph.pixel(0, 15), olive); // the button's transparent colour

    // Normal state in colour, disabled state only in grey and white.
    QSet<QRgb> normal, disabled;
    // Columns 0 to 15 hold the normal glyph and columns 16 to 31 the disabled one.
    for (int y = 0; y < 16; ++y)
        for (int x = 0; x < 16; ++x) {
            normal.insert(glyph.pixel(x, y));
            disabled.insert(glyph.pixel(16 + x, y));
        }
    for (QRgb c : normalColours)
        QVERIFY2(normal.contains(c), qPrintable(QString::number(c, 16)));
    // The disabled half may use exactly these three colours, no more and no fewer.
    QCOMPARE(disabled, (QSet<QRgb>{olive, qRgb(128, 128, 128), qRgb(255, 255, 255)}));
}

void TestIcons::regenerationReproducesCommittedFiles()
{
    QTemporaryDir out;
    QVERIFY(out.isValid());
    QProcess tool;
    // The tool gets the temporary folder as its only argument and writes its files there under the
    // same relative paths.
    tool.start(QStringLiteral(ICONMAKER_PATH), {out.path()});
    // The wait is limited to 60 seconds; a timeout fails the test.
    QVERIFY(tool.waitForFinished(60000));
    QCOMPARE(tool.exitStatus(), QProcess::NormalExit);
    // The tool's error output becomes the failure message.
    QVERIFY2(tool.exitCode() == 0, tool.readAllStandardError().constData());

    for (const QString &file : GeneratedFiles) {
        const QByteArray committed = readFile(SourceDir + '/' + file);
        // An empty read is reported as a file missing from the source tree.
        QVERIFY2(!committed.isEmpty(), qPrintable(file + " is missing from the source tree"));
        QVERIFY2(readFile(out.filePath(file)) == committed, qPrintable(file + " differs when regenerated"));
    }
}

QTEST_GUILESS_MAIN(TestIcons)
#include "tst_icons.moc"
