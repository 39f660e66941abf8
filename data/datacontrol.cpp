/*
 * Links a window's bound fields to one record set: it opens the database and record source, or
 * takes a record set a worker opened ahead, then makes the first record current and fills the
 * fields. As the record set's observer it raises Validate before each record set action, so a
 * handler can cancel it or ask for a save, and it refreshes the fields on repositioned. A save
 * copies the current record's values, overlays the bound fields' values and hands the row to
 * Update. The control's own failures go through raiseError, and m_inAction stops a nested
 * Validate.
 */
#include "data/datacontrol.h"

#include "data/background.h"
#include "data/database.h"

#include <QScopedValueRollback>

#include <future>
#include <optional>

namespace data {

namespace {

// The record set a worker opens ahead for the first Refresh that asks for it.
struct PreparedRecordset
{
    QString databaseName;
    QString recordSource;
    std::future<std::shared_ptr<Recordset>> recordset;
};

std::optional<PreparedRecordset> &prepared()
{
    // A single pending preparation for the whole program; a second prepare replaces the first.
    static std::optional<PreparedRecordset> recordset;
    return recordset;
}

// The prepared record set, when it was prepared for these names and opened;
// taken once.
std::shared_ptr<Recordset> takePrepared(const QString &databaseName, const QString &recordSource)
{
    auto &ahead = prepared();
    // A request for other names leaves the preparation in place, so a later matching Refresh can
    // still take it.
    if (!ahead || ahead->databaseName != databaseName || ahead->recordSource != recordSource)
        return nullptr;
    // get() waits for the worker to finish; a worker that failed yields nullptr, and Refresh then
    // opens afresh and reports its own error.
    std::shared_ptr<Recordset> recordset = ahead->recordset.get();
    ahead.reset();
    return recordset;
}

} // namespace

void DataControl::prepare(const QString &databaseName, const QString &recordSource)
{
    // The names are captured by value because the worker runs after this call returns; the
    // worker's error is dropped and only a null result shows failure.
    prepared() = PreparedRecordset{
        databaseName, recordSource,
        startInBackground([databaseName, recordSource] {
            DataError error;
            const auto db = Database::OpenDatabase(databaseName, &error);
            return db ? db->OpenRecordset(recordSource, &error) : nullptr;
        })};
}

void DataControl::dropPrepared()
{
    prepared().reset();
}

DataControl::DataControl(QObject *parent) : QObject(parent) {}

DataControl::~DataControl()
{
    detach();
}

void DataControl::detach()
{
    // The observer is cleared only if it is still this control, so a record set now watched by
    // someone else keeps its observer.
    if (m_recordset && m_recordset->observer() == static_cast<RecordsetObserver *>(this))
        m_recordset->setObserver(nullptr);
}

void DataControl::setRecordset(std::shared_ptr<data::Recordset> recordset)
{
    detach();
    m_recordset = std::move(recordset);
    if (m_recordset) {
        // Positioned before the control listens: opening raises no Validate.
        m_recordset->setObserver(nullptr);
        m_recordset->CancelUpdate();
        // An empty set is not moved, so it has no current record and the fields show nulls.
        if (m_recordset->RecordCount() > 0)
            m_recordset->MoveFirst();
        m_recordset->setObserver(this);
    }
    // recordsetReplaced comes before the values are shown, so views rebuild their columns before
    // they are filled.
    Q_EMIT recordsetReplaced();
    showCurrentRecord();
    Q_EMIT Reposition();
}

DataError DataControl::Refresh()
{
    auto recordset = takePrepared(m_databaseName, m_recordSource);
    if (!recordset) {
        DataError error;
        const auto db = Database::OpenDatabase(m_databaseName, &error);
        if (!db)
            return error;
        recordset = db->OpenRecordset(m_recordSource, &error);
        if (!recordset)
            return error;
    }
    setRecordset(std::move(recordset)); // unsaved typing is dropped
    return DataError();
}

DataError DataControl::UpdateRecord()
{
    if (!m_recordset)
        return makeError(kNoCurrentRecord, QStringLiteral("The data control has no open records."));
    // Read before the save, because storing a new record ends adding.
    const bool adding = m_recordset->isAdding();
    if (DataError error = saveBoundFields())
        return error;
    if (adding) {
        // The record current before the new one is current again.
        Q_EMIT Reposition();
    }
    return DataError();
}

void DataControl::open()
{
    if (DataError error = Refresh()) {
        showCurrentRecord();
        raiseError(error);
    }
}

void DataControl::close()
{
    if (!m_recordset)
        return;
    int Action = Recordset::ActionClose;
    // Save starts as 1 when any box was edited, and a handler may set it to 0 to drop the edits.
    // Action is not read afterwards, so closing cannot be cancelled.
    int Save = boundFieldsChanged() ? 1 : 0;
    {
        QScopedValueRollback<bool> guard(m_inAction, true);
        Q_EMIT Validate(Action, Save);
    }
    // Checked again because a Validate handler may have reset the boxes.
    if (Save != 0 && boundFieldsChanged()) {
        if (DataError error = saveBoundFields())
            raiseError(error);
    }
    detach();
    m_recordset.reset();
    Q_EMIT recordsetReplaced();
}

void DataControl::moveFirst()
{
    userMove(Recordset::ActionMoveFirst);
}

void DataControl::movePrevious()
{
    userMove(Recordset::ActionMovePrevious);
}

void DataControl::moveNext()
{
    userMove(Recordset::ActionMoveNext);
}

void DataControl::moveLast()
{
    userMove(Recordset::ActionMoveLast);
}

void DataControl::userMove(int action)
{
    if (!m_recordset || (m_recordset->RecordCount() == 0 && !m_recordset->isAdding()))
        return; // no record to go to
    const DataError error = m_recordset->moveStoppingAtEnds(action);
    // kCancelled means a Validate handler cancelled the move, which the user chose, so nothing is
    // reported.
    if (!error || error.number == kCancelled)
        return;
    if (error.number == kNoCurrentRecord && m_recordset->RecordCount() == 0) {
        // A new record was dropped unsaved and the set is empty: show that.
        showCurrentRecord();
        Q_EMIT Reposition();
        return;
    }
    raiseError(error);
}

void DataControl::bind(BoundField *field)
{
    if (!field || m_fields.contains(field))
        return;
    m_fields.append(field);
    field->setBoundValue(currentValue(field));
}

QVariant DataControl::currentValue(const BoundField *field) const
{
    if (!m_recordset)
        return QVariant();
    // A data field with no matching column has index -1 and shows null.
    const int i = fieldIndex(field->dataField());
    return i >= 0 ? m_recordset->value(i) : QVariant(); // null while adding or off the ends
}

void DataControl::showCurrentRecord()
{
    for (BoundField *field : std::as_const(m_fields))
        field->setBoundValue(currentValue(field));
}

bool DataControl::boundFieldsChanged() const
{
    for (const BoundField *field : m_fields) {
        if (field->isChanged())
            return true;
    }
    return false;
}

int DataControl::fieldIndex(const QString &name) const
{
    if (!m_recordset)
        return -1;
    const QStringList &names = m_recordset->fieldNames();
    for (int i = 0; i < names.size(); ++i) {
        // Names match regardless of letter case, and the first match wins.
        if (names[i].compare(name, Qt::CaseInsensitive) == 0)
            return i;
    }
    return -1;
}

DataError DataControl::aboutToAct(int action)
{
    // A move that a Validate handler starts runs without a second Validate and without a save.
    if (m_inAction)
        return DataError(); // an action started from a Validate handler
    QScopedValueRollback<bool> guard(m_inAction, true);
    int Action = action;
    int Save = boundFieldsChanged() ? 1 : 0;
    Q_EMIT Validate(Action, Save);
    // The record set receives kCancelled and does not perform the action.
    if (Action == Recordset::ActionCancel)
        return makeError(kCancelled);
    if (Save != 0 && boundFieldsChanged())
        return saveBoundFields();
    return DataError();
}

void DataControl::repositioned()
{
    showCurrentRecord();
    Q_EMIT Reposition();
}

void DataControl::raiseError(const DataError &error)
{
    // Response starts at 1, so unhandledError follows unless some handler sets it to 0.
    int Response = 1;
    Q_EMIT Error(error, Response);
    if (Response != 0)
        Q_EMIT unhandledError(error);
}

DataError DataControl::saveBoundFields()
{
    if (!m_recordset)
        return makeError(kNoCurrentRecord, QStringLiteral("The data control has no open records."));
    const bool adding = m_recordset->isAdding();
    // A negative position means the set is before the first or after the last record, so there is
    // nothing to write.
    if (!adding && m_recordset->AbsolutePosition() < 0)
        return makeError(kNoCurrentRecord);
    QList<QVariant> values;
    // The row starts from the stored values so that unbound columns keep them. For example, with
    // three columns and only column 1 bound, values[0] and values[2] stay as stored and values[1]
    // takes the box's value.
    for (int i = 0; i < m_recordset->fieldCount(); ++i)
        values.append(m_recordset->value(i)); // null while adding
    for (const BoundField *field : std::as_const(m_fields)) {
        const int i = fieldIndex(field->dataField());
        if (i >= 0)
            values[i] = field->boundValue();
    }
    if (DataError error = m_recordset->Update(values))
        return error;
    showCurrentRecord(); // the stored values; the boxes count as unchanged again
    return DataError();
}

} // namespace data
