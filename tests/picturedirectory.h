#pragma once

// Start-up from pictures in a directory of the test's own, so that a test
// can damage one of them or their texts. Needs KALMORA_SOURCE_DIR.

#include "frametables.h"
#include "infowindow.h"
#include "mainwindow.h"
#include "picturename.h"
#include "startup.h"
#include "testsupport.h"

#include <QFile>
#include <QString>
#include <QTemporaryDir>
#include <QTest>
#include <memory>

inline QString committedPictures()
{
    return QStringLiteral(KALMORA_SOURCE_DIR "/mainwindow/pictures/");
}

// A writable copy of the 74 committed pictures, without their texts, in a
// temporary directory.
class PictureDirectory
{
public:
    PictureDirectory() : valid_(dir_.isValid() && copyPictures()) {}

    bool isValid() const { return valid_; }
    QString filePath(const QString &name) const { return dir_.filePath(name); }

    // Starting the program from here, as main() does, must fail: one error
    // box that begins with `what` and gives `reason`, and exit status 1.
    void checkStartFails(const QString &what, const QString &reason) const
    {
        const ModalCloser closer;
        QCOMPARE(runKalmora({
                     [this] { return std::make_unique<TForm1>(nullptr, dir_.path()); },
                     [] { return std::make_unique<TFormInfoHilfe>(); },
                 }),
                 1);
        QCOMPARE(closer.texts.size(), 1);
        QVERIFY2(closer.texts.first().startsWith(what), qPrintable(closer.texts.first()));
        QVERIFY2(closer.texts.first().contains(reason), qPrintable(closer.texts.first()));
    }

private:
    bool copyPictures() const
    {
        for (int i = 0; i < FrameTables::PictureCount; ++i) {
            const QString name = FrameTables::pictureName(FrameTables::pictureNoAt(i)) + ".bmp";
            const QString copy = dir_.filePath(name);
            if (!QFile::copy(committedPictures() + name, copy)
                || !QFile::setPermissions(copy, QFile::ReadOwner | QFile::WriteOwner))
                return false;
        }
        return true;
    }

    QTemporaryDir dir_;
    bool valid_;
};
