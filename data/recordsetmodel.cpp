/*
 * Shows the data control's current record set as a grid model, with one column per field and the
 * field names as horizontal headers. The record set is fetched from the control on every call, and
 * replacing or destroying the control resets the model. Edits go into m_pendingRow/m_pendingValues
 * and are laid over the stored values in data(). commitPendingRow writes the whole row with
 * updateAt; discardPendingRow drops the edits. Only one row can hold edits at a time.
 */
#include "data/recordsetmodel.h"

#include "data/datacontrol.h"

namespace data {

RecordsetModel::RecordsetModel(DataControl *control, QObject *parent)
    : QAbstractTableModel(parent), m_control(control)
{
    if (control) {
        connect(control, &DataControl::recordsetReplaced, this, &RecordsetModel::reset);
        connect(control, &QObject::destroyed, this, [this] {
            // Runs during the control's destruction, so the pointer is cleared here rather than
            // left for QPointer.
            m_control = nullptr; // never read a control that is half destroyed
            reset();
        });
    }
}

namespace {

std::shared_ptr<Recordset> recordsetOf(const QPointer<DataControl> &control)
{
    // The record set is looked up on every call, so the model always follows the one the control
    // holds now.
    return control ? control->Recordset() : nullptr;
}

} // namespace

int RecordsetModel::rowCount(const QModelIndex &parent) const
{
    const auto rs = recordsetOf(m_control);
    return parent.isValid() || !rs ? 0 : rs->RecordCount();
}

int RecordsetModel::columnCount(const QModelIndex &parent) const
{
    const auto rs = recordsetOf(m_control);
    return parent.isValid() || !rs ? 0 : rs->fieldCount();
}

QVariant RecordsetModel::data(const QModelIndex &index, int role) const
{
    if (!index.isValid() || (role != Qt::DisplayRole && role != Qt::EditRole))
        return QVariant();
    const auto rs = recordsetOf(m_control);
    if (!rs)
        return QVariant();
    // An edited but uncommitted cell shows its new value. Other cells of that row still come from
    // the record set.
    if (index.row() == m_pendingRow) {
        const auto edited = m_pendingValues.constFind(index.column());
        if (edited != m_pendingValues.constEnd())
            return *edited;
    }
    return rs->valueAt(index.row(), index.column()); // read on demand
}

QVariant RecordsetModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (orientation == Qt::Horizontal && role == Qt::DisplayRole) {
        const auto rs = recordsetOf(m_control);
        return rs ? QVariant(rs->fieldName(section)) : QVariant();
    }
    return QAbstractTableModel::headerData(section, orientation, role);
}

Qt::ItemFlags RecordsetModel::flags(const QModelIndex &index) const
{
    if (!index.isValid())
        return Qt::NoItemFlags;
    // Every valid cell can be edited; field limits are enforced only when the row is written.
    return Qt::ItemIsSelectable | Qt::ItemIsEnabled | Qt::ItemIsEditable;
}

bool RecordsetModel::setData(const QModelIndex &index, const QVariant &value, int role)
{
    if (!index.isValid() || role != Qt::EditRole || !recordsetOf(m_control))
        return false;
    // One row at a time: the grid commits or discards a row before editing another.
    if (m_pendingRow >= 0 && m_pendingRow != index.row())
        return false;
    // A value equal to what the cell shows starts no pending row.
    if (data(index, Qt::EditRole) == value)
        return true;
    m_pendingRow = index.row();
    m_pendingValues.insert(index.column(), value);
    Q_EMIT dataChanged(index, index, {Qt::DisplayRole, Qt::EditRole});
    // The row's vertical header is refreshed along with the cell.
    Q_EMIT headerDataChanged(Qt::Vertical, index.row(), index.row());
    return true;
}

DataError RecordsetModel::commitPendingRow()
{
    if (m_pendingRow < 0)
        return DataError();
    const auto rs = recordsetOf(m_control);
    if (!rs) {
        discardPendingRow();
        return makeError(kNoCurrentRecord);
    }
    QList<QVariant> values;
    // Unedited columns are filled with the stored values. With three fields and column 1 edited,
    // the row written is [stored 0, edited 1, stored 2].
    for (int column = 0; column < rs->fieldCount(); ++column) {
        const auto edited = m_pendingValues.constFind(column);
        values.append(edited != m_pendingValues.cend() ? *edited
                                                       : rs->valueAt(m_pendingRow, column));
    }
    // Kept pending on failure, so the grid can show the edit or drop it.
    if (DataError error = rs->updateAt(m_pendingRow, values))
        return error;
    discardPendingRow();
    return DataError();
}

void RecordsetModel::discardPendingRow()
{
    if (m_pendingRow < 0)
        return;
    const int row = m_pendingRow;
    m_pendingRow = -1;
    m_pendingValues.clear();
    // Counts are taken after the edits are cleared, and the signals are sent only if the row still
    // exists.
    const int lastColumn = columnCount() - 1;
    if (row < rowCount() && lastColumn >= 0) {
        Q_EMIT dataChanged(index(row, 0), index(row, lastColumn), {Qt::DisplayRole, Qt::EditRole});
        Q_EMIT headerDataChanged(Qt::Vertical, row, row);
    }
}

void RecordsetModel::reset()
{
    // A reset drops pending edits without writing them.
    beginResetModel();
    m_pendingRow = -1;
    m_pendingValues.clear();
    endResetModel();
}

} // namespace data
