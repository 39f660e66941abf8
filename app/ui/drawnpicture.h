#pragma once

#include <QByteArray>
#include <QImage>
#include <QString>

class QSvgRenderer;

// Pictures drawn at build time. Drawing an SVG picture costs milliseconds (the
// window background more than ten on a busy start); the pictures every start
// shows are drawn once by the build for ordinary screens, at their own size or
// the size they are shown at, and compiled in next to their SVG as "<name>.px"
// or "<name>-<width>x<height>.px": a 16-byte header (magic, width, height,
// QImage format) and the rows of pixels, uncompressed.
namespace ui {

// The SVG picture in `renderer` drawn at `size` pixels (its own size when
// empty) for `ratio` device pixels per pixel; null when it is not a picture.
QImage drawSvgPicture(QSvgRenderer &renderer, const QSize &size = {}, qreal ratio = 1.0);

// `image` in the drawn-picture form; opaque pictures are kept as RGB32, which
// windows copy rather than blend.
QByteArray encodeDrawnPicture(const QImage &image);
// The picture back from that form; null when `data` is not one.
QImage decodeDrawnPicture(const QByteArray &data);
// Its size, read from the header alone; invalid when `data` is not one.
QSize drawnPictureSize(const QByteArray &data);

// The resource of the picture drawn at build time for `resource` at `size`
// (":/a/b.svg" gives ":/a/b.px" at its own size, ":/a/b-16x16.px" at 16 by 16).
QString drawnPictureResource(const QString &resource, const QSize &size = {});

} // namespace ui
