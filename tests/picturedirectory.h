#pragma once

// Start-up from pictures in a directory of the test's own, so that a test
// can damage one of them or their texts. Needs KALMORA_SOURCE_DIR.

#include "frametables.h"
#include "infowindow.h"
#include "mainwindow.h"
#include "picturename.h"
#include "startup.h"

#include <QFile>
#include <QString>
#include <memory>

inline QString committedPictures()
{
    return QStringLiteral(KALMORA_SOURCE_DIR "/mainwindow/pictures/");
}

// Copies the 74 committed pictures into dir, writable.
inline bool copyCommittedPictures(const QString &dir)
{
    for (int i = 0; i < FrameTables::PictureCount; ++i) {
        const QString name = FrameTables::pictureName(FrameTables::pictureNoAt(i)) + ".bmp";
        const QString copy = dir + '/' + name;
        if (!QFile::copy(committedPictures() + name, copy)
            || !QFile::setPermissions(copy, QFile::ReadOwner | QFile::WriteOwner))
            return false;
    }
    return true;
}

// Starts the program as main() does, its main window reading the pictures
// from dir; returns the exit status.
inline int startWithPicturesFrom(const QString &dir)
{
    return runKalmora({
        [&] { return std::make_unique<TForm1>(nullptr, dir); },
        [] { return std::make_unique<TFormInfoHilfe>(); },
    });
}
