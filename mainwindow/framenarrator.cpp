#include "framenarrator.h"

#include "framepicturearea.h"
#include "frametables.h"
#include "screenreadernotice.h"

#include <QFile>
#include <QFileInfo>
#include <QWidget>
#include <stdexcept>

namespace {

QString filmName(qint32 filmNo)
{
    return filmNo == FrameTables::Film1Code ? QStringLiteral("Ausfall Bremskreis I") : QStringLiteral("Ausfall Bremskreis II");
}

struct FrameOf {
    qint32 filmNo;
    int frame;
    int count;
};

FrameOf frameOf(qint32 pictureNo)
{
    if (FrameTables::isFilm1Picture(pictureNo))
        return {FrameTables::Film1Code, pictureNo - FrameTables::Film1FirstPicture + 1, FrameTables::Film1FrameCount};
    return {FrameTables::Film2Code, pictureNo - FrameTables::Film2FirstPicture + 1, FrameTables::Film2FrameCount};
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
    const bool ends = t.caption.endsWith(QLatin1Char('.')) || t.caption.endsWith(QLatin1Char('!'))
                      || t.caption.endsWith(QLatin1Char('?'));
    return t.caption + (ends ? QStringLiteral(" ") : QStringLiteral(". ")) + t.state;
}

QList<FrameTextFile::Entry> loadTexts(const QString &pictureSource)
{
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
    const int index = FrameTables::isFilm1Picture(pictureNo)
                          ? pictureNo - FrameTables::Film1FirstPicture
                          : FrameTables::Film1FrameCount + pictureNo - FrameTables::Film2FirstPicture;
    return texts_.at(index);
}

void FrameNarrator::frameDrawn(qint32 pictureNo)
{
    if (!picture_ || !(FrameTables::isFilm1Picture(pictureNo) || FrameTables::isFilm2Picture(pictureNo)))
        return;
    const FrameOf f = frameOf(pictureNo);
    picture_->describe(filmName(f.filmNo) + QStringLiteral(", ") + frameWords(f), captionAndState(text(pictureNo)));

    if (starting_) {
        startFrame_ = pictureNo;
    } else if (stepping_) {
        notice_->say(frameWords(f) + QStringLiteral(": ") + text(pictureNo).caption);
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
