#pragma once

#include "frametextfile.h"

#include <QList>
#include <QRect>
#include <QString>

class FramePictureArea;
class ScreenReaderNotice;
class QWidget;

// Puts the films into words for screen readers. The picture object over the
// picture area always names and describes the frame last drawn. A frame the
// user asks for is announced with its caption: a frame chosen with the
// position slider, and the first frame drawn of a chosen film, with the
// film's name. The frames a playing film steps to are not announced; up to
// 40 a second would drown the reader.
class FrameNarrator
{
public:
    // Loads the frame texts carried with the pictures, or those beside the
    // pictures of a picture directory (tests, see PictureStore). Throws
    // std::runtime_error when they are missing or unreadable, like a damaged
    // picture.
    void load(const QString &pictureSource = {});

    // Creates the picture object over area of window, saying "Bitte Film
    // wählen", and the notice that announces.
    void attach(QWidget *window, const QRect &area);

    // While it lives, the film of code filmNo is starting: the frames drawn
    // meanwhile are not announced one by one; the last of them, or else the
    // next frame drawn, is announced with the film's name.
    class FilmStart
    {
    public:
        FilmStart(FrameNarrator &narrator, qint32 filmNo);
        ~FilmStart();
        FilmStart(const FilmStart &) = delete;
        FilmStart &operator=(const FilmStart &) = delete;

    private:
        FrameNarrator &n_;
    };

    // While it lives, a frame drawn was chosen with the position slider.
    class SliderStep
    {
    public:
        explicit SliderStep(FrameNarrator &narrator);
        ~SliderStep();
        SliderStep(const SliderStep &) = delete;
        SliderStep &operator=(const SliderStep &) = delete;

    private:
        FrameNarrator &n_;
    };

    // Frame picture pictureNo has just been drawn.
    void frameDrawn(qint32 pictureNo);

private:
    const FrameTextFile::Entry &text(qint32 pictureNo) const;
    void announceFilm(qint32 pictureNo);

    QList<FrameTextFile::Entry> texts_;
    FramePictureArea *picture_ = nullptr;
    ScreenReaderNotice *notice_ = nullptr;

    bool starting_ = false;
    bool stepping_ = false;
    bool filmPending_ = false; // a started film's first frame is still to be announced
    qint32 startFrame_ = 0; // picture drawn during the start, 0 for none
};
