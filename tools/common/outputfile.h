#pragma once

#include <QByteArray>
#include <QImage>
#include <QString>

// How the tools write what they make: each file whole or not at all. The
// bytes go to a temporary file beside path, which replaces path only once it
// is complete, so an interrupted run never leaves a torn picture or icon in
// the source tree. Missing directories are made. Throws std::runtime_error
// naming the path on failure.
void writeOutputFile(const QString &path, const QByteArray &bytes);

// image as a PNG file's bytes; throws std::runtime_error on failure.
QByteArray pngData(const QImage &image);
