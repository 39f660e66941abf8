#include "app/ui/controls.h"

#include "app/ui/drawnpicture.h"
#include "data/background.h"

#include <QApplication>
#include <QEvent>
#include <QFile>
#include <QHash>
#include <QIcon>
#include <QIconEngine>
#include <QImage>
#include <QPainter>
#include <QPixmapCache>
#include <QResource>
#include <QStyleOptionButton>
#include <QStyleOptionFocusRect>
#include <QStylePainter>
#include <QSvgRenderer>
#include <QTextDocument>
#include <qdrawutil.h>

#include <future>

namespace ui {

namespace {

// System colours are written &H800000nn&, nn the colour's number.
constexpr unsigned kSystemColorFlag = 0x80000000u;

QColor systemColor(unsigned number)
{
    const QPalette palette = QApplication::palette();
    switch (number) {
    case 0x05: // window background
        return palette.color(QPalette::Base);
    case 0x08: // window text
        return palette.color(QPalette::Text);
    case 0x0c: // application workspace
        return palette.color(QPalette::Dark);
    case 0x0f: // button face
        return palette.color(QPalette::Button);
    default:
        return palette.color(QPalette::Window);
    }
}

// Draws an SVG picture at `size` pixels, its own size when empty; null when the
// file is not one.
QPixmap renderPicture(const QString &resource, const QSize &size, qreal ratio)
{
    QSvgRenderer renderer(resource);
    QImage image = drawSvgPicture(renderer, size, ratio);
    return image.isNull() ? QPixmap() : QPixmap::fromImage(std::move(image));
}

// The picture the build drew ahead for `resource` at `size` (its own size when
// empty) for ordinary screens, in the drawn-picture form; empty when there is
// none. Compiled in uncompressed, it is read where it lies, not copied.
QByteArray drawnAheadData(const QString &resource, const QSize &size, qreal ratio)
{
    if (ratio != 1.0 || !resource.startsWith(QLatin1String(":/")))
        return {};
    if (!size.isEmpty()) {
        const QResource sized(drawnPictureResource(resource, size));
        if (sized.isValid())
            return sized.uncompressedData();
    }
    const QResource natural(drawnPictureResource(resource));
    if (!natural.isValid())
        return {};
    QByteArray data = natural.uncompressedData();
    if (!size.isEmpty() && drawnPictureSize(data) != size)
        return {};
    return data;
}

QString pictureKey(const QString &resource, const QSize &size, qreal ratio)
{
    return QStringLiteral("ui::loadPicture %1 %2x%3@%4")
        .arg(resource)
        .arg(size.width())
        .arg(size.height())
        .arg(ratio);
}

// Compiled-in pictures being drawn on worker threads, by cache key.
QHash<QString, std::shared_future<QImage>> &picturesInWork()
{
    static QHash<QString, std::shared_future<QImage>> pictures;
    return pictures;
}

// Run as the application ends: dropping the workers' futures waits for them.
void finishPicturesInWork()
{
    picturesInWork().clear();
}

// Starts copying a picture the build drew ahead out of the program on a worker
// thread, so that it is ready when the window that asked for it is first
// painted; windows ask for their pictures when they are made, well before they
// are shown. Other pictures are drawn when first shown.
void preparePicture(const QString &resource)
{
    if (!qApp)
        return;
    const qreal ratio = qApp->devicePixelRatio();
    const QString key = pictureKey(resource, {}, ratio);
    QPixmap cached;
    if (picturesInWork().contains(key) || QPixmapCache::find(key, &cached))
        return;
    const QByteArray drawn = drawnAheadData(resource, {}, ratio);
    if (drawn.isEmpty())
        return;
    // No copying outlives the application (each has its own post routines).
    if (picturesInWork().isEmpty()) {
        qRemovePostRoutine(finishPicturesInWork);
        qAddPostRoutine(finishPicturesInWork);
    }
    picturesInWork().insert(
        key, data::startInBackground([drawn] { return decodeDrawnPicture(drawn); }).share());
}

// Paints a picture unscaled at the top-left corner of the widget it filters,
// before the widget paints itself and its children over it. The picture is
// drawn when the widget is first painted: a window that goes before it is
// shown never draws it.
class BackgroundPicture : public QObject
{
public:
    BackgroundPicture(QWidget *widget, const QString &resource) : QObject(widget)
    {
        setObjectName(QStringLiteral("backgroundPicture"));
        m_picture.set(resource);
    }

    void setResource(const QString &resource) { m_picture.set(resource); }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (event->type() == QEvent::Paint && watched == parent()) {
            if (const QPixmap &picture = m_picture.get(); !picture.isNull()) {
                QPainter painter(static_cast<QWidget *>(watched));
                painter.drawPixmap(0, 0, picture);
            }
        }
        return false;
    }

private:
    LazyPicture m_picture;
};

} // namespace

void setSelection(QLineEdit *box, int start, int length)
{
    const int size = int(box->text().size());
    start = std::clamp(start, 0, size);
    length = std::clamp(length, 0, size - start);
    if (length == 0)
        box->setCursorPosition(start);
    else
        box->setSelection(start, length);
}

void selectAll(QLineEdit *box)
{
    setSelection(box, 0, kSelectAllLength);
    box->setFocus();
}

QColor vbColor(unsigned bgr)
{
    if (bgr & kSystemColorFlag)
        return systemColor(bgr & 0xffu);
    return QColor(int(bgr & 0xffu), int((bgr >> 8) & 0xffu), int((bgr >> 16) & 0xffu));
}

TextBox::TextBox(const QString &name, QWidget *parent, const QString &dataField)
    : QLineEdit(parent), m_dataField(dataField)
{
    setObjectName(name);
    connect(this, &QLineEdit::textChanged, this, [this] {
        if (!m_filling)
            m_changed = true;
        dropHalfCharacters();
    });
}

void TextBox::dropHalfCharacters()
{
    const QString current = text();
    QString whole;
    whole.reserve(current.size());
    for (qsizetype i = 0; i < current.size(); ++i) {
        const QChar c = current.at(i);
        if (c.isHighSurrogate() && !(i + 1 < current.size() && current.at(i + 1).isLowSurrogate()))
            continue;
        if (c.isLowSurrogate() && !(i > 0 && current.at(i - 1).isHighSurrogate()))
            continue;
        whole.append(c);
    }
    if (whole.size() == current.size())
        return;
    const int cursor = cursorPosition();
    QLineEdit::setText(whole);
    setCursorPosition(std::min(cursor, int(whole.size())));
}

QVariant TextBox::boundValue() const
{
    return text();
}

void TextBox::setBoundValue(const QVariant &value)
{
    m_filling = true;
    QLineEdit::setText(value.toString());
    m_filling = false;
    m_changed = false;
}

void TextBox::setText(const QString &text)
{
    QLineEdit::setText(text);
    m_changed = true;
}

void TextBox::focusInEvent(QFocusEvent *event)
{
    QLineEdit::focusInEvent(event);
    Q_EMIT GotFocus();
}

MultiLineTextBox::MultiLineTextBox(const QString &name, QWidget *parent, const QString &dataField)
    : QPlainTextEdit(parent), m_dataField(dataField)
{
    setObjectName(name);
    setLineWrapMode(QPlainTextEdit::WidgetWidth);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    // Enter breaks the line; Tab moves on to the next control as in every other box.
    setTabChangesFocus(true);
    connect(this, &QPlainTextEdit::textChanged, this, [this] {
        if (!m_filling)
            m_changed = true;
    });
}

QString MultiLineTextBox::Text() const
{
    // toPlainText() would store no-break spaces as plain ones: keep the text as shown.
    QString text = document()->toRawText();
    text.replace(QChar::ParagraphSeparator, QLatin1Char('\n'));
    text.replace(QChar::LineSeparator, QLatin1Char('\n'));
    return text;
}

QVariant MultiLineTextBox::boundValue() const
{
    // A text nobody edited goes back exactly as it came; an edited one keeps
    // the record's Windows line ends if it had them.
    if (!m_changed && !m_value.isNull())
        return m_value;
    QString text = Text();
    if (m_value.toString().contains(QLatin1String("\r\n")))
        text.replace(QLatin1Char('\n'), QLatin1String("\r\n"));
    return text;
}

void MultiLineTextBox::setBoundValue(const QVariant &value)
{
    m_value = value;
    m_filling = true;
    setPlainText(value.toString());
    m_filling = false;
    m_changed = false;
}

CommandButton::CommandButton(const QString &name, const QString &caption, QWidget *parent)
    : QPushButton(caption, parent)
{
    setObjectName(name);
    setAutoDefault(false);
}

bool CommandButton::FontBold() const
{
    return font().bold();
}

void CommandButton::setFontBold(bool bold)
{
    QFont f = font();
    f.setBold(bold);
    setFont(f);
}

void LazyPicture::set(const QString &resource)
{
    preparePicture(resource);
    m_resource = resource;
    m_picture = QPixmap();
    m_loaded = false;
}

const QPixmap &LazyPicture::get()
{
    if (!m_loaded) {
        m_picture = m_resource.isEmpty() ? QPixmap() : loadPicture(m_resource);
        m_loaded = true;
    }
    return m_picture;
}

void CommandButton::setPicture(const QString &resource)
{
    m_picture.set(resource);
    update();
}

void CommandButton::setBackColor(const QColor &color)
{
    m_backColor = color;
    update();
}

void CommandButton::setIconPicture(const QString &resource, const QString &toolTip)
{
    setIcon(loadIcon(resource));
    setIconSize(QSize(32, 32));
    setToolTip(toolTip);
    setAccessibleName(toolTip);
}

void CommandButton::focusInEvent(QFocusEvent *event)
{
    QPushButton::focusInEvent(event);
    Q_EMIT GotFocus();
}

void CommandButton::paintEvent(QPaintEvent *event)
{
    const QPixmap &picture = m_picture.get();
    if (picture.isNull() && !m_backColor.isValid()) {
        QPushButton::paintEvent(event);
        return;
    }
    // A graphical button: its colour, its picture scaled over it, a bevel, then the caption.
    QStylePainter painter(this);
    const QRect r = rect();
    painter.fillRect(r, m_backColor.isValid() ? m_backColor : palette().color(QPalette::Button));
    if (!picture.isNull())
        painter.drawPixmap(r, picture);
    qDrawWinButton(&painter, r, palette(), isDown(), nullptr);

    QStyleOptionButton option;
    initStyleOption(&option);
    if (isDown())
        option.rect.translate(1, 1);
    painter.drawControl(QStyle::CE_PushButtonLabel, option);

    if (hasFocus()) {
        QStyleOptionFocusRect focus;
        focus.initFrom(this);
        focus.rect = r.adjusted(4, 4, -4, -4);
        painter.drawPrimitive(QStyle::PE_FrameFocusRect, focus);
    }
}

namespace {

// A picture `size` pixels large, drawn for `ratio` device pixels per pixel.
QPixmap pictureAt(const QString &resource, const QSize &size, qreal ratio)
{
    // Compiled-in pictures never change: each is drawn once per size, however
    // many windows and buttons show it. Files on disk are read every time.
    if (!resource.startsWith(QLatin1String(":/")))
        return renderPicture(resource, size, ratio);
    const QString key = pictureKey(resource, size, ratio);
    QPixmap picture;
    if (QPixmapCache::find(key, &picture))
        return picture;
    if (const auto inWork = picturesInWork().constFind(key); inWork != picturesInWork().cend()) {
        QImage image = inWork->get();
        picturesInWork().erase(inWork); // the worker's image is this one's alone now
        if (!image.isNull())
            picture = QPixmap::fromImage(std::move(image));
    }
    if (picture.isNull()) {
        if (QImage drawn = decodeDrawnPicture(drawnAheadData(resource, size, ratio));
            !drawn.isNull())
            picture = QPixmap::fromImage(std::move(drawn));
    }
    if (picture.isNull())
        picture = renderPicture(resource, size, ratio);
    if (!picture.isNull())
        QPixmapCache::insert(key, picture);
    return picture;
}

// An icon drawn from a picture at the size it is shown at, when it is first
// shown: a button shows one size, and a window's icon may never be shown.
class PictureIconEngine final : public QIconEngine
{
public:
    explicit PictureIconEngine(const QString &resource) : m_resource(resource) {}

    // `size` is in device pixels.
    QPixmap pixmap(const QSize &size, QIcon::Mode mode, QIcon::State) override
    {
        QPixmap picture = pictureAt(m_resource, size, 1.0);
        if (mode == QIcon::Disabled && !picture.isNull()) {
            QStyleOption option;
            option.palette = QApplication::palette();
            picture = QApplication::style()->generatedIconPixmap(mode, picture, &option);
        }
        return picture;
    }

    void paint(QPainter *painter, const QRect &rect, QIcon::Mode mode, QIcon::State state) override
    {
        const qreal ratio = painter->device() ? painter->device()->devicePixelRatio() : 1.0;
        QPixmap picture = pixmap((QSizeF(rect.size()) * ratio).toSize(), mode, state);
        picture.setDevicePixelRatio(ratio);
        painter->drawPixmap(rect, picture);
    }

    QSize actualSize(const QSize &size, QIcon::Mode, QIcon::State) override { return size; }

    QList<QSize> availableSizes(QIcon::Mode, QIcon::State) override
    {
        return {QSize(16, 16), QSize(32, 32), QSize(48, 48)};
    }

    QString key() const override { return QStringLiteral("ui::PictureIconEngine"); }
    QIconEngine *clone() const override { return new PictureIconEngine(m_resource); }

private:
    QString m_resource;
};

} // namespace

QFont tahoma(qreal points, bool bold)
{
    QFont font(QStringLiteral("Tahoma"));
    font.setPointSizeF(points);
    if (bold)
        font.setBold(true); // left unset otherwise, as a face's own weight
    return font;
}

QPixmap loadPicture(const QString &resource, const QSize &size)
{
    return pictureAt(resource, size, qApp ? qApp->devicePixelRatio() : 1.0);
}

QIcon loadIcon(const QString &resource)
{
    if (!QFile::exists(resource))
        return QIcon();
    return QIcon(new PictureIconEngine(resource));
}

void setBackgroundPicture(QWidget *w, const QString &resource)
{
    auto *painter = dynamic_cast<BackgroundPicture *>(w->findChild<QObject *>(
        QStringLiteral("backgroundPicture"), Qt::FindDirectChildrenOnly));
    if (painter) {
        painter->setResource(resource);
    } else {
        painter = new BackgroundPicture(w, resource);
        w->installEventFilter(painter);
    }
    w->update();
}

} // namespace ui
