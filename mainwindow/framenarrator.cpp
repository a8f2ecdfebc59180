/*
 * Keeps the screen-reader view of the picture area in step with each drawn frame and decides which
 * frames are also spoken. load must run before frames are drawn, since texts are looked up by
 * position, and frameDrawn does nothing before attach. FilmStart and SliderStep set flags for
 * their scope that frameDrawn reads: a start only records its last frame, which the FilmStart
 * destructor announces with the film's name; a slider step speaks the frame alone.
 */
#include "framenarrator.h"

#include "framepicturearea.h"
#include "frametables.h"
#include "screenreadernotice.h"

#include <QFile>
#include <QFileInfo>
#include <QWidget>
#include <stdexcept>

namespace {

// The film's name as its radio button gives it.
QString filmName(qint32 filmNo)
{
    for (const FrameTables::Film &film : FrameTables::Films) {
        if (film.code == filmNo)
            return QString::fromUtf8(film.caption);
    }
    return {};
}

struct FrameOf {
    qint32 filmNo;
    int frame;
    int count;
};

FrameOf frameOf(qint32 pictureNo)
{
    const FrameTables::Film &film = FrameTables::Film1.holds(pictureNo) ? FrameTables::Film1 : FrameTables::Film2;
    // Frame numbers start at 1 within a film: with firstPicture 37, picture 46 is frame 10.
    return {film.code, pictureNo - film.firstPicture + 1, film.frameCount};
}

// "Bild 10 von 36"
QString frameWords(const FrameOf &f)
{
    return QStringLiteral("Bild %1 von %2").arg(f.frame).arg(f.count);
}

// The caption is a heading without a full stop; the state follows it as
// sentences.
QString captionAndState(const FrameTextFile::Entry &t)
{
    // A caption already ending in '.', '!' or '?' only gets a space, so no double stop appears.
    const bool ends = t.caption.endsWith(QLatin1Char('.')) || t.caption.endsWith(QLatin1Char('!'))
                      || t.caption.endsWith(QLatin1Char('?'));
    return t.caption + (ends ? QStringLiteral(" ") : QStringLiteral(". ")) + t.state;
}

QList<FrameTextFile::Entry> loadTexts(const QString &pictureSource)
{
    // An empty or non-directory source uses the text file in the resources.
    const QString path = QFileInfo(pictureSource).isDir()
                             ? pictureSource + QLatin1Char('/') + QLatin1String(FrameTextFile::FileName)
                             : QStringLiteral(":/pictures/") + QLatin1String(FrameTextFile::FileName);
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        throw std::runtime_error(QStringLiteral("Bildtexte %1 fehlen oder sind unlesbar").arg(path).toStdString());
    QString why;
    const std::optional<QList<FrameTextFile::Entry>> texts = FrameTextFile::read(file.readAll(), &why);
    if (!texts)
        throw std::runtime_error(QStringLiteral("Bildtexte %1 sind beschädigt: %2").arg(path, why).toStdString());
    return *texts;
}

} // namespace

void FrameNarrator::load(const QString &pictureSource)
{
    texts_ = loadTexts(pictureSource);
}

void FrameNarrator::attach(QWidget *window, const QRect &area)
{
    picture_ = new FramePictureArea(window, area);
    picture_->describe(QStringLiteral("Bitte Film wählen"), QString());
    notice_ = new ScreenReaderNotice(window);
}

const FrameTextFile::Entry &FrameNarrator::text(qint32 pictureNo) const
{
    // Texts of Film1 come first, then Film2's: if Film1 had 36 frames and Film2 began at picture
    // 101, picture 103 would be index 38.
    const int index = FrameTables::Film1.holds(pictureNo)
                          ? pictureNo - FrameTables::Film1.firstPicture
                          : FrameTables::Film1.frameCount + pictureNo - FrameTables::Film2.firstPicture;
    return texts_.at(index);
}

void FrameNarrator::frameDrawn(qint32 pictureNo)
{
    // Pictures outside both films have no text, and before attach there is no object to describe.
    if (!picture_ || !(FrameTables::Film1.holds(pictureNo) || FrameTables::Film2.holds(pictureNo)))
        return;
    const FrameOf f = frameOf(pictureNo);
    picture_->describe(filmName(f.filmNo) + QStringLiteral(", ") + frameWords(f), captionAndState(text(pictureNo)));

    if (starting_) {
        startFrame_ = pictureNo;
    } else if (stepping_) {
        notice_->say(frameWords(f) + QStringLiteral(": ") + text(pictureNo).caption);
        // A slider choice after a start cancels the pending film announcement.
        filmPending_ = false;
    } else if (filmPending_) {
        announceFilm(pictureNo);
    }
}

void FrameNarrator::announceFilm(qint32 pictureNo)
{
    const FrameOf f = frameOf(pictureNo);
    notice_->say(filmName(f.filmNo) + QStringLiteral(", ") + frameWords(f) + QStringLiteral(": ") + text(pictureNo).caption);
    filmPending_ = false;
}

FrameNarrator::FilmStart::FilmStart(FrameNarrator &narrator, qint32 filmNo)
    : n_(narrator)
{
    n_.starting_ = true;
    n_.startFrame_ = 0;
    n_.filmPending_ = true;
    // The picture area is cleared for the new film.
    if (n_.picture_)
        n_.picture_->describe(filmName(filmNo), QString());
}

FrameNarrator::FilmStart::~FilmStart()
{
    n_.starting_ = false;
    // If the start drew nothing, filmPending_ stays set and the next frame drawn outside a slider
    // step is announced instead.
    if (n_.startFrame_ != 0 && n_.notice_)
        n_.announceFilm(n_.startFrame_);
}

FrameNarrator::SliderStep::SliderStep(FrameNarrator &narrator)
    : n_(narrator)
{
    n_.stepping_ = true;
}

FrameNarrator::SliderStep::~SliderStep()
{
    n_.stepping_ = false;
}
