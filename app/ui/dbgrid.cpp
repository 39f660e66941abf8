#include "app/ui/dbgrid.h"

#include "app/ui/controls.h"
#include "app/ui/databar.h"
#include "app/ui/twips.h"

#include <QApplication>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QPainter>
#include <QScopedValueRollback>
#include <QStyledItemDelegate>
#include <QTextLayout>
#include <QTimer>
#include <QVBoxLayout>

namespace ui {

namespace {

// The record selectors: a narrow column at the left that marks the current row
// with a triangle, and with a pencil while its edit is not yet written.
class RecordSelectors : public QHeaderView
{
public:
    RecordSelectors(QTableView *view, data::RecordsetModel *model)
        : QHeaderView(Qt::Vertical, view), m_view(view), m_model(model)
    {
    }

    // The selectors show no text, so nothing is measured: the base class would
    // lay out the numbers of the first and last hundred rows at every reset.
    QSize sizeHint() const override { return QSize(kWidth, defaultSectionSize()); }

protected:
    void paintSection(QPainter *painter, const QRect &rect, int logicalIndex) const override
    {
        QStyleOptionHeader option;
        initStyleOption(&option);
        option.rect = rect;
        option.section = logicalIndex;
        option.position = QStyleOptionHeader::Middle;
        style()->drawControl(QStyle::CE_HeaderSection, &option, painter, this);

        if (logicalIndex != m_view->currentIndex().row())
            return;
        painter->save();
        painter->setRenderHint(QPainter::Antialiasing);
        painter->setBrush(option.palette.color(QPalette::ButtonText));
        painter->setPen(Qt::NoPen);
        const QPointF c = QRectF(rect).center();
        if (logicalIndex == m_model->pendingRow()) {
            // A pencil: a slanted stroke with its point down and left.
            painter->setPen(QPen(option.palette.color(QPalette::ButtonText), 2));
            painter->drawLine(QPointF(c.x() - 3, c.y() + 4), QPointF(c.x() + 3, c.y() - 4));
        } else {
            painter->drawPolygon(QPolygonF{QPointF(c.x() - 2.5, c.y() - 4),
                                           QPointF(c.x() + 3, c.y()),
                                           QPointF(c.x() - 2.5, c.y() + 4)});
        }
        painter->restore();
    }

private:
    static constexpr int kWidth = 14;
    QTableView *m_view;
    data::RecordsetModel *m_model;
};

// The column headers. Qt measures a header's text in bold, in case the section
// is shown highlighted; these never are, so they are measured in the font they
// are drawn in, and no bold face is loaded only to measure them. They show
// the field's name only: no icon, no font of its own, no sort indicator.
class ColumnHeaders : public QHeaderView
{
public:
    explicit ColumnHeaders(QTableView *view) : QHeaderView(Qt::Horizontal, view)
    {
        setSectionsClickable(true); // pressed as the table's own headers were
        setHighlightSections(false);
    }

protected:
    QSize sectionSizeFromContents(int logicalIndex) const override
    {
        ensurePolished();
        QStyleOptionHeader option;
        initStyleOption(&option);
        option.section = logicalIndex;
        if (model())
            option.text = model()->headerData(logicalIndex, orientation()).toString();
        return style()->sizeFromContents(QStyle::CT_HeaderSection, &option, QSize(), this);
    }
};

// Cells hold one line of plain text. They are painted as the style paints an
// item's text, highlight and focus, without its general machinery (icons,
// check boxes, several layouts of each text), which costs most of a screen's
// painting. Tab in a cell's editor leaves the grid for the window's next
// control, as Tab does from the grid itself, instead of moving to the next cell.
class CellDelegate : public QStyledItemDelegate
{
public:
    CellDelegate(QTableView *view) : QStyledItemDelegate(view), m_view(view) {}

    void paint(QPainter *painter, const QStyleOptionViewItem &option,
               const QModelIndex &index) const override
    {
        const QStyle *style = m_view->style();
        const QPalette::ColorGroup group = !(option.state & QStyle::State_Enabled)
                                               ? QPalette::Disabled
                                           : (option.state & QStyle::State_Active)
                                               ? QPalette::Normal
                                               : QPalette::Inactive;
        const bool selected = option.state & QStyle::State_Selected;
        if (selected)
            painter->fillRect(option.rect, option.palette.brush(group, QPalette::Highlight));

        const int margin = style->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, m_view) + 1;
        const QRect textRect = option.rect.adjusted(margin, 0, -margin, 0);
        // As the style shows it: line breaks become line separators.
        const QString text = displayText(index.data(Qt::DisplayRole), option.locale);
        if (!text.isEmpty() && textRect.width() > 0) {
            painter->save();
            painter->setFont(option.font);
            painter->setPen(option.palette.color(group, selected ? QPalette::HighlightedText
                                                                 : QPalette::Text));
            painter->setClipRect(option.rect, Qt::IntersectClip);
            // The line's box centred as the style centres it, the text on its baseline.
            const QFontMetricsF metrics(option.font);
            const QSize line(textRect.width(), qRound(metrics.ascent() + metrics.descent()));
            const QRect box = QStyle::alignedRect(option.direction, Qt::AlignLeft | Qt::AlignVCenter,
                                                  line, textRect);
            const QPointF baseline(box.left(), box.top() + metrics.ascent());
            // Most words fit: laid out once and drawn as laid out. Longer ones
            // end in an ellipsis.
            QTextLayout layout(text, option.font, painter->device());
            QTextOption noWrap;
            noWrap.setWrapMode(QTextOption::NoWrap);
            noWrap.setTextDirection(option.direction);
            layout.setTextOption(noWrap);
            layout.beginLayout();
            QTextLine first = layout.createLine();
            first.setLineWidth(textRect.width());
            layout.endLayout();
            // A line break (from a new line in the text) ends the first line early.
            if (first.textLength() == text.size() && first.naturalTextWidth() <= textRect.width()) {
                layout.draw(painter, baseline - QPointF(0, first.ascent()));
            } else {
                painter->drawText(baseline, option.fontMetrics.elidedText(text, Qt::ElideRight,
                                                                          textRect.width(),
                                                                          Qt::TextSingleLine));
            }
            painter->restore();
        }

        if (option.state & QStyle::State_HasFocus) {
            QStyleOptionFocusRect focus;
            focus.QStyleOption::operator=(option);
            focus.state |= QStyle::State_KeyboardFocusChange | QStyle::State_Item;
            focus.backgroundColor =
                option.palette.color(group, selected ? QPalette::Highlight : QPalette::Window);
            style->drawPrimitive(QStyle::PE_FrameFocusRect, &focus, painter, m_view);
        }
    }

protected:
    bool eventFilter(QObject *object, QEvent *event) override
    {
        auto *editor = qobject_cast<QWidget *>(object);
        if (editor && event->type() == QEvent::KeyPress) {
            const auto *key = static_cast<QKeyEvent *>(event);
            if (key->key() == Qt::Key_Tab || key->key() == Qt::Key_Backtab) {
                Q_EMIT commitData(editor);
                Q_EMIT closeEditor(editor, QAbstractItemDelegate::NoHint);
                QKeyEvent tab(QEvent::KeyPress, key->key(), key->modifiers(), key->text());
                QCoreApplication::sendEvent(m_view, &tab);
                return true;
            }
        }
        return QStyledItemDelegate::eventFilter(object, event);
    }

private:
    QTableView *m_view;
};

} // namespace

DBGrid::DBGrid(const QString &name, DataBar *source, QWidget *parent)
    : QWidget(parent),
      m_model(new data::RecordsetModel(source ? source->control() : nullptr, this))
{
    setObjectName(name);
    setAccessibleName(name);
    // Cells and headings alike, the caption too. Set before the parts are
    // made: the table measures its headers as it is made.
    setFont(tahoma(9));
    m_caption = new QLabel(this);
    m_view = new QTableView(this);

    m_caption->setObjectName(QStringLiteral("caption"));
    m_caption->setTextFormat(Qt::PlainText);
    m_caption->setAlignment(Qt::AlignCenter);
    m_caption->setFrameShape(QFrame::Panel);
    m_caption->setFrameShadow(QFrame::Raised);
    m_caption->setAutoFillBackground(true);
    m_caption->setBackgroundRole(QPalette::Button);
    m_caption->setForegroundRole(QPalette::ButtonText);
    m_caption->hide();

    m_view->setObjectName(name + QStringLiteral("Table"));
    m_view->setAccessibleName(name);
    m_view->setModel(m_model);
    m_view->setItemDelegate(new CellDelegate(m_view));
    m_view->setSelectionBehavior(QAbstractItemView::SelectItems);
    m_view->setSelectionMode(QAbstractItemView::SingleSelection);
    m_view->setEditTriggers(QAbstractItemView::DoubleClicked | QAbstractItemView::EditKeyPressed
                            | QAbstractItemView::AnyKeyPressed
                            | QAbstractItemView::SelectedClicked);
    m_view->setTabKeyNavigation(false);
    m_view->setWordWrap(false);
    m_view->setCornerButtonEnabled(false);
    m_view->setHorizontalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    m_view->setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);

    auto *selectors = new RecordSelectors(m_view, m_model);
    m_view->setVerticalHeader(selectors);
    // Every row has the same height, so a million rows cost no measuring; the
    // user may change it, for all rows at once.
    selectors->setSectionResizeMode(QHeaderView::Interactive);
    selectors->setDefaultSectionSize(m_view->fontMetrics().height() + 4);
    selectors->setMinimumSectionSize(m_view->fontMetrics().height() / 2);
    connect(selectors, &QHeaderView::sectionResized, this, [this](int, int, int size) {
        if (m_sizingRows)
            return;
        QScopedValueRollback<bool> guard(m_sizingRows, true);
        QHeaderView *header = m_view->verticalHeader();
        // One notice for the whole view, not one per row.
        const QSignalBlocker blocker(header);
        header->setDefaultSectionSize(size);
        m_view->doItemsLayout();
    });
    auto *columns = new ColumnHeaders(m_view);
    m_view->setHorizontalHeader(columns);
    columns->setSectionResizeMode(QHeaderView::Interactive);
    // Column widths come from the window's arithmetic; the grid keeps them as given.
    columns->setMinimumSectionSize(0);

    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addWidget(m_caption);
    layout->addWidget(m_view, 1);
    setFocusProxy(m_view);

    connect(m_view->selectionModel(), &QItemSelectionModel::currentRowChanged, this,
            [this](const QModelIndex &current, const QModelIndex &previous) {
                m_view->verticalHeader()->viewport()->update();
                if (previous.isValid() && previous.row() == m_model->pendingRow()
                    && current.row() != previous.row())
                    commitPendingRow();
            });
    connect(m_model, &QAbstractItemModel::modelReset, this, &DBGrid::applyColumnWidths);
    connect(qApp, &QApplication::focusChanged, this, [this](QWidget *old, QWidget *now) {
        // Focus that goes to another window (a message box, a dialog) comes back
        // to the grid; only a move to another control of this window leaves it.
        if (!old || !now || !isInGrid(old) || isInGrid(now) || now->window() != window())
            return;
        // After the focus change has finished: the question is a modal box.
        QTimer::singleShot(0, this, &DBGrid::commitPendingRow);
    });
    if (source)
        connect(source, &DataBar::recordsetAboutToChange, this, &DBGrid::commitPendingRow);
}

QString DBGrid::Caption() const
{
    return m_caption->text();
}

void DBGrid::setCaption(const QString &caption)
{
    m_caption->setText(caption);
    m_caption->setVisible(!caption.isEmpty());
    // Screen readers name the grid by what its caption bar says.
    const QString name = caption.trimmed().isEmpty() ? objectName() : caption.trimmed();
    setAccessibleName(name);
    m_view->setAccessibleName(name);
}

double DBGrid::Left() const
{
    return toTwips(x());
}

double DBGrid::Top() const
{
    return toTwips(y());
}

double DBGrid::Width() const
{
    return toTwips(width());
}

double DBGrid::Height() const
{
    return toTwips(height());
}

void DBGrid::setLeft(double twips)
{
    move(toPixels(twips), y());
}

void DBGrid::setTop(double twips)
{
    move(x(), toPixels(twips));
}

void DBGrid::setWidth(double twips)
{
    resize(std::max(0, toPixels(twips)), height());
}

void DBGrid::setHeight(double twips)
{
    resize(width(), std::max(0, toPixels(twips)));
}

int DBGrid::columnCount() const
{
    return m_model->columnCount();
}

double DBGrid::columnWidth(int column) const
{
    if (column >= 0 && column < columnCount())
        return toTwips(m_view->columnWidth(column));
    return toTwips(m_columnWidths.value(column, 0));
}

void DBGrid::setColumnWidth(int column, double twips)
{
    if (column < 0)
        return;
    // A width below nothing (a grid narrower than the formula allows) is none.
    const int pixels = std::max(0, toPixels(twips));
    m_columnWidths.insert(column, pixels);
    if (column < columnCount())
        m_view->setColumnWidth(column, pixels);
}

void DBGrid::applyColumnWidths()
{
    // Widths set before the columns existed (or of the record set before) carry over.
    for (auto it = m_columnWidths.cbegin(); it != m_columnWidths.cend(); ++it) {
        if (it.key() < columnCount())
            m_view->setColumnWidth(it.key(), it.value());
    }
}

bool DBGrid::isInGrid(const QWidget *w) const
{
    return w == m_view || m_view->isAncestorOf(w);
}

void DBGrid::finishEditing()
{
    QWidget *editor = QApplication::focusWidget();
    if (!editor || !m_view->viewport()->isAncestorOf(editor))
        return;
    QAbstractItemDelegate *delegate = m_view->itemDelegate();
    Q_EMIT delegate->commitData(editor);
    Q_EMIT delegate->closeEditor(editor, QAbstractItemDelegate::NoHint);
}

void DBGrid::commitPendingRow()
{
    if (m_committing)
        return;
    QScopedValueRollback<bool> guard(m_committing, true);
    finishEditing();
    if (m_model->pendingRow() < 0)
        return;

    int cancel = 0;
    Q_EMIT BeforeUpdate(cancel);
    if (m_model->pendingRow() < 0)
        return; // the record set went while the handler asked
    if (cancel != 0) {
        m_model->discardPendingRow();
    } else if (const data::DataError error = m_model->commitPendingRow()) {
        // Refused: the row shows what the file holds.
        m_model->discardPendingRow();
        Q_EMIT writeFailed(error);
    }
    m_view->verticalHeader()->viewport()->update();
}

} // namespace ui
