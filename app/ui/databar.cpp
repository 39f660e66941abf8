/*
 * Builds the data bar's face around a data::DataControl: a row of first and previous arrows, a
 * caption that takes the spare width, then next and last arrows. Each arrow's click calls the
 * matching move on the control, and errors the control reports as unhandled are shown in a message
 * box. Replacing or rereading the record set emits recordsetAboutToChange before the control acts,
 * so connected slots, such as a bound grid writing its pending row, run while the old record set
 * is still in place.
 */
#include "app/ui/databar.h"

#include "app/ui/services.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QToolButton>

namespace ui {

namespace {

// A black triangle pointing left or right, with a bar at its tip for the
// buttons that go to either end.
QIcon arrowIcon(Qt::ArrowType direction, bool toEnd)
{
    // A 12-pixel square. The tip sits 3 pixels in from the side it points to and the base 2 pixels
    // in from the other side: a left arrow runs from (3, 6) to (10, 1.5) and (10, 10.5).
    constexpr int side = 12;
    QPixmap picture(side, side);
    picture.fill(Qt::transparent);
    QPainter painter(&picture);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(Qt::NoPen);
    painter.setBrush(Qt::black);
    const bool left = direction == Qt::LeftArrow;
    const qreal tip = left ? 3 : side - 3;
    const qreal base = left ? side - 2 : 2;
    painter.drawPolygon(QPolygonF{QPointF(tip, side / 2.0), QPointF(base, 1.5),
                                  QPointF(base, side - 1.5)});
    // The bar touches the tip: it spans x 1 to 3 for a left arrow and x 9 to 11 for a right arrow.
    if (toEnd)
        painter.drawRect(QRectF(left ? 1 : side - 3, 1.5, 2, side - 3));
    return QIcon(picture);
}

QToolButton *arrowButton(QWidget *parent, const QString &name, const QString &text,
                         Qt::ArrowType direction, bool toEnd)
{
    auto *button = new QToolButton(parent);
    button->setObjectName(name);
    button->setIcon(arrowIcon(direction, toEnd));
    button->setToolTip(text);
    button->setAccessibleName(text);
    // The arrows are clicked, never tabbed to: the window's tab order stays its own.
    button->setFocusPolicy(Qt::NoFocus);
    button->setAutoRaise(false);
    return button;
}

} // namespace

DataBar::DataBar(const QString &name, QWidget *parent)
    : QWidget(parent), m_control(new data::DataControl(this)), m_caption(new QLabel(this))
{
    setObjectName(name);
    setAccessibleName(name);
    m_caption->setObjectName(QStringLiteral("caption"));
    m_caption->setTextFormat(Qt::PlainText);
    m_caption->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    // Ignored lets a long caption shrink below its text width instead of widening the bar; stretch
    // factor 1 in the layout gives it all the width the arrows leave.
    m_caption->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);

    auto *first = arrowButton(this, QStringLiteral("moveFirst"), QStringLiteral("E para"),
                              Qt::LeftArrow, true);
    auto *previous = arrowButton(this, QStringLiteral("movePrevious"),
                                 QStringLiteral("E meparshmja"), Qt::LeftArrow, false);
    auto *next = arrowButton(this, QStringLiteral("moveNext"), QStringLiteral("E radhes"),
                             Qt::RightArrow, false);
    auto *last = arrowButton(this, QStringLiteral("moveLast"), QStringLiteral("E fundit"),
                             Qt::RightArrow, true);

    auto *layout = new QHBoxLayout(this);
    layout->setContentsMargins(1, 1, 1, 1);
    layout->setSpacing(0);
    layout->addWidget(first);
    layout->addWidget(previous);
    layout->addSpacing(4);
    layout->addWidget(m_caption, 1);
    layout->addWidget(next);
    layout->addWidget(last);

    connect(first, &QToolButton::clicked, m_control, &data::DataControl::moveFirst);
    connect(previous, &QToolButton::clicked, m_control, &data::DataControl::movePrevious);
    connect(next, &QToolButton::clicked, m_control, &data::DataControl::moveNext);
    connect(last, &QToolButton::clicked, m_control, &data::DataControl::moveLast);
    connect(m_control, &data::DataControl::unhandledError, this,
            [](const data::DataError &error) { MsgBox(error.text); });
}

QString DataBar::Caption() const
{
    return m_caption->text();
}

void DataBar::setCaption(const QString &caption)
{
    m_caption->setText(caption);
}

void DataBar::setRecordset(std::shared_ptr<data::Recordset> rs)
{
    // Emitted first so that listeners act before the control takes the new set.
    Q_EMIT recordsetAboutToChange();
    m_control->setRecordset(std::move(rs));
}

data::DataError DataBar::Refresh()
{
    Q_EMIT recordsetAboutToChange();
    return m_control->Refresh();
}

void DataBar::setFaceColor(const QColor &color)
{
    QPalette p = palette();
    p.setColor(QPalette::Window, color);
    setPalette(p);
    // Without autofill a plain QWidget does not paint its Window colour, and the new palette would
    // not show.
    setAutoFillBackground(true);
}

} // namespace ui
