#pragma once

#include "data/boundfield.h"

#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>

namespace ui {

// The select-all idiom: selection start 0, length 6500 (cut at the end of the
// text), then the focus.
inline constexpr int kSelectAllLength = 6500;
void setSelection(QLineEdit *box, int start, int length);
void selectAll(QLineEdit *box);

// Colours given as &H00bbggrr&.
QColor vbColor(unsigned bgr);

// A one-line text box; bound to a column when dataField is set.
class TextBox : public QLineEdit, public data::BoundField
{
    Q_OBJECT
public:
    TextBox(const QString &name, QWidget *parent, const QString &dataField = {});

    QString dataField() const override { return m_dataField; }
    QVariant boundValue() const override;
    void setBoundValue(const QVariant &value) override;
    bool isChanged() const override { return m_changed; }

    // Text set by code counts as a change, even the text already shown.
    void setText(const QString &text);

Q_SIGNALS:
    void GotFocus();

protected:
    void focusInEvent(QFocusEvent *event) override;

private:
    // A cut at MaxLength can split a character made of two UTF-16 units; half
    // of one can be neither shown nor stored, so it goes.
    void dropHalfCharacters();

    QString m_dataField;
    bool m_changed = false;
    bool m_filling = false;
};

// A multi-line text box with a vertical scroll bar; lines wrap at its width.
class MultiLineTextBox : public QPlainTextEdit, public data::BoundField
{
    Q_OBJECT
public:
    MultiLineTextBox(const QString &name, QWidget *parent, const QString &dataField = {});

    // The text as shown, no-break spaces and all; paragraphs end in "\n".
    QString Text() const;
    QString dataField() const override { return m_dataField; }
    QVariant boundValue() const override;
    void setBoundValue(const QVariant &value) override;
    bool isChanged() const override { return m_changed; }

private:
    QString m_dataField;
    QVariant m_value; // as the record gave it
    bool m_changed = false;
    bool m_filling = false;
};

// A picture named now and drawn when first asked for; a window that goes
// before it is shown never draws it. Compiled-in pictures start drawing ahead
// in the background when named.
class LazyPicture
{
public:
    void set(const QString &resource);
    // Null when no picture is named or it cannot be drawn.
    const QPixmap &get();

private:
    QString m_resource;
    QPixmap m_picture;
    bool m_loaded = false;
};

// A command button; graphical ones draw a picture behind the caption. Its
// FontBold is the button's font weight.
class CommandButton : public QPushButton
{
    Q_OBJECT
public:
    CommandButton(const QString &name, const QString &caption, QWidget *parent);

    bool FontBold() const;
    void setFontBold(bool bold);
    // Picture drawn behind the caption (scaled to fill), and the back colour.
    // The picture is drawn when the button is first painted.
    void setPicture(const QString &resource);
    void setBackColor(const QColor &color);
    // The colour set by setBackColor; invalid when the button has none of its own.
    QColor BackColor() const { return m_backColor; }
    // Icon-only picture button: the tooltip is also its accessible name.
    void setIconPicture(const QString &resource, const QString &toolTip);

Q_SIGNALS:
    void GotFocus();

protected:
    void focusInEvent(QFocusEvent *event) override;
    void paintEvent(QPaintEvent *event) override;

private:
    LazyPicture m_picture;
    QColor m_backColor;
};

// The windows' face, Tahoma, at `points` (where it is missing, the face of the
// same width that the program puts in its place).
QFont tahoma(qreal points, bool bold = false);

// A picture from the resources (SVG), drawn at `size` pixels (its own size when
// empty), sharp on high-density screens. Compiled-in pictures (":/...") are
// drawn once per size and kept in the pixmap cache.
QPixmap loadPicture(const QString &resource, const QSize &size = {});
// An icon from an SVG picture, offered at 16, 32 and 48 pixels; each size is
// drawn when it is first shown.
QIcon loadIcon(const QString &resource);

// A widget that paints a picture unscaled from its top-left corner behind its
// children (a window's background picture), drawn when the widget is first painted.
void setBackgroundPicture(QWidget *w, const QString &resource);

} // namespace ui
