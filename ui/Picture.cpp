#include "Picture.h"

#include <QMouseEvent>

#include <utility>

// The pictures live in the static ui library, whose resources are not registered on their own.
static void initPictures() {
    Q_INIT_RESOURCE(pictures);
}

Picture::Picture(QWidget* parent) : QLabel(parent) {
    static const bool once = (initPictures(), true);
    (void)once;
    setAlignment(Qt::AlignLeft | Qt::AlignTop);
}

Picture* Picture::place(QWidget* parent, const QString& resource, const QRect& box, const QString& hint,
                        bool stretch) {
    auto* p = new Picture(parent);
    p->setGeometry(box);
    p->setPicture(resource, stretch);
    p->setToolTip(hint);
    return p;
}

void Picture::setPicture(const QString& resource, bool stretch) {
    setScaledContents(stretch);
    resource_ = resource;
    pending_ = resource;
    if (isVisible())
        decode();
    else
        setPixmap(QPixmap());
}

void Picture::decode() const {
    if (pending_.isNull())
        return;
    auto* self = const_cast<Picture*>(this);
    const QString resource = std::exchange(self->pending_, QString());
    self->setPixmap(pictureFor(resource, devicePixelRatioF()));
}

QPixmap Picture::pictureFor(const QString& resource, qreal ratio) {
    // QPixmap does not pick the "@2x" file by itself; on a HiDPI screen it is drawn at its own ratio, so the
    // picture is as sharp as the text beside it.
    if (ratio > 1) {
        QString sharp = resource;
        sharp.insert(sharp.lastIndexOf(u'.'), QStringLiteral("@2x"));
        QPixmap pixmap(sharp);
        if (!pixmap.isNull()) {
            pixmap.setDevicePixelRatio(2);
            return pixmap;
        }
    }
    return QPixmap(resource);
}

QSize Picture::sizeHint() const {
    decode();
    return QLabel::sizeHint();
}

QSize Picture::minimumSizeHint() const {
    decode();
    return QLabel::minimumSizeHint();
}

void Picture::showEvent(QShowEvent* event) {
    decode();
    QLabel::showEvent(event);
}

void Picture::paintEvent(QPaintEvent* event) {
    decode(); // a grab paints a box that was never shown
    QLabel::paintEvent(event);
}

void Picture::mousePressEvent(QMouseEvent* event) {
    pressed_ = event->button() == Qt::LeftButton;
    QLabel::mousePressEvent(event);
}

void Picture::mouseReleaseEvent(QMouseEvent* event) {
    const bool click =
        pressed_ && event->button() == Qt::LeftButton && rect().contains(event->position().toPoint());
    pressed_ = false;
    QLabel::mouseReleaseEvent(event);
    if (click)
        emit clicked();
}
