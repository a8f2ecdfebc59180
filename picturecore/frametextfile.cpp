/*
 * Writes and reads the tab-separated frame text table. write puts Header first, then one UTF-8
 * line per picture, and throws on entries that are out of FrameTables::pictureNoAt order or have
 * an empty or multi-line field. read decodes UTF-8, skips lines that begin with '#', and accepts
 * only exactly PictureCount lines in that same order. It returns the first problem through why.
 */
#include "frametextfile.h"

#include "frametables.h"
#include "picturename.h"

#include <QStringDecoder>
#include <stdexcept>

namespace {

const QByteArray Header = "# Kalmora frame texts: picture, caption, state; separated by tabs, one picture a line\n";

// Rejecting '\r' as well means a file with CRLF line ends fails, because the carriage return stays
// at the end of each last field.
bool plainLine(const QString &text)
{
    return !text.isEmpty() && !text.contains(QLatin1Char('\t')) && !text.contains(QLatin1Char('\n'))
           && !text.contains(QLatin1Char('\r'));
}

} // namespace

QByteArray FrameTextFile::write(const QList<Entry> &entries)
{
    if (entries.size() != FrameTables::PictureCount)
        throw std::invalid_argument("a frame text table holds every picture");
    QByteArray file = Header;
    for (int i = 0; i < entries.size(); ++i) {
        const Entry &e = entries[i];
        if (e.pictureNo != FrameTables::pictureNoAt(i) || !plainLine(e.caption) || !plainLine(e.state))
            throw std::invalid_argument("frame text of picture " + std::to_string(e.pictureNo)
                                        + " out of order, empty or not one line");
        file += (FrameTables::pictureName(e.pictureNo) + QLatin1Char('\t') + e.caption + QLatin1Char('\t') + e.state
                 + QLatin1Char('\n'))
                    .toUtf8();
    }
    return file;
}

std::optional<QList<FrameTextFile::Entry>> FrameTextFile::read(const QByteArray &file, QString *why)
{
    // The std::nullopt it returns converts to the function's optional return type.
    const auto fail = [why](const QString &reason) {
        if (why)
            *why = reason;
        return std::nullopt;
    };

    QStringDecoder decode(QStringDecoder::Utf8);
    const QString text = decode(file);
    if (decode.hasError())
        return fail(QStringLiteral("kein gültiges UTF-8"));
    if (text.isEmpty())
        return fail(QStringLiteral("leer"));
    // chopped(1) below drops this final newline, so "a\nb\n" splits into ["a", "b"] with no empty
    // last line.
    if (!text.endsWith(QLatin1Char('\n')))
        return fail(QStringLiteral("letzte Zeile unvollständig"));

    QList<Entry> entries;
    entries.reserve(FrameTables::PictureCount);
    const QStringList lines = text.chopped(1).split(QLatin1Char('\n'));
    for (qsizetype l = 0; l < lines.size(); ++l) {
        const QString &line = lines[l];
        if (line.startsWith(QLatin1Char('#')))
            continue;
        // Counts from 1 and includes comment lines, so the number matches the line in an editor.
        const QString where = QStringLiteral("Zeile %1: ").arg(l + 1);
        // Checked before parsing, so one line too many fails rather than growing the list.
        if (entries.size() == FrameTables::PictureCount)
            return fail(where + QStringLiteral("mehr Zeilen als Bilder"));
        // The picture number follows from how many entries came before, e.g. the 37th entry (index
        // 36) expects 51, film II's first picture.
        const qint32 expected = FrameTables::pictureNoAt(int(entries.size()));
        const QStringList fields = line.split(QLatin1Char('\t'));
        // An empty line is not a comment and splits into one field, so it fails here.
        if (fields.size() != 3)
            return fail(where + QStringLiteral("nicht drei Felder"));
        if (fields[0] != FrameTables::pictureName(expected))
            return fail(where + QStringLiteral("%1 statt %2").arg(fields[0], FrameTables::pictureName(expected)));
        if (!plainLine(fields[1]) || !plainLine(fields[2]))
            return fail(where + QStringLiteral("leerer oder ungültiger Text"));
        entries.append({expected, fields[1], fields[2]});
    }
    // Catches a table cut short, including one with only comments.
    if (entries.size() != FrameTables::PictureCount)
        return fail(QStringLiteral("%1 statt %2 Bilder").arg(entries.size()).arg(FrameTables::PictureCount));
    return entries;
}
