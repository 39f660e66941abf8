#pragma once

#include "data/dataerror.h"

#include <QList>
#include <QStringList>
#include <QVariant>
#include <memory>
#include <vector>

namespace data {

class Database;

// What a data control is told by the record set it owns. aboutToAct runs before
// an action that leaves or changes the current record (the data control's
// Validate, and the save of changed bound boxes); an error it returns cancels
// the action. repositioned runs after a record became current.
class RecordsetObserver
{
public:
    virtual ~RecordsetObserver() = default;
    virtual DataError aboutToAct(int action) = 0;
    virtual void repositioned() = 0;
};

// A dynaset: the keys of the rows a statement selected, in its order, with the
// rows' values read on demand. Rows added through it join its end; rows deleted
// through it leave it.
class Recordset
{
public:
    enum Type { Table = 0, Dynaset = 1 };

    // Actions, numbered as the data control's Validate reports them.
    enum Action {
        ActionCancel = 0,
        ActionMoveFirst = 1,
        ActionMovePrevious = 2,
        ActionMoveNext = 3,
        ActionMoveLast = 4,
        ActionAddNew = 5,
        ActionUpdate = 6,
        ActionDelete = 7,
        ActionFind = 8,
        ActionBookmark = 9,
        ActionClose = 10,
        ActionUnload = 11,
    };

    Recordset(std::shared_ptr<Database> db, QString table, QStringList fields,
              std::vector<qint64> keys);
    ~Recordset();

    int Type() const { return Dynaset; }
    const QStringList &fieldNames() const { return m_fields; }
    int fieldCount() const { return int(m_fields.size()); }
    QString fieldName(int i) const { return m_fields.value(i); }
    QString tableName() const { return m_table; }
    std::shared_ptr<Database> database() const { return m_db; }

    int RecordCount() const { return int(m_keys.size()); }
    bool Eof() const;
    bool Bof() const;
    // 0-based; -1 when no record is current (empty set, past either end,
    // after Delete, while a new record is being added).
    int AbsolutePosition() const;

    DataError MoveFirst();
    DataError MovePrevious();
    DataError MoveNext();
    DataError MoveLast(int options = 0);
    // Makes the record at `position` current (the grid's row); observers see
    // `action` (a bookmark move unless told otherwise).
    DataError moveTo(int position, int action = ActionBookmark);
    // The data control's arrows: like the moves above, but the previous and the
    // next move stop at the first and the last record instead of BOF and EOF.
    DataError moveStoppingAtEnds(int action);

    // A bookmark is the row's key.
    qint64 Bookmark() const;
    DataError setBookmark(qint64 bookmark);
    qint64 LastModified() const { return m_lastModified; }

    // Starts a new record; the current record stays current underneath and is
    // current again after the new record is saved or dropped.
    DataError AddNew();
    bool isAdding() const { return m_adding; }
    void CancelUpdate();

    // Deletes the current record; none is current until a move.
    DataError Delete();

    // The current record's value of field `field` (a new record's: null).
    QVariant value(int field) const;
    // Writes `values` (one per field) into the current record, or stores the
    // new record after AddNew. One transaction.
    DataError Update(const QList<QVariant> &values);

    // Random access for the grid.
    QVariant valueAt(int position, int field) const;
    DataError updateAt(int position, const QList<QVariant> &values);

    void setObserver(RecordsetObserver *observer) { m_observer = observer; }
    RecordsetObserver *observer() const { return m_observer; }

private:
    enum class Step { First, Previous, Next, Last, Index, PreviousStop, NextStop };

    DataError act(int action);
    DataError move(int action, Step step, int index = 0);
    DataError readRow(qint64 key, QList<QVariant> *row) const;
    DataError checkValues(const QList<QVariant> &values) const;
    DataError writeRow(qint64 key, const QList<QVariant> &values);
    bool hasCurrent() const;
    void notifyRepositioned();

    std::shared_ptr<Database> m_db;
    QString m_table;
    QStringList m_fields;
    std::vector<qint64> m_keys;
    int m_index = -1;             // current position; may equal -1 or size() (BOF/EOF)
    bool m_currentDeleted = false; // the record at m_index was deleted, none current
    bool m_adding = false;
    qint64 m_lastModified = 0;
    RecordsetObserver *m_observer = nullptr;
    struct Cache;
    std::unique_ptr<Cache> m_cache;
};

} // namespace data
