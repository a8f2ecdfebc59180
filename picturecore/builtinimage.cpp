/*
 * Reads one image with the reader for its suffix's format, without probing its content.
 */
#include "builtinimage.h"

#include <QImageReader>

namespace BuiltInImage {

QImage read(const QString &path)
{
    QImageReader reader(path, path.section(QLatin1Char('.'), -1).toLatin1());
    reader.setAutoDetectImageFormat(false);
    return reader.read();
}

} // namespace BuiltInImage
