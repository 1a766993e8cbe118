// A picture box: a PNG of the program's resources drawn from the top-left corner and clipped to the box, or
// stretched over it; a left click (press and release over it) emits `clicked`. The PNG is decoded when the
// box is first shown, painted or measured, so that windows hidden at start-up cost no decoding then.
#pragma once

#include <QLabel>

class Picture : public QLabel {
    Q_OBJECT
public:
    explicit Picture(QWidget* parent = nullptr);

    // A picture box on `parent` at `box`, e.g. ":/pictures/banner.png"; a missing picture leaves it empty.
    static Picture* place(QWidget* parent, const QString& resource, const QRect& box,
                          const QString& hint = {}, bool stretch = false);

    void setPicture(const QString& resource, bool stretch = false);
    const QString& resource() const { return resource_; }

    // The picture for a screen of device pixel ratio `ratio`: above 1 its "@2x" file, where there is one,
    // at ratio 2.
    static QPixmap pictureFor(const QString& resource, qreal ratio);

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

signals:
    void clicked();

protected:
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void showEvent(QShowEvent* event) override;
    void paintEvent(QPaintEvent* event) override;

private:
    void decode() const;

    bool pressed_ = false;
    QString resource_;
    QString pending_; // the resource not decoded yet
};
