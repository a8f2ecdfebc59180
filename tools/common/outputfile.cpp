/*
 * Writes byte buffers through QSaveFile and encodes images to PNG bytes in memory, throwing on any
 * failure.
 */
#include "outputfile.h"

#include <QBuffer>
#include <QDir>
#include <QFileInfo>
#include <QSaveFile>
#include <stdexcept>

void writeOutputFile(const QString &path, const QByteArray &bytes)
{
    QSaveFile file(path);
    // A failed step, including a short write, throws before commit, so QSaveFile drops its
    // temporary file and path keeps its earlier contents.
    if (!QDir().mkpath(QFileInfo(path).absolutePath()) || !file.open(QIODevice::WriteOnly)
        || file.write(bytes) != bytes.size() || !file.commit())
        throw std::runtime_error("cannot write " + path.toStdString());
}

QByteArray pngData(const QImage &image)
{
    QByteArray bytes;
    QBuffer buffer(&bytes);
    if (!buffer.open(QIODevice::WriteOnly) || !image.save(&buffer, "PNG"))
        throw std::runtime_error("cannot encode a PNG image");
    return bytes;
}
