#pragma once

#include <QByteArray>
#include <QList>
#include <QString>
#include <optional>

// The words for each frame picture, carried beside the pictures so that a
// screen reader can say what a frame shows: its caption as drawn and the
// state of the valve in a sentence or two. The frame generator writes the
// table, the viewer reads it.
//
// The file is UTF-8 text. Lines starting with '#' are comments; every other
// line holds one picture, in the order of FrameTables::pictureNoAt:
//     Image07<TAB>caption<TAB>state
namespace FrameTextFile {

inline constexpr char FileName[] = "frametexts.txt";

struct Entry {
    qint32 pictureNo = 0;
    QString caption;
    QString state;

    bool operator==(const Entry &) const = default;
};

// The file for all pictures; entries must follow FrameTables::pictureNoAt
// and hold no tab or line break.
QByteArray write(const QList<Entry> &entries);

// The entries of a complete table, one for every picture in order. A table
// that is not that gives nullopt, with why saying what is wrong (German, for
// the error box).
std::optional<QList<Entry>> read(const QByteArray &file, QString *why);

} // namespace FrameTextFile
