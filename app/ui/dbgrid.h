#pragma once

#include "data/recordsetmodel.h"

#include <QHash>
#include <QTableView>
#include <QWidget>

class QLabel;

namespace ui {

class DataBar;

// The data-bound grid: a caption bar over a table of the data control's record
// set, one column per field headed by its name, record selectors at the left.
// Cells can be edited; rows cannot be added or deleted. Before a row whose cells
// changed is written (when the current row changes, the grid loses the focus or
// the record set is replaced), BeforeUpdate is raised; Cancel set to true drops
// the edit and the row shows its stored values again.
class DBGrid : public QWidget
{
    Q_OBJECT

public:
    DBGrid(const QString &name, DataBar *source, QWidget *parent);

    QString Caption() const;
    void setCaption(const QString &caption);

    // In twips, as single-precision numbers; the grid keeps whole pixels, so
    // Width and Height read back what it holds.
    double Left() const;
    double Top() const;
    double Width() const;
    double Height() const;
    void setLeft(double twips);
    void setTop(double twips);
    void setWidth(double twips);
    void setHeight(double twips);

    int columnCount() const;
    double columnWidth(int column) const;
    void setColumnWidth(int column, double twips);

    QTableView *view() const { return m_view; }
    data::RecordsetModel *model() const { return m_model; }

    // Writes a pending edited row now (asks BeforeUpdate first). The grid does
    // this itself when the current row changes, when the focus moves to another
    // control of the window and when its DataBar's record set is replaced or
    // reread; a window that unloads with an edit pending calls it to keep it.
    void commitPendingRow();

Q_SIGNALS:
    void BeforeUpdate(int &Cancel);
    // A confirmed write that the database refused.
    void writeFailed(const data::DataError &error);

private:
    void applyColumnWidths();
    bool isInGrid(const QWidget *w) const;
    // Hands an open cell editor's text to the model and closes the editor.
    void finishEditing();

    QLabel *m_caption = nullptr;
    QTableView *m_view = nullptr;
    data::RecordsetModel *m_model;
    QHash<int, int> m_columnWidths; // pixels, by column, as last set
    bool m_committing = false;
    bool m_sizingRows = false;
};

} // namespace ui
