#pragma once

#include "data/dataerror.h"

#include <QAbstractTableModel>
#include <QHash>
#include <QPointer>

namespace data {

class DataControl;

// The rows of a data control's record set as a table, for the bound grid: one
// column per field, headed by the field's name. It follows a replaced record
// set. Edits are held for one row until the grid commits or discards them.
class RecordsetModel : public QAbstractTableModel
{
    Q_OBJECT

public:
    explicit RecordsetModel(DataControl *control, QObject *parent = nullptr);

    int rowCount(const QModelIndex &parent = {}) const override;
    int columnCount(const QModelIndex &parent = {}) const override;
    QVariant data(const QModelIndex &index, int role = Qt::DisplayRole) const override;
    QVariant headerData(int section, Qt::Orientation orientation,
                        int role = Qt::DisplayRole) const override;
    Qt::ItemFlags flags(const QModelIndex &index) const override;
    bool setData(const QModelIndex &index, const QVariant &value, int role = Qt::EditRole) override;

    // The row whose edited cells are not yet written, or -1.
    int pendingRow() const { return m_pendingRow; }
    DataError commitPendingRow();
    void discardPendingRow();

private:
    void reset();

    QPointer<DataControl> m_control;
    int m_pendingRow = -1;
    QHash<int, QVariant> m_pendingValues; // column -> edited value
};

} // namespace data
