// The pure picture logic: the row descrambler, the bitmap file layout and
// the frame tables.

#include "bitmapfile.h"
#include "bmplayout.h"
#include "descrambler.h"
#include "frametables.h"
#include "picturepack.h"

#include <QTest>
#include <QRandomGenerator>
#include <QtEndian>

using namespace Descrambler;

Q_DECLARE_METATYPE(BmpLayout::Fault)

namespace {

// Builds a reproducible 8-bit indexed picture: the same seed always gives the same bytes. The
// palette maps entry i to red i, green 255 - i and blue 7i mod 256, so entry 3 is (3, 252, 21).
// Every byte of each scan line is random, the padding past the width included.
QImage randomPicture(int width, int height, quint32 seed)
{
    QImage image(width, height, QImage::Format_Indexed8);
    QList<QRgb> colors;
    for (int i = 0; i < 256; ++i)
        colors << qRgb(i, 255 - i, (i * 7) % 256);
    image.setColorTable(colors);
    QRandomGenerator random(seed);
    for (int y = 0; y < height; ++y) {
        uchar *line = image.scanLine(y);
        for (int x = 0; x < image.bytesPerLine(); ++x)
            line[x] = uchar(random.bounded(256));
    }
    return image;
}

// Which bytes of a row of the given width can the exchange touch for key k?
QList<bool> movedBytes(int width, int k)
{
    // The model takes its block width from blockWidth, while exchangesSegmentsPerRow derives it as
    // width / 40. Segment A starts at SwapStartA[k] blocks and segment B at SwapStartB[k] + 20
    // blocks. The loop bound is inclusive, so each segment covers SwapLength[k] * w + 1 bytes.
    const int w = blockWidth(width);
    QList<bool> moved(width, false);
    const int a = SwapStartA[k] * w;
    const int b = (SwapStartB[k] + 20) * w;
    for (int t = 0; t <= SwapLength[k] * w; ++t)
        moved[a + t] = moved[b + t] = true;
    return moved;
}

} // namespace

class TestPictureCore : public QObject
{
    Q_OBJECT

private slots:
    void keyTablesScramble();
    void exchangesSegmentsPerRow_data();
    void exchangesSegmentsPerRow();
    void isItsOwnInverse();
    void keepsSizePaletteAndRowPadding();
    void emptyAndInvalidPictures();
    void bmpRoundTripAndHeader_data();
    void bmpRoundTripAndHeader();
    void bmpRejectsOtherLayouts_data();
    void bmpRejectsOtherLayouts();
    void bmpRejectsTruncatedFiles();
    void bmpSmallPictureBytes();
    void packSplitsFilesIntoHeadAndTopDownRows();
    void bitmapRowsAtLowDepths();
    void descramblesSmallPictureByHand();
    void frameTables();
};

void TestPictureCore::keyTablesScramble()
{
    // Each key table must hold only values from 0 to 9. adjacent_find with not_equal_to succeeds
    // only if some neighbouring pair differs, so a table with one repeated value fails.
    for (const auto *table : {&SwapStartA, &SwapStartB, &SwapLength}) {
        QVERIFY(std::all_of(table->begin(), table->end(), [](qint32 v) { return v >= 0 && v <= 9; }));
        QVERIFY(std::adjacent_find(table->begin(), table->end(), std::not_equal_to<>()) != table->end());
    }
}

void TestPictureCore::exchangesSegmentsPerRow_data()
{
    QTest::addColumn<int>("width");
    QTest::addColumn<int>("pictureNo");
    QTest::addColumn<int>("height");

    // Widths below 40 give a block width of 0, so no byte moves. Widths 40 to 79 give a block
    // width of 1.
    QTest::newRow("narrow: nothing moves") << 39 << 7 << 12;
    QTest::newRow("width 40: block 1") << 40 << 3 << 23;
    QTest::newRow("width 79: block 1") << 79 << 0 << 10;
    QTest::newRow("film I picture 36") << 510 << 36 << 430;
    QTest::newRow("film II picture 51") << 510 << 51 << 428;
    QTest::newRow("film II picture 80") << 510 << 80 << 428;
}

// Checks every byte of every row against an independent model of the
// exchange: row y uses key (p + y) mod 10, segments A and B swap, all else
// stays.
void TestPictureCore::exchangesSegmentsPerRow()
{
    QFETCH(int, width);
    QFETCH(int, pictureNo);
    QFETCH(int, height);

    // The seed mixes width and picture number, so each data row gets its own random bytes that
    // stay the same from run to run.
    const QImage plain = randomPicture(width, height, quint32(width * 1000 + pictureNo));
    const QImage scrambled = descramblePicture(plain, pictureNo);
    const int w = width / 40;
    // The in-place variant must give exactly the same result as the copying one.
    QImage inPlace = plain.copy();
    descrambleInPlace(inPlace, pictureNo);
    QCOMPARE(inPlace, scrambled);

    for (int y = 0; y < height; ++y) {
        // Keys cycle with the row. For picture 36 the row 4 key is (36 + 4) mod 10 = 0.
        const int k = (pictureNo + y) % 10;
        const uchar *in = plain.constScanLine(y);
        const uchar *out = scrambled.constScanLine(y);
        const int a = SwapStartA[k] * w;
        const int b = (SwapStartB[k] + 20) * w;
        const int n = SwapLength[k] * w + 1;
        for (int x = 0; x < width; ++x) {
            uchar expected = in[x];
            if (w > 0 && x >= a && x < a + n)
                expected = in[b + (x - a)];
            else if (w > 0 && x >= b && x < b + n)
                expected = in[a + (x - b)];
            if (out[x] != expected)
                QFAIL(qPrintable(QStringLiteral("row %1 byte %2").arg(y).arg(x)));
        }
    }
    // With a block width of 0 the picture must come back unchanged. Otherwise at least one byte
    // must have moved.
    if (w == 0)
        QCOMPARE(scrambled, plain);
    else
        QVERIFY(scrambled != plain);
}

void TestPictureCore::isItsOwnInverse()
{
    // Applying the exchange twice with the same picture number must give back the original. The
    // heights come from the frame tables, so both films are covered.
    for (int p : {1, 36, 51, 88}) {
        const QImage plain = randomPicture(510, FrameTables::pictureHeight(p), quint32(p));
        QCOMPARE(descramblePicture(descramblePicture(plain, p), p), plain);
    }
}

// Expected bytes worked out by hand, so that a mistake the model above
// shares with the code still shows.
// Picture 4, 40 pixels wide (block width 1), each byte holding its column.
// Row 0 uses key 4: byte 5 and byte 20 change places. Row 1 uses key 5:
// bytes 0-5 and 27-32 change places.
void TestPictureCore::descramblesSmallPictureByHand()
{
    QImage picture(40, 2, QImage::Format_Indexed8);
    for (int y = 0; y < 2; ++y)
        for (int x = 0; x < 40; ++x)
            picture.scanLine(y)[x] = uchar(x);
    // The expected rows in hex: row 0 has 0x14 (20) at byte 5 and 0x05 at byte 20. In row 1, bytes
    // 0 to 5 hold 27 to 32 and bytes 27 to 32 hold 0 to 5.
    descrambleInPlace(picture, 4);

    const auto row = [&](int y) {
        return QByteArray(reinterpret_cast<const char *>(picture.constScanLine(y)), 40).toHex();
    };
    QCOMPARE(row(0), QByteArray("0001020304140607" "08090a0b0c0d0e0f" "1011121305151617"
                                "18191a1b1c1d1e1f" "2021222324252627"));
    QCOMPARE(row(1), QByteArray("1b1c1d1e1f200607" "08090a0b0c0d0e0f" "1011121314151617"
                                "18191a0001020304" "0521222324252627"));

    // Picture 8, 80 pixels wide (block width 2), each byte holding its
    // column; rows 0 to 2 use keys 8, 9 and then 0 again.
    //   key 8: A = 6 * 2 = 12, B = (1 + 20) * 2 = 42, 6 * 2 + 1 = 13 bytes
    //   key 9: A = 4 * 2 = 8,  B = (5 + 20) * 2 = 50, 3 * 2 + 1 = 7 bytes
    //   key 0: A = 3 * 2 = 6,  B = (6 + 20) * 2 = 52, 4 * 2 + 1 = 9 bytes
    QImage wide(80, 3, QImage::Format_Indexed8);
    for (int y = 0; y < 3; ++y)
        for (int x = 0; x < 80; ++x)
            wide.scanLine(y)[x] = uchar(x);
    descrambleInPlace(wide, 8);

    const auto columns = [](int from, int to) {
        QByteArray bytes;
        for (int x = from; x <= to; ++x)
            bytes += char(x);
        return bytes;
    };
    const auto wideRow = [&](int y) {
        return QByteArray(reinterpret_cast<const char *>(wide.constScanLine(y)), 80);
    };
    // Key 8 moves 13 bytes: positions 12 to 24 receive columns 42 to 54 and positions 42 to 54
    // receive 12 to 24. Positions 25 to 41 keep their own columns.
    QCOMPARE(wideRow(0), columns(0, 11) + columns(42, 54) + columns(25, 41) + columns(12, 24) + columns(55, 79));
    QCOMPARE(wideRow(1), columns(0, 7) + columns(50, 56) + columns(15, 49) + columns(8, 14) + columns(57, 79));
    QCOMPARE(wideRow(2), columns(0, 5) + columns(52, 60) + columns(15, 51) + columns(6, 14) + columns(61, 79));
}

void TestPictureCore::keepsSizePaletteAndRowPadding()
{
    const QImage plain = randomPicture(510, 430, 5);
    const QImage scrambled = descramblePicture(plain, 5);
    QCOMPARE(scrambled.size(), plain.size());
    QCOMPARE(scrambled.colorTable(), plain.colorTable());
    QCOMPARE(scrambled.format(), QImage::Format_Indexed8);
    // Bytes 457 to 509 lie beyond every segment of a 510-pixel row.
    for (int y = 0; y < 430; ++y) {
        // Table values are at most 9, so the furthest byte reachable is (9 + 20) * 12 + 9 * 12 =
        // 456. Bytes from 457 on must never change.
        QVERIFY(std::equal(plain.constScanLine(y) + 457, plain.constScanLine(y) + 510,
                           scrambled.constScanLine(y) + 457));
        for (int k = 0; k < 10; ++k)
            QVERIFY(!movedBytes(510, k).mid(457).contains(true));
    }
    // A zero length still exchanges exactly one byte each way.
    const int k0 = int(std::find(SwapLength.begin(), SwapLength.end(), 0) - SwapLength.begin());
    QVERIFY(k0 < 10);
    const QList<bool> moved = movedBytes(40, k0);
    QCOMPARE(moved.count(true), 2);
}

void TestPictureCore::emptyAndInvalidPictures()
{
    // An image with zero rows gives a null result rather than an exception.
    QImage empty(510, 0, QImage::Format_Indexed8);
    QVERIFY(descramblePicture(empty, 3).isNull());

    // A non-indexed format and a negative picture number both throw invalid_argument.
    QVERIFY_THROWS_EXCEPTION(std::invalid_argument,
                             descramblePicture(QImage(510, 10, QImage::Format_RGB32), 3));
    QVERIFY_THROWS_EXCEPTION(std::invalid_argument, descramblePicture(randomPicture(510, 10, 1), -1));

    QImage rgb(510, 10, QImage::Format_RGB32);
    QVERIFY_THROWS_EXCEPTION(std::invalid_argument, descrambleInPlace(rgb, 3));
    QImage negative = randomPicture(510, 10, 1);
    const QImage before = negative.copy();
    // A rejected in-place call must leave the image untouched.
    QVERIFY_THROWS_EXCEPTION(std::invalid_argument, descrambleInPlace(negative, -1));
    QCOMPARE(negative, before);
}

void TestPictureCore::bmpRoundTripAndHeader_data()
{
    QTest::addColumn<int>("height");
    QTest::addColumn<int>("fileSize");
    // The sizes follow from 1078 bytes of headers and palette plus 512-byte rows: 1078 + 512 * 430
    // = 221238 and 1078 + 512 * 428 = 220214.
    QTest::newRow("film I") << 430 << 221238;
    QTest::newRow("film II") << 428 << 220214;
}

void TestPictureCore::bmpRoundTripAndHeader()
{
    QFETCH(int, height);
    QFETCH(int, fileSize);

    const QImage image = randomPicture(510, height, 9);
    const QByteArray file = BmpLayout::encode(image);
    QCOMPARE(file.size(), fileSize);

    auto u16 = [&](int at) { return qFromLittleEndian<quint16>(file.constData() + at); };
    auto u32 = [&](int at) { return qFromLittleEndian<quint32>(file.constData() + at); };
    QCOMPARE(file.left(2), QByteArray("BM"));
    QCOMPARE(u32(2), quint32(fileSize));
    QCOMPARE(u32(6), 0u);
    // 1078 is the 14-byte file header, the 40-byte info header and 256 four-byte palette entries.
    QCOMPARE(u32(10), 1078u);
    QCOMPARE(u32(14), 40u);
    QCOMPARE(u32(18), 510u);
    QCOMPARE(u32(22), quint32(height));
    QCOMPARE(u16(26), quint16(1));
    QCOMPARE(u16(28), quint16(8));
    QCOMPARE(u32(30), 0u);
    // The pixel data size is the 512-byte stride times the height, with 510 pixels rounded up to a
    // multiple of 4.
    QCOMPARE(u32(34), quint32(512 * height));
    QCOMPARE(u32(38), 0u);
    QCOMPARE(u32(42), 0u);
    QCOMPARE(u32(46), 256u);
    QCOMPARE(u32(50), 0u);
    // Blue, green, red, zero.
    QCOMPARE(file.mid(54 + 4 * 3, 4), QByteArray::fromHex("15fc0300"));
    // Rows bottom-up, padded with zeros.
    QCOMPARE(file.mid(1078, 510), QByteArray(reinterpret_cast<const char *>(image.constScanLine(height - 1)), 510));
    for (int row = 0; row < height; ++row)
        QCOMPARE(file.mid(1078 + 512 * row + 510, 2), QByteArray(2, '\0'));

    // The fault starts at a non-None value, so the check below shows that a successful decode
    // resets it.
    BmpLayout::Fault fault = BmpLayout::Fault::TooShort;
    QCOMPARE(BmpLayout::decode(file, &fault), image);
    QCOMPARE(fault, BmpLayout::Fault::None);
}

void TestPictureCore::bmpRejectsOtherLayouts_data()
{
    QTest::addColumn<int>("offset");
    QTest::addColumn<QByteArray>("bytes");
    // A QFETCH of this column needs the Q_DECLARE_METATYPE above.
    QTest::addColumn<BmpLayout::Fault>("fault");

    using BmpLayout::Fault;
    // Each row overwrites the bytes at one header offset of a valid 64 x 4 file. A height of -2
    // (feffffff) and a width of 65536 count as a bad size.
    QTest::newRow("signature") << 0 << QByteArray("XM") << Fault::NotBmp;
    QTest::newRow("info header") << 14 << QByteArray::fromHex("0c000000") << Fault::UnknownHeader;
    QTest::newRow("24 bits") << 28 << QByteArray::fromHex("1800") << Fault::BitsPerPixel;
    QTest::newRow("compressed") << 30 << QByteArray::fromHex("01000000") << Fault::Compressed;
    QTest::newRow("16 colours") << 46 << QByteArray::fromHex("10000000") << Fault::ColourCount;
    QTest::newRow("pixel offset") << 10 << QByteArray::fromHex("00010000") << Fault::PixelOffset;
    QTest::newRow("negative height") << 22 << QByteArray::fromHex("feffffff") << Fault::BadSize;
    QTest::newRow("width 65536") << 18 << QByteArray::fromHex("00000100") << Fault::BadSize;
    // Row stride times height overflows 32 bits for these; the file is far
    // too short for them.
    QTest::newRow("46341 x 46341") << 18 << QByteArray::fromHex("05b5000005b50000") << Fault::TooShort;
    QTest::newRow("65535 x 65535") << 18 << QByteArray::fromHex("ffff0000ffff0000") << Fault::TooShort;
}

void TestPictureCore::bmpRejectsOtherLayouts()
{
    QFETCH(int, offset);
    QFETCH(QByteArray, bytes);
    QFETCH(BmpLayout::Fault, fault);

    QByteArray file = BmpLayout::encode(randomPicture(64, 4, 2));
    file.replace(offset, bytes.size(), bytes);
    BmpLayout::Fault found = BmpLayout::Fault::None;
    // Both readSize and decode must reject the file and report the same fault.
    QVERIFY(!BmpLayout::readSize(file, &found).isValid());
    QCOMPARE(found, fault);
    found = BmpLayout::Fault::None;
    QVERIFY(BmpLayout::decode(file, &found).isNull());
    QCOMPARE(found, fault);
}

void TestPictureCore::bmpRejectsTruncatedFiles()
{
    const QByteArray good = BmpLayout::encode(randomPicture(64, 4, 2));
    // The lengths cut off in turn: all bytes, the whole 54-byte header, and then everything but
    // the 1078 bytes of headers and palette. The last case is just one byte short of the pixels.
    for (qsizetype size : {qsizetype(0), qsizetype(53), qsizetype(1078), good.size() - 1}) {
        BmpLayout::Fault fault = BmpLayout::Fault::None;
        QVERIFY(BmpLayout::decode(good.left(size), &fault).isNull());
        QCOMPARE(fault, BmpLayout::Fault::TooShort);
    }
}

// A 3 x 2 picture worked out by hand, byte for byte.
void TestPictureCore::bmpSmallPictureBytes()
{
    QImage image(3, 2, QImage::Format_Indexed8);
    QList<QRgb> colors(256, qRgb(0, 0, 0));
    colors[1] = qRgb(0x10, 0x20, 0x30);
    colors[255] = qRgb(0xff, 0x80, 0x01);
    image.setColorTable(colors);
    const uchar top[] = {1, 2, 3};
    const uchar bottom[] = {4, 5, 255};
    std::copy(top, top + 3, image.scanLine(0));
    std::copy(bottom, bottom + 3, image.scanLine(1));

    const QByteArray file = BmpLayout::encode(image);
    // A 3-pixel row pads to 4 bytes, so 1078 + 2 * 4 = 1086, which is 0x043e in the header.
    QCOMPARE(file.size(), 1086);
    QCOMPARE(file.left(14).toHex(), QByteArray("424d3e0400000000000036040000"));
    QCOMPARE(file.mid(14, 40).toHex(),
             QByteArray("28000000" "03000000" "02000000" "0100" "0800" "00000000" "08000000"
                        "00000000" "00000000" "00010000" "00000000"));
    // Palette entries are stored blue, green, red, zero: qRgb(0x10, 0x20, 0x30) becomes 30 20 10
    // 00.
    QCOMPARE(file.mid(54, 8).toHex(), QByteArray("00000000" "30201000"));
    QCOMPARE(file.mid(54 + 4 * 255, 4).toHex(), QByteArray("0180ff00"));
    // The bottom row (4, 5, 255) comes first, each row padded to 4 bytes.
    QCOMPARE(file.mid(1078).toHex(), QByteArray("0405ff00" "01020300"));
    QCOMPARE(BmpLayout::decode(file), image);
}

// The pack keeps a file's head and its rows top row first; only a file that
// is exactly a picture of the asked size can be packed.
void TestPictureCore::packSplitsFilesIntoHeadAndTopDownRows()
{
    QImage image(3, 2, QImage::Format_Indexed8);
    image.setColorTable(QList<QRgb>(256, qRgb(1, 2, 3)));
    const uchar top[] = {1, 2, 3};
    const uchar bottom[] = {4, 5, 6};
    std::copy(top, top + 3, image.scanLine(0));
    std::copy(bottom, bottom + 3, image.scanLine(1));
    const QByteArray file = BmpLayout::encode(image);

    // Splitting keeps the 1078-byte head and gives the rows top row first, still padded to the
    // 4-byte stride.
    const auto parts = PicturePack::split(file, 3, 2);
    QVERIFY(parts);
    QCOMPARE(parts->head, file.left(1078));
    QCOMPARE(parts->rows.toHex(), QByteArray("01020300" "04050600"));

    // A wrong height, one extra byte or one missing byte all make split return nothing.
    QVERIFY(!PicturePack::split(file, 3, 3));
    QVERIFY(!PicturePack::split(file + '\0', 3, 2));
    QVERIFY(!PicturePack::split(file.chopped(1), 3, 2));
}

// The same writer at 4 and 1 bits per pixel, as the glyph and the icon
// masks use it: leftmost pixel in the high bits, rows bottom-up and padded.
void TestPictureCore::bitmapRowsAtLowDepths()
{
    QImage nibbles(5, 2, QImage::Format_Indexed8);
    const uchar top[] = {1, 2, 3, 4, 5};
    const uchar bottom[] = {15, 0, 9, 10, 11};
    std::copy(top, top + 5, nibbles.scanLine(0));
    std::copy(bottom, bottom + 5, nibbles.scanLine(1));
    // At 4 bits two pixels share a byte, and the bottom row comes first: 15 and 0 give f0, 9 and
    // 10 give 9a, 11 alone gives b0, and a zero pads the row to 4 bytes.
    QCOMPARE(BitmapFile::pixelRows(nibbles, 4).toHex(), QByteArray("f09ab000" "12345000"));

    QImage bits(10, 1, QImage::Format_Indexed8);
    const uchar mask[] = {1, 0, 1, 1, 0, 0, 0, 0, 1, 1};
    std::copy(mask, mask + 10, bits.scanLine(0));
    // The mask bits 1011 0000 give b0 and 11 gives c0, padded to 4 bytes.
    QCOMPARE(BitmapFile::pixelRows(bits, 1).toHex(), QByteArray("b0c00000"));

    QCOMPARE(BitmapFile::rowStride(510, 8), 512);
    QCOMPARE(BitmapFile::rowStride(32, 4), 16);
    // 33 bits need 5 bytes, which round up to a stride of 8.
    QCOMPARE(BitmapFile::rowStride(33, 1), 8);
    // 65535 bytes round up to 65536. The product with the height has to come out as the 64-bit
    // value 4294901760.
    QCOMPARE(BitmapFile::rowStride(65535, 8) * 65535, qint64(4294901760));

    QVERIFY_THROWS_EXCEPTION(std::invalid_argument, BitmapFile::pixelRows(nibbles, 1));
    QVERIFY_THROWS_EXCEPTION(std::invalid_argument, BitmapFile::pixelRows(QImage(4, 4, QImage::Format_RGB32), 8));
}

void TestPictureCore::frameTables()
{
    using FrameTables::Film1, FrameTables::Film2;
    QCOMPARE(Film1.pictureNo(1), 1);
    QCOMPARE(Film1.pictureNo(36), 36);
    // Film II frames start at picture 51, so frame 37 is picture 87 and frame 38 is picture 88.
    QCOMPARE(Film2.pictureNo(1), 51);
    QCOMPARE(Film2.pictureNo(37), 87);
    QCOMPARE(Film2.pictureNo(38), 88);
    // Frame numbers at or below zero, past either film or at the qint32 limits give 0.
    for (qint32 n : {0, -1, 39, std::numeric_limits<qint32>::min(), std::numeric_limits<qint32>::max()}) {
        QCOMPARE(Film1.pictureNo(n), 0);
        QCOMPARE(Film2.pictureNo(n), 0);
    }
    // Frame 37 is past film I.
    QCOMPARE(Film1.pictureNo(37), 0);
    for (qint32 p : {0, 37, 50, 89})
        QVERIFY(!Film1.holds(p) && !Film2.holds(p));
    QCOMPARE(FrameTables::pictureNoAt(0), 1);
    QCOMPARE(FrameTables::pictureNoAt(35), 36);
    QCOMPARE(FrameTables::pictureNoAt(36), 51);
    QCOMPARE(FrameTables::pictureNoAt(73), 88);
}

QTEST_APPLESS_MAIN(TestPictureCore)
#include "tst_picturecore.moc"
