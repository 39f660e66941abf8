#pragma once

#include "data/boundfield.h"
#include "data/dataerror.h"
#include "data/recordset.h"

#include <QList>
#include <QObject>
#include <memory>

namespace data {

// The logic of a window's data control: a database name and a record source,
// the record set it opened (or one handed to it), the bound fields it fills and
// saves, and its three events. The visible part (arrows and caption) lives with
// the windows.
//
// Errors of calls made by a window's handler come back as values to that
// handler. Failures of the control's own actions (opening at load, the arrows,
// the save before a move, closing) are reported through Error; unless a handler
// sets Response to 0, unhandledError follows so that the control's own message
// can be shown.
class DataControl : public QObject, private RecordsetObserver
{
    Q_OBJECT

public:
    explicit DataControl(QObject *parent = nullptr);
    ~DataControl() override;

    QString DatabaseName() const { return m_databaseName; }
    void setDatabaseName(const QString &name) { m_databaseName = name; }
    QString RecordSource() const { return m_recordSource; }
    void setRecordSource(const QString &source) { m_recordSource = source; }
    int RecordsetType() const { return Recordset::Dynaset; }

    std::shared_ptr<data::Recordset> Recordset() const { return m_recordset; }
    // Replaces the record set (a search's result); the first record becomes
    // current and the bound controls follow.
    void setRecordset(std::shared_ptr<data::Recordset> recordset);

    // Reopens the database and the record source; the first record becomes current.
    DataError Refresh();

    // Starts opening `databaseName` and its `recordSource` in the background,
    // so that the first Refresh asking for the same two finds the record set
    // read (reading the keys of a large table takes milliseconds). That Refresh
    // takes it, as it was when the worker read it; when the worker failed, it
    // opens afresh and reports its own error. Later Refreshes always open
    // afresh. Meant for the start, before any window is made.
    static void prepare(const QString &databaseName, const QString &recordSource);
    // Forgets a prepared record set nobody took, once its worker is done: for
    // the program's end, while all the worker uses is still there.
    static void dropPrepared();
    // Writes the bound fields into the current record, or stores the new one.
    DataError UpdateRecord();

    // The control's own actions: errors go through Error.
    void open();  // when its window loads
    void close(); // when its window unloads: Validate(Close), then a save of changed fields
    void moveFirst();
    void movePrevious();
    void moveNext();
    void moveLast();

    void bind(BoundField *field);
    // Shows the current record (or the new one) in the bound fields.
    void showCurrentRecord();
    bool boundFieldsChanged() const;

Q_SIGNALS:
    void Validate(int &Action, int &Save);
    void Reposition();
    void Error(const data::DataError &DataErr, int &Response);
    void unhandledError(const data::DataError &DataErr);
    // The record set was replaced or reopened: views rebuild their columns.
    void recordsetReplaced();

private:
    DataError aboutToAct(int action) override;
    void repositioned() override;
    void raiseError(const DataError &error);
    DataError saveBoundFields();
    void userMove(int action);
    void detach(); // stops listening to the record set
    QVariant currentValue(const BoundField *field) const;
    int fieldIndex(const QString &name) const;

    QString m_databaseName;
    QString m_recordSource;
    std::shared_ptr<data::Recordset> m_recordset;
    QList<BoundField *> m_fields;
    bool m_inAction = false;
};

} // namespace data
