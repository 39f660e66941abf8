/*
 * Converts pictures to and from a flat byte form and draws SVG pictures into images. The form is a
 * 16-byte little-endian header (magic, width, height, QImage format) followed by the pixel rows.
 * drawnPictureSize and decodeDrawnPicture both go through readHeader, so data that one rejects the
 * other rejects too.
 */
#include "app/ui/drawnpicture.h"

#include <QPainter>
#include <QSvgRenderer>
#include <QtEndian>

#include <cstring>
#include <optional>
#include <utility>

namespace ui {

namespace {

constexpr char kMagic[4] = {'T', 'V', 'P', 'X'};
constexpr qsizetype kHeaderSize = 16;

} // namespace

QImage drawSvgPicture(QSvgRenderer &renderer, const QSize &size, qreal ratio)
{
    if (!renderer.isValid())
        return {};
    const QSize logical = size.isEmpty() ? renderer.defaultSize() : size;
    if (logical.isEmpty())
        return {};
    // The buffer is `ratio` times the logical size (16x16 at ratio 2 gives 32x32 pixels), and the
    // device pixel ratio set afterwards makes it paint at 16x16 again. It is filled transparent
    // first because the SVG need not cover every pixel.
    QImage image(logical * ratio, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    QPainter painter(&image);
    renderer.render(&painter);
    painter.end();
    image.setDevicePixelRatio(ratio);
    return image;
}

QByteArray encodeDrawnPicture(const QImage &picture)
{
    QImage image = picture.convertToFormat(QImage::Format_ARGB32_Premultiplied);
    // The scan stops at the first pixel whose alpha is below 255.
    bool opaque = true;
    for (int y = 0; y < image.height() && opaque; ++y) {
        const auto *line = reinterpret_cast<const QRgb *>(image.constScanLine(y));
        for (int x = 0; x < image.width(); ++x) {
            if (qAlpha(line[x]) != 255) {
                opaque = false;
                break;
            }
        }
    }
    if (opaque)
        image = image.convertToFormat(QImage::Format_RGB32);

    // Both kept formats use four bytes per pixel, so the total is 16 + width*4*height, the exact
    // count readHeader demands.
    const qsizetype rowBytes = qsizetype(image.width()) * 4;
    QByteArray data(kHeaderSize + rowBytes * image.height(), Qt::Uninitialized);
    char *out = data.data();
    std::memcpy(out, kMagic, 4);
    qToLittleEndian<quint32>(quint32(image.width()), out + 4);
    qToLittleEndian<quint32>(quint32(image.height()), out + 8);
    qToLittleEndian<quint32>(quint32(image.format()), out + 12);
    // Rows of four-byte pixels need no padding: QImage keeps them as they are.
    std::memcpy(out + kHeaderSize, image.constBits(), size_t(image.sizeInBytes()));
    return data;
}

namespace {

// The picture's size and format from `data`'s header, when the header is sound
// and the rows that follow it are all there.
std::optional<std::pair<QSize, QImage::Format>> readHeader(const QByteArray &data)
{
    if (data.size() < kHeaderSize || std::memcmp(data.constData(), kMagic, 4) != 0)
        return std::nullopt;
    const char *in = data.constData();
    const quint32 width = qFromLittleEndian<quint32>(in + 4);
    const quint32 height = qFromLittleEndian<quint32>(in + 8);
    const auto format = QImage::Format(qFromLittleEndian<quint32>(in + 12));
    if (format != QImage::Format_RGB32 && format != QImage::Format_ARGB32_Premultiplied)
        return std::nullopt;
    // The exact size check refuses truncated or padded data rather than reading past its end.
    if (width == 0 || height == 0 || width > 16384 || height > 16384
        || data.size() != kHeaderSize + qsizetype(width) * 4 * qsizetype(height))
        return std::nullopt;
    return std::pair(QSize(int(width), int(height)), format);
}

} // namespace

QSize drawnPictureSize(const QByteArray &data)
{
    const auto header = readHeader(data);
    return header ? header->first : QSize();
}

QImage decodeDrawnPicture(const QByteArray &data)
{
    const auto header = readHeader(data);
    if (!header)
        return {};
    const auto [size, format] = *header;
    QImage image(size, format);
    // Allocation fails for very large sizes, leaving a null image that must not be copied into.
    if (image.isNull())
        return {};
    std::memcpy(image.bits(), data.constData() + kHeaderSize, size_t(image.sizeInBytes()));
    return image;
}

QString drawnPictureResource(const QString &resource, const QSize &size)
{
    const qsizetype dot = resource.lastIndexOf(u'.');
    const qsizetype slash = resource.lastIndexOf(u'/');
    // The extension is cut only when the last dot comes after the last slash, so ":/a.b/c" keeps
    // its whole name and becomes ":/a.b/c.px".
    QString name = dot > slash ? resource.left(dot) : resource;
    if (!size.isEmpty())
        name += QStringLiteral("-%1x%2").arg(size.width()).arg(size.height());
    return name + QStringLiteral(".px");
}

} // namespace ui
