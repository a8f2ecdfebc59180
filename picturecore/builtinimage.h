#pragma once

#include <QImage>
#include <QString>

namespace BuiltInImage {

// Reads one of the program's own PNG or BMP images (the format from the
// file's suffix) with Qt's reader for that format alone. Left to guess, Qt
// loads every image-format plugin to ask it about the file, which cost each
// start about half a millisecond. A null image when the file cannot be read.
QImage read(const QString &path);

} // namespace BuiltInImage
