#include "framenarrator.h"

#include "framepicturearea.h"
#include "frametables.h"

#include <QFile>
#include <QFileInfo>
#include <QWidget>
#include <stdexcept>
#include <utility>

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

FrameNarrator::FrameNarrator(const QString &pictureSource)
    : texts_(loadTexts(pictureSource))
{
}

FrameNarrator::~FrameNarrator() = default;

void FrameNarrator::attach(QWidget *window, const QRect &area, QWidget *positionSlider,
                           const QHash<qint32, QWidget *> &filmButtons)
{
    picture_ = new FramePictureArea(window, area);
    picture_->describe(QStringLiteral("Bitte Film wählen"), QString());
    slider_ = positionSlider;
    filmButtons_ = filmButtons;
    ownDescriptions_.insert(positionSlider, positionSlider->accessibleDescription());
    for (QWidget *button : filmButtons)
        ownDescriptions_.insert(button, button->accessibleDescription());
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
        announce(slider_, frameWords(f) + QStringLiteral(": ") + text(pictureNo).caption);
        filmAnnouncer_ = nullptr;
    } else if (filmAnnouncer_) {
        announceFilm(pictureNo);
    }
}

void FrameNarrator::announceFilm(qint32 pictureNo)
{
    const FrameOf f = frameOf(pictureNo);
    announce(filmAnnouncer_,
             filmName(f.filmNo) + QStringLiteral(", ") + frameWords(f) + QStringLiteral(": ") + text(pictureNo).caption);
    filmAnnouncer_ = nullptr;
}

// The text stays the control's description until a film starts, so a
// reader that looks at the control again finds what it said last, and a
// second, identical text would not be spoken as news.
void FrameNarrator::announce(QWidget *control, const QString &text)
{
    if (control)
        control->setAccessibleDescription(text);
}

void FrameNarrator::restoreDescription(QWidget *control)
{
    if (control && control->accessibleDescription() != ownDescriptions_.value(control))
        control->setAccessibleDescription(ownDescriptions_.value(control));
}

FrameNarrator::FilmStart::FilmStart(FrameNarrator &narrator, qint32 filmNo)
    : n_(narrator)
{
    n_.starting_ = true;
    n_.startFrame_ = 0;
    n_.filmAnnouncer_ = n_.filmButtons_.value(filmNo);
    // The old film's words go. The chosen film's button keeps its text
    // until the new one replaces it: it has the focus, and a reader would
    // speak its own description in between.
    n_.restoreDescription(n_.slider_);
    for (QWidget *button : std::as_const(n_.filmButtons_)) {
        if (button != n_.filmAnnouncer_)
            n_.restoreDescription(button);
    }
    if (n_.picture_)
        n_.picture_->describe(filmName(filmNo), QString());
}

FrameNarrator::FilmStart::~FilmStart()
{
    n_.starting_ = false;
    if (n_.startFrame_ != 0)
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
