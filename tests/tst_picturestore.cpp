// The built-in pictures as the program loads and restores them, and what a
// damaged picture does to the start of the program.

#include "bmplayout.h"
#include "descrambler.h"
#include "infowindow.h"
#include "mainwindow.h"
#include "picturedirectory.h"
#include "picturename.h"
#include "picturepack.h"
#include "picturestore.h"
#include "startup.h"
#include "testsupport.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>

class TestPictureStore : public QObject
{
    Q_OBJECT

private slots:
    void loadsEveryPicture();
    void builtInPicturesAreTheCommittedFiles();
    void damagedPackStopsLoading_data();
    void damagedPackStopsLoading();
    void windowHoldsRestoredPictures();
    void damagedPictureStopsStartup_data();
    void damagedPictureStopsStartup();
    void unknownPictureNumbers();
};

void TestPictureStore::loadsEveryPicture()
{
    PictureStore store;
    store.load();
    QList<QRgb> film1Colors, film2Colors;
    for (int i = 0; i < FrameTables::PictureCount; ++i) {
        const qint32 p = FrameTables::pictureNoAt(i);
        const QImage &picture = store.picture(p);
        QCOMPARE(picture.format(), QImage::Format_Indexed8);
        QCOMPARE(picture.colorCount(), 256);
        QCOMPARE(picture.size(), QSize(510, FrameTables::Film1.holds(p) ? 430 : 428));
        QList<QRgb> &filmColors = FrameTables::Film1.holds(p) ? film1Colors : film2Colors;
        if (filmColors.isEmpty())
            filmColors = picture.colorTable();
        QCOMPARE(picture.colorTable(), filmColors);
    }
    // Picture names pad the number to two digits.
    QCOMPARE(FrameTables::pictureName(7), QStringLiteral("Image07"));
    QCOMPARE(FrameTables::pictureName(88), QStringLiteral("Image88"));
}

// The program carries the committed files packed: unpacked, they give the
// same pictures as the files themselves.
void TestPictureStore::builtInPicturesAreTheCommittedFiles()
{
    PictureStore builtIn, files;
    builtIn.load();
    // Loads the loose files from the source tree so they can be compared picture by picture with
    // the built-in pack.
    files.load(QStringLiteral(KALMORA_SOURCE_DIR "/mainwindow/pictures"));
    for (int i = 0; i < FrameTables::PictureCount; ++i) {
        const qint32 p = FrameTables::pictureNoAt(i);
        QCOMPARE(builtIn.picture(p), files.picture(p));
    }
}

void TestPictureStore::damagedPackStopsLoading_data()
{
    QTest::addColumn<QString>("damage");
    QTest::addColumn<QString>("expected");

    QTest::newRow("last block cut short") << "cut" << "Bild Image88 ist beschädigt: Paket zu kurz";
    QTest::newRow("first block garbled") << "garbled" << "Bild Image01 ist beschädigt: nicht zu entpacken";
    // Entry 40 is the fifth picture of film II.
    QTest::newRow("index ends early") << "index" << "Bild Image55 fehlt";
    // The head says more rows than the file the index gives has room for.
    QTest::newRow("file size too small") << "size" << "Bild Image07 ist beschädigt: Datei zu kurz (200000 Bytes)";
    // A block that unpacks to less than its picture.
    QTest::newRow("block too short") << "short block" << "Bild Image07 ist beschädigt: nicht zu entpacken";
    QTest::newRow("not a pack") << "garbage" << "fehlt oder ist unlesbar";
}

void TestPictureStore::damagedPackStopsLoading()
{
    QFETCH(QString, damage);
    QFETCH(QString, expected);

    QFile builtIn(":/pictures/pictures.pack");
    QVERIFY(builtIn.open(QIODevice::ReadOnly));
    QByteArray pack = builtIn.readAll();
    // The built-in pack is split into its index entries, one PixelOffset-sized head per entry and
    // the packed row blocks. Each case then rebuilds a pack with one kind of damage.
    const auto contents = PicturePack::read(pack.constData(), pack.size());
    QVERIFY(contents);
    std::vector<PicturePack::Entry> entries = contents->entries;
    const QByteArray heads(contents->heads, qsizetype(entries.size()) * BmpLayout::PixelOffset);
    QByteArray blocks(contents->blocks, contents->blocksSize);
    if (damage == "cut") {
        // Dropping the last 100 bytes of the blocks cuts into the final block, which belongs to
        // picture 88.
        pack = PicturePack::assemble(entries, heads, blocks.chopped(100));
    } else if (damage == "garbled") {
        blocks.replace(0, 40, QByteArray(40, char(0xff)));
        pack = PicturePack::assemble(entries, heads, blocks);
    } else if (damage == "index") {
        // Keeping 40 entries drops index 40 and after. Index 40 is film II's fifth picture, 51 + 4
        // = 55.
        entries.resize(40);
        pack = PicturePack::assemble(entries, heads.left(40 * BmpLayout::PixelOffset), blocks);
    } else if (damage == "size") {
        entries[6].fileSize = 200000;
        pack = PicturePack::assemble(entries, heads, blocks);
    } else if (damage == "short block") {
        // Picture 7's block swapped for picture 60's, which has two rows fewer.
        qsizetype at7 = 0, at60 = 0;
        // at7 sums the blocks of the six entries before picture 7, and at60 sums the blocks of
        // every picture numbered below 60. Both give start offsets within the blocks.
        for (size_t i = 0; i < entries.size(); ++i) {
            if (i < 6)
                at7 += entries[i].blockSize;
            if (entries[i].pictureNo < 60)
                at60 += entries[i].blockSize;
        }
        // Index Film1.frameCount + 9 is film II's tenth entry, picture 60.
        const quint32 size60 = entries[FrameTables::Film1.frameCount + 9].blockSize;
        blocks.replace(at7, entries[6].blockSize, blocks.mid(at60, size60));
        entries[6].blockSize = size60;
        pack = PicturePack::assemble(entries, heads, blocks);
    } else {
        // Overwriting every byte leaves no readable pack at all.
        pack.fill('x');
    }
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    QFile file(dir.filePath("damaged.pack"));
    QVERIFY(file.open(QIODevice::WriteOnly));
    QCOMPARE(file.write(pack), pack.size());
    file.close();

    try {
        // Loading must throw a runtime_error whose message contains the expected text. A load that
        // returns counts as a failure.
        PictureStore().load(file.fileName());
        QFAIL("a damaged pack was loaded");
    } catch (const std::runtime_error &e) {
        QVERIFY2(QString::fromUtf8(e.what()).contains(expected), e.what());
    }
}

// The constructor restores every picture once: what the window holds is the
// stored picture descrambled, and differs from it.
void TestPictureStore::windowHoldsRestoredPictures()
{
    PictureStore stored;
    stored.load();
    // Constructing the window restores every picture, so no explicit call is needed here.
    TForm1 form;
    for (int i = 0; i < FrameTables::PictureCount; ++i) {
        const qint32 p = FrameTables::pictureNoAt(i);
        const QImage &restored = form.Pictures().picture(p);
        QVERIFY(restored != stored.picture(p));
        QCOMPARE(restored, Descrambler::descramblePicture(stored.picture(p), p));
    }
}

void TestPictureStore::damagedPictureStopsStartup_data()
{
    QTest::addColumn<QString>("damage");
    QTest::addColumn<QString>("reason");

    QTest::newRow("missing") << "missing" << "fehlt";
    QTest::newRow("truncated") << "truncated" << "zu kurz";
    QTest::newRow("film II size") << "wrong size" << "510 x 428 statt 510 x 430";
    QTest::newRow("not a bitmap") << "garbage" << "keine BMP-Datei";
}

void TestPictureStore::damagedPictureStopsStartup()
{
    QFETCH(QString, damage);
    QFETCH(QString, reason);

    const PictureDirectory dir;
    QVERIFY(dir.isValid());
    // Picture 7 belongs to film I; a film II picture has two rows fewer.
    QFile file(dir.filePath("Image07.bmp"));
    // The file is read before any change, and the cases below work on those bytes.
    QVERIFY(file.open(QIODevice::ReadWrite));
    QByteArray bytes = file.readAll();
    if (damage == "missing") {
        QVERIFY(file.remove());
    } else {
        if (damage == "truncated") {
            bytes.chop(1000);
        } else if (damage == "wrong size") {
            // Picture 60 belongs to film II, so its 510 x 428 size conflicts with the 510 x 430
            // expected for picture 7.
            QFile other(committedPictures() + "Image60.bmp");
            QVERIFY(other.open(QIODevice::ReadOnly));
            bytes = other.readAll();
        } else {
            bytes.fill('x');
        }
        // Truncating before writing makes the new bytes replace the whole old contents.
        QVERIFY(file.resize(0));
        QCOMPARE(file.write(bytes), bytes.size());
        file.close();
    }

    // Starting the program from this directory must fail with a message naming Image07 and the
    // reason.
    dir.checkStartFails("Bild Image07 ", reason);
}

void TestPictureStore::unknownPictureNumbers()
{
    PictureStore store;
    store.load();
    // Numbers outside both films, zero and negatives included, make picture throw out_of_range.
    for (qint32 p : {0, 37, 50, 89, -1})
        QVERIFY_THROWS_EXCEPTION(std::out_of_range, store.picture(p));
}

KALMORA_TEST_MAIN(TestPictureStore)
#include "tst_picturestore.moc"
