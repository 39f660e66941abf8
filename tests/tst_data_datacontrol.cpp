// The data control's events, bound fields and saves, and the grid's table model.
#include "data/boundfield.h"
#include "data/database.h"
#include "data/datacontrol.h"
#include "data/names.h"
#include "data/recordset.h"
#include "data/recordsetmodel.h"

#include <QDir>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>

#include <sqlite3.h>

using namespace data;

namespace {

// A bound text box without the widget.
class Field : public BoundField
{
public:
    // The name is what dataField returns, so the control matches each Field to a column of the
    // record source by it; m_changed starts false, so a newly bound field never counts as typed.
    explicit Field(QString name) : m_name(std::move(name)) {}
    QString dataField() const override { return m_name; }
    QVariant boundValue() const override { return m_text; }
    // A value written by the control clears the changed flag, so a record the control has just
    // shown is never taken for the user's typing; only type() sets the flag.
    void setBoundValue(const QVariant &value) override
    {
        m_text = value.toString();
        m_changed = false;
    }
    bool isChanged() const override { return m_changed; }

    // Stands in for the user typing: it sets the text and marks the field changed, which is what
    // makes Validate report Save as 1 and the control write the row on the next move or close.
    void type(const QString &text)
    {
        m_text = text;
        m_changed = true;
    }
    QString text() const { return m_text; }

private:
    QString m_name;
    QString m_text;
    bool m_changed = false;
};

// Writes straight to the file through SQLite, outside the control, so tests can seed rows or
// change them behind the control's back; a failing QCOMPARE here returns from this helper only,
// though QtTest still records the failure.
void exec(const QString &path, const QString &sql)
{
    sqlite3 *db = nullptr;
    QCOMPARE(sqlite3_open(path.toUtf8().constData(), &db), SQLITE_OK);
    // sqlite3_exec runs every statement in the string, so init can send both INSERTs in one call.
    QCOMPARE(sqlite3_exec(db, sql.toUtf8().constData(), nullptr, nullptr, nullptr), SQLITE_OK);
    sqlite3_close(db);
}

// Reads the first column of every row the query yields, as text, over its own connection, so the
// result shows what is on disk rather than what the control holds.
QStringList column(const QString &path, const char *sql)
{
    sqlite3 *db = nullptr;
    sqlite3_open(path.toUtf8().constData(), &db);
    sqlite3_stmt *stmt = nullptr;
    sqlite3_prepare_v2(db, sql, -1, &stmt, nullptr);
    QStringList out;
    while (sqlite3_step(stmt) == SQLITE_ROW)
        out.append(QString::fromUtf8(reinterpret_cast<const char *>(sqlite3_column_text(stmt, 0))));
    sqlite3_finalize(stmt);
    sqlite3_close(db);
    return out;
}

QStringList lessonTitles(const QString &path)
{
    // Ordering by rowid keeps the seeded lessons in the order init inserted them, so a record
    // added later shows up after them.
    return column(path, "SELECT TITULLI FROM MESIMET ORDER BY rowid");
}

} // namespace

// Each test gets a fresh temporary directory made current, a dictionary file seeded with three
// lessons and three words, and a DataControl on MESIMET with two bound fields; every signal the
// control raises is logged as one line in m_events, so tests compare the exact sequence.
class tst_data_datacontrol : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void init();
    void cleanup();

    void openShowsTheFirstRecord();
    void openFailureGoesThroughError();
    void errorResponseZeroStopsTheControlsMessage();
    void arrowsRaiseValidateThenReposition();
    void arrowsStopAtEitherEnd();
    void typedChangeIsSavedBeforeAMove();
    void validateCanDropTheSave();
    void validateCanCancelTheAction();
    void failedSaveKeepsTheRecordAndReportsError();
    void addNewThenUpdateRecordThenBookmark();
    void addNewThenArrowSavesTheNewRecord();
    void addNewWithoutTypingIsDropped();
    void updateRecordWritesTheCurrentRecord();
    void deleteThenMoveNextThenMoveLast();
    void deleteOfTheOnlyRecordThenMoveLastFails();
    void callsFromCodeReturnErrors();
    void refreshDropsTypingAndRereads();
    void setRecordsetReplacesAndShowsTheFirst();
    void preparedRecordsetServesOnlyTheFirstMatchingOpen();
    void failedPreparationOpensAfresh();
    void closeValidatesThenSaves();

    void modelShowsTheRecordset();
    void modelHoldsOneEditedRow();
    void modelFollowsAReplacedRecordset();
    void modelCommitFailureKeepsTheEdit();

private:
    // Opens, checks that a recordset came back, and clears the log, so a test sees only the events
    // of the steps it takes itself.
    void openLessons();

    std::unique_ptr<QTemporaryDir> m_dir;
    // Restored in cleanup, since init changes the process's current directory.
    QString m_oldCurrent;
    QString m_path;
    std::unique_ptr<DataControl> m_control;
    std::unique_ptr<Field> m_title;
    std::unique_ptr<Field> m_text;
    // One line per signal, in the order raised, such as "Validate 3 1" or "Reposition 0".
    QStringList m_events;
};

void tst_data_datacontrol::init()
{
    m_dir = std::make_unique<QTemporaryDir>();
    m_oldCurrent = QDir::currentPath();
    // The current directory is the temporary one, so the database name given to the control
    // resolves against the file created here.
    QVERIFY(QDir::setCurrent(m_dir->path()));
    m_path = m_dir->filePath(QLatin1String(kDatabaseFile));
    // Success is a falsy result, hence the negation.
    QVERIFY(!createDictionary(m_path));
    // The words go in as cab, about, ab; the model tests index rows in this insertion order, so
    // row 1 is about and row 2 is ab.
    exec(m_path,
         QStringLiteral("INSERT INTO MESIMET VALUES('L1','one'),('L2','two'),('L3','three');"
                        "INSERT INTO TERVAK VALUES('cab','taksi'),('about','rreth'),"
                        "('ab','ab')"));
    m_control = std::make_unique<DataControl>();
    // The control reads nothing here; the name and table only take effect at open().
    m_control->setDatabaseName(QStringLiteral("TERVAK.MDB"));
    m_control->setRecordSource(QStringLiteral("MESIMET"));
    m_title = std::make_unique<Field>(QStringLiteral("TITULLI"));
    m_text = std::make_unique<Field>(QStringLiteral("MESIMI"));
    // Both fields are bound by raw pointer, which is why cleanup destroys the control first.
    m_control->bind(m_title.get());
    m_control->bind(m_text.get());
    m_events.clear();
    // Action and Save arrive by reference; this logger is connected before any handler a test
    // adds, and Qt calls direct connections in connection order, so the log shows the values as
    // the control raised them, before a later handler changes them.
    connect(m_control.get(), &DataControl::Validate, this, [this](int &Action, int &Save) {
        m_events.append(QStringLiteral("Validate %1 %2").arg(Action).arg(Save));
    });
    connect(m_control.get(), &DataControl::Reposition, this, [this] {
        const auto rs = m_control->Recordset();
        // -2 marks a Reposition with no recordset, apart from the -1 the tests see on a new record
        // or past the end.
        m_events.append(QStringLiteral("Reposition %1").arg(rs ? rs->AbsolutePosition() : -2));
    });
    // Response is left alone here, so unhandledError follows every Error unless another handler
    // sets it to zero.
    connect(m_control.get(), &DataControl::Error, this, [this](const DataError &error, int &) {
        m_events.append(QStringLiteral("Error %1").arg(error.number));
    });
    connect(m_control.get(), &DataControl::unhandledError, this, [this](const DataError &error) {
        m_events.append(QStringLiteral("unhandled %1").arg(error.number));
    });
}

void tst_data_datacontrol::cleanup()
{
    // The control goes before the fields it points to, and the current directory is restored
    // before the temporary directory is removed.
    m_control.reset();
    m_title.reset();
    m_text.reset();
    QDir::setCurrent(m_oldCurrent);
    m_dir.reset();
}

void tst_data_datacontrol::openLessons()
{
    m_control->open();
    QVERIFY(m_control->Recordset());
    m_events.clear();
}

void tst_data_datacontrol::openShowsTheFirstRecord()
{
    // Opening shows record 0 with a single Reposition and no Validate.
    m_control->open();
    QCOMPARE(m_events, QStringList{QStringLiteral("Reposition 0")});
    QCOMPARE(m_title->text(), QStringLiteral("L1"));
    QCOMPARE(m_text->text(), QStringLiteral("one"));
    QCOMPARE(m_control->RecordsetType(), 1);
    // Values the control wrote into the fields do not count as changes.
    QVERIFY(!m_control->boundFieldsChanged());
}

void tst_data_datacontrol::openFailureGoesThroughError()
{
    // With the file gone, open fails; the error is logged by Error first and then by
    // unhandledError, and no recordset is left.
    QVERIFY(QFile::remove(m_path));
    m_control->open();
    QCOMPARE(m_events,
             (QStringList{QStringLiteral("Error 3024"), QStringLiteral("unhandled 3024")}));
    QVERIFY(!m_control->Recordset());
    QCOMPARE(m_title->text(), QString());
    // Arrows on a control with no records do nothing.
    m_events.clear();
    m_control->moveNext();
    m_control->close();
    QVERIFY(m_events.isEmpty());
}

void tst_data_datacontrol::errorResponseZeroStopsTheControlsMessage()
{
    // This handler runs after the logger and sets Response to 0, so the Error line is logged but
    // unhandledError is never raised.
    connect(m_control.get(), &DataControl::Error, this,
            [](const DataError &, int &Response) { Response = 0; });
    m_control->setDatabaseName(QStringLiteral("missing.mdb"));
    m_control->open();
    QCOMPARE(m_events, QStringList{QStringLiteral("Error 3024")});
}

void tst_data_datacontrol::arrowsRaiseValidateThenReposition()
{
    // Each arrow raises Validate with its action number and the Save flag, 0 here as nothing was
    // typed, then Reposition with the new position.
    openLessons();
    m_control->moveNext();
    QCOMPARE(m_events, (QStringList{"Validate 3 0", "Reposition 1"}));
    QCOMPARE(m_title->text(), QStringLiteral("L2"));
    m_events.clear();
    // moveLast, movePrevious and moveFirst report actions 4, 2 and 1; with three rows the
    // positions go 2, 1, 0.
    m_control->moveLast();
    m_control->movePrevious();
    m_control->moveFirst();
    QCOMPARE(m_events, (QStringList{"Validate 4 0", "Reposition 2", "Validate 2 0", "Reposition 1",
                                    "Validate 1 0", "Reposition 0"}));
}

void tst_data_datacontrol::arrowsStopAtEitherEnd()
{
    openLessons();
    // The arrows stop at either end without going to EOF or raising Error, unlike
    // Recordset::MoveNext, which does reach EOF in the delete tests.
    m_control->movePrevious();
    QCOMPARE(m_control->Recordset()->AbsolutePosition(), 0);
    m_control->moveLast();
    m_control->moveNext();
    m_control->moveNext();
    QCOMPARE(m_control->Recordset()->AbsolutePosition(), 2);
    QVERIFY(!m_control->Recordset()->Eof());
    QCOMPARE(m_title->text(), QStringLiteral("L3"));
    QVERIFY(!m_events.join(QLatin1Char(' ')).contains(QLatin1String("Error")));
}

void tst_data_datacontrol::typedChangeIsSavedBeforeAMove()
{
    openLessons();
    // Typing makes Validate report Save 1; the row is written before the move, so the file holds
    // the new title and the field then shows L2, unchanged.
    m_title->type(QStringLiteral("L1 changed"));
    QVERIFY(m_control->boundFieldsChanged());
    m_control->moveNext();
    QCOMPARE(m_events, (QStringList{"Validate 3 1", "Reposition 1"}));
    QCOMPARE(lessonTitles(m_path), (QStringList{"L1 changed", "L2", "L3"}));
    QCOMPARE(m_title->text(), QStringLiteral("L2"));
    QVERIFY(!m_control->boundFieldsChanged());
}

void tst_data_datacontrol::validateCanDropTheSave()
{
    openLessons();
    // Connected after the logger, this handler clears Save; the move still happens but the typed
    // title is never written.
    connect(m_control.get(), &DataControl::Validate, this, [](int &, int &Save) { Save = 0; });
    m_title->type(QStringLiteral("dropped"));
    m_control->moveNext();
    QCOMPARE(lessonTitles(m_path), (QStringList{"L1", "L2", "L3"}));
    QCOMPARE(m_title->text(), QStringLiteral("L2"));
}

void tst_data_datacontrol::validateCanCancelTheAction()
{
    openLessons();
    // Setting Action to 0 cancels the move: no Reposition follows, the position stays 0 and the
    // typed text stays in the field.
    connect(m_control.get(), &DataControl::Validate, this, [](int &Action, int &) { Action = 0; });
    m_title->type(QStringLiteral("kept"));
    m_control->moveNext();
    QCOMPARE(m_events, QStringList{"Validate 3 1"});
    QCOMPARE(m_control->Recordset()->AbsolutePosition(), 0);
    QCOMPARE(m_title->text(), QStringLiteral("kept"));
    // A direct Recordset::MoveNext also goes through Validate, so the same handler cancels it and
    // the call returns kCancelled.
    QCOMPARE(m_control->Recordset()->MoveNext().number, int(kCancelled));
    QCOMPARE(lessonTitles(m_path), (QStringList{"L1", "L2", "L3"}));
}

void tst_data_datacontrol::failedSaveKeepsTheRecordAndReportsError()
{
    openLessons();
    // 51 characters is too long for the title column here; the failed save stops the move, keeps
    // the text in the field and raises Error with no Reposition.
    m_title->type(QString(51, QLatin1Char('x')));
    m_control->moveNext();
    QCOMPARE(m_events, (QStringList{"Validate 3 1", "Error 3163", "unhandled 3163"}));
    QCOMPARE(m_control->Recordset()->AbsolutePosition(), 0);
    QCOMPARE(m_title->text(), QString(51, QLatin1Char('x')));
    QCOMPARE(lessonTitles(m_path), (QStringList{"L1", "L2", "L3"}));
}

void tst_data_datacontrol::addNewThenUpdateRecordThenBookmark()
{
    openLessons();
    m_control->moveNext();
    m_events.clear();
    const auto rs = m_control->Recordset();
    // AddNew asks Validate with action 5, then shows a blank record at position -1.
    QVERIFY(!rs->AddNew());
    QCOMPARE(m_events, (QStringList{"Validate 5 0", "Reposition -1"}));
    QCOMPARE(m_title->text(), QString());
    m_title->type(QStringLiteral("L4"));
    m_text->type(QStringLiteral("four"));
    m_events.clear();
    // UpdateRecord saves the new row and goes back to the record that was current before it,
    // raising only Reposition, with no Validate.
    QVERIFY(!m_control->UpdateRecord());
    // The record current before the new one is shown again.
    QCOMPARE(m_events, QStringList{"Reposition 1"});
    QCOMPARE(m_title->text(), QStringLiteral("L2"));
    QCOMPARE(rs->RecordCount(), 4);
    m_events.clear();
    // LastModified gives a bookmark for the saved row; moving to it raises Validate with action 9,
    // and the new row sits last, at position 3.
    QVERIFY(!rs->setBookmark(rs->LastModified()));
    QCOMPARE(m_events, (QStringList{"Validate 9 0", "Reposition 3"}));
    QCOMPARE(m_title->text(), QStringLiteral("L4"));
    QCOMPARE(m_text->text(), QStringLiteral("four"));
    QCOMPARE(lessonTitles(m_path), (QStringList{"L1", "L2", "L3", "L4"}));

    // Saved twice in a row: the lesson stays current and nothing else changes.
    QVERIFY(!m_control->UpdateRecord());
    // The bookmark still finds the same row after the second save, and the file still holds four
    // lessons, so the save added no copy.
    QVERIFY(!rs->setBookmark(rs->LastModified()));
    QCOMPARE(rs->AbsolutePosition(), 3);
    QCOMPARE(lessonTitles(m_path), (QStringList{"L1", "L2", "L3", "L4"}));
}

void tst_data_datacontrol::addNewThenArrowSavesTheNewRecord()
{
    openLessons();
    // Leaving a new record that has typing saves it as a new row; Validate reports 3 1 as for any
    // typed change, and the count becomes four.
    QVERIFY(!m_control->Recordset()->AddNew());
    m_text->type(QStringLiteral("typed"));
    m_events.clear();
    m_control->moveNext();
    QCOMPARE(m_events, (QStringList{"Validate 3 1", "Reposition 1"}));
    QCOMPARE(column(m_path, "SELECT MESIMI FROM MESIMET ORDER BY rowid").last(),
             QStringLiteral("typed"));
    QCOMPARE(m_control->Recordset()->RecordCount(), 4);
}

void tst_data_datacontrol::addNewWithoutTypingIsDropped()
{
    openLessons();
    // A new record left without typing is not written: moveLast lands on L3 and both the recordset
    // and the file keep three rows.
    QVERIFY(!m_control->Recordset()->AddNew());
    m_control->moveLast();
    QCOMPARE(m_control->Recordset()->RecordCount(), 3);
    QCOMPARE(m_title->text(), QStringLiteral("L3"));
    QCOMPARE(lessonTitles(m_path).size(), 3);
}

void tst_data_datacontrol::updateRecordWritesTheCurrentRecord()
{
    openLessons();
    // UpdateRecord writes the current row without raising Validate or Reposition; afterwards
    // LastModified equals the current Bookmark and the fields count as unchanged.
    m_control->moveNext();
    m_text->type(QStringLiteral("two, edited"));
    m_events.clear();
    QVERIFY(!m_control->UpdateRecord());
    QVERIFY(m_events.isEmpty()); // no Validate for UpdateRecord
    QCOMPARE(column(m_path, "SELECT MESIMI FROM MESIMET WHERE TITULLI = 'L2'"),
             QStringList{"two, edited"});
    QCOMPARE(m_control->Recordset()->LastModified(), m_control->Recordset()->Bookmark());
    QVERIFY(!m_control->boundFieldsChanged());
}

void tst_data_datacontrol::deleteThenMoveNextThenMoveLast()
{
    openLessons();
    const auto rs = m_control->Recordset();
    // The editors' delete: Delete; MoveNext; if EOF, MoveLast.
    QVERIFY(!rs->MoveLast());
    m_events.clear();
    // Delete raises Validate with action 7 but no Reposition; MoveNext then goes past the end
    // (position -1, EOF), and MoveLast(0) comes back to L2, now the last row.
    QVERIFY(!rs->Delete());
    QCOMPARE(m_events, QStringList{"Validate 7 0"});
    QVERIFY(!rs->MoveNext());
    QVERIFY(rs->Eof());
    QVERIFY(!rs->MoveLast(0));
    QCOMPARE(m_events, (QStringList{"Validate 7 0", "Validate 3 0", "Reposition -1", "Validate 4 0",
                                    "Reposition 1"}));
    QCOMPARE(m_title->text(), QStringLiteral("L2"));
    QCOMPARE(lessonTitles(m_path), (QStringList{"L1", "L2"}));

    // Deleting the first of the two rows and moving next lands on L2 at position 0, not on EOF,
    // since one row remains after it.
    QVERIFY(!rs->MoveFirst());
    QVERIFY(!rs->Delete());
    QVERIFY(!rs->MoveNext());
    QVERIFY(!rs->Eof());
    QCOMPARE(m_title->text(), QStringLiteral("L2"));
    QCOMPARE(rs->AbsolutePosition(), 0);
}

void tst_data_datacontrol::deleteOfTheOnlyRecordThenMoveLastFails()
{
    // With only L2 left, Delete and MoveNext leave no record at all; MoveLast and UpdateRecord
    // then return kNoCurrentRecord as values, the field is blanked, and no Error signal is raised.
    exec(m_path, QStringLiteral("DELETE FROM MESIMET WHERE TITULLI <> 'L2'"));
    openLessons();
    const auto rs = m_control->Recordset();
    QVERIFY(!rs->Delete());
    QVERIFY(!rs->MoveNext());
    QVERIFY(rs->Eof());
    QCOMPARE(rs->MoveLast().number, int(kNoCurrentRecord));
    QCOMPARE(m_title->text(), QString());
    QCOMPARE(m_control->UpdateRecord().number, int(kNoCurrentRecord));
    QVERIFY(!m_events.join(QLatin1Char(' ')).contains(QLatin1String("Error")));
}

void tst_data_datacontrol::callsFromCodeReturnErrors()
{
    openLessons();
    // Calls made on the recordset or to UpdateRecord return the save error as a value instead of
    // raising Error, unlike the arrows in failedSaveKeepsTheRecordAndReportsError.
    m_title->type(QString(60, QLatin1Char('y')));
    const DataError error = m_control->Recordset()->MoveNext();
    QCOMPARE(error.number, int(kTooLong));
    QCOMPARE(m_control->UpdateRecord().number, int(kTooLong));
    QVERIFY(!m_events.join(QLatin1Char(' ')).contains(QLatin1String("Error")));
}

void tst_data_datacontrol::refreshDropsTypingAndRereads()
{
    openLessons();
    m_control->moveLast();
    // The typing is never saved: Refresh drops it, rereads the file and so sees the outside
    // change, emits recordsetReplaced and shows record 0 with no Validate.
    m_title->type(QStringLiteral("never saved"));
    exec(m_path,
         QStringLiteral("UPDATE MESIMET SET TITULLI = 'L1 from elsewhere' WHERE rowid = 1"));
    QSignalSpy replaced(m_control.get(), &DataControl::recordsetReplaced);
    m_events.clear();
    QVERIFY(!m_control->Refresh());
    QCOMPARE(m_events, QStringList{"Reposition 0"});
    QCOMPARE(replaced.count(), 1);
    QCOMPARE(m_title->text(), QStringLiteral("L1 from elsewhere"));
    QCOMPARE(lessonTitles(m_path), (QStringList{"L1 from elsewhere", "L2", "L3"}));

    // A failed Refresh keeps the records it had.
    m_control->setDatabaseName(QStringLiteral("gone.mdb"));
    QCOMPARE(m_control->Refresh().number, int(kFileNotFound));
    QVERIFY(m_control->Recordset());
    QCOMPARE(m_title->text(), QStringLiteral("L1 from elsewhere"));
}

void tst_data_datacontrol::preparedRecordsetServesOnlyTheFirstMatchingOpen()
{
    DataControl words;
    words.setDatabaseName(QStringLiteral("TERVAK.MDB"));
    words.setRecordSource(QStringLiteral("TERVAK"));
    Field english(QStringLiteral("FJALETNEANGLISHT"));
    words.bind(&english);
    // prepare is static and keyed by database name and record source; a control opening another
    // pair, as m_control does with MESIMET, opens its own recordset.
    DataControl::prepare(QStringLiteral("TERVAK.MDB"), QStringLiteral("TERVAK"));

    // A control asking for other names opens its own.
    m_control->open();
    QCOMPARE(m_title->text(), QStringLiteral("L1"));
    QCOMPARE(m_control->Recordset()->RecordCount(), 3);

    words.open();
    QCOMPARE(english.text(), QStringLiteral("cab"));
    QCOMPARE(words.Recordset()->RecordCount(), 3);
    QCOMPARE(words.Recordset()->AbsolutePosition(), 0);

    // Later opens read the file again.
    exec(m_path, QStringLiteral("INSERT INTO TERVAK VALUES('zebra','zebër')"));
    QVERIFY(!words.Refresh());
    QCOMPARE(words.Recordset()->RecordCount(), 4);
}

void tst_data_datacontrol::failedPreparationOpensAfresh()
{
    // The worker may find no file; the control reports the usual error.
    DataControl::prepare(QStringLiteral("missing.mdb"), QStringLiteral("MESIMET"));
    m_control->setDatabaseName(QStringLiteral("missing.mdb"));
    m_control->open();
    QCOMPARE(m_events,
             (QStringList{QStringLiteral("Error 3024"), QStringLiteral("unhandled 3024")}));

    // A file that comes after the worker looked is opened all the same.
    DataControl::prepare(QStringLiteral("late.mdb"), QStringLiteral("MESIMET"));
    QVERIFY(QFile::copy(m_path, m_dir->filePath(QStringLiteral("late.mdb"))));
    m_control->setDatabaseName(QStringLiteral("late.mdb"));
    // The copy is made after prepare has looked for late.mdb, and Refresh still opens it and shows
    // L1.
    QVERIFY(!m_control->Refresh());
    QCOMPARE(m_title->text(), QStringLiteral("L1"));
}

void tst_data_datacontrol::setRecordsetReplacesAndShowsTheFirst()
{
    // The extra field binds to the TERVAK column, while the two lesson fields find no column in
    // this table.
    m_control->setRecordSource(QStringLiteral("TERVAK"));
    Field english(QStringLiteral("FJALETNEANGLISHT"));
    m_control->bind(&english);
    openLessons();
    QCOMPARE(english.text(), QStringLiteral("cab"));
    DataError error;
    // Jet's * wildcard in LIKE picks ab and about but not cab, ordered so ab comes first.
    auto db = Database::OpenDatabase(QStringLiteral("tervak.mdb"), &error);
    auto rs = db->OpenRecordset(QStringLiteral("SELECT FJALETNEANGLISHT, FJALETNESHQIP FROM TERVAK "
                                               "WHERE FJALETNEANGLISHT LIKE 'ab*' ORDER BY "
                                               "FJALETNEANGLISHT"),
                                &error);
    QVERIFY(rs);
    rs->MoveLast();
    QSignalSpy replaced(m_control.get(), &DataControl::recordsetReplaced);
    // setRecordset takes a recordset opened elsewhere, emits recordsetReplaced and moves it to its
    // first record, though it was left on its last.
    m_control->setRecordset(rs);
    QCOMPARE(replaced.count(), 1);
    QCOMPARE(m_events, QStringList{"Reposition 0"});
    QCOMPARE(english.text(), QStringLiteral("ab"));
    m_control->moveNext();
    QCOMPARE(english.text(), QStringLiteral("about"));
}

void tst_data_datacontrol::closeValidatesThenSaves()
{
    openLessons();
    m_text->type(QStringLiteral("saved at close"));
    // close raises Validate with action 10 and Save 1, writes the typed text into the first
    // lesson, then drops the recordset; no Reposition follows.
    m_control->close();
    QCOMPARE(m_events, QStringList{"Validate 10 1"});
    QCOMPARE(column(m_path, "SELECT MESIMI FROM MESIMET ORDER BY rowid").first(),
             QStringLiteral("saved at close"));
    QVERIFY(!m_control->Recordset());
}

void tst_data_datacontrol::modelShowsTheRecordset()
{
    m_control->setRecordSource(QStringLiteral("TERVAK"));
    // The model follows the control: zero rows before open, then one row per record, with TERVAK's
    // column names as headers and editable cells.
    RecordsetModel model(m_control.get());
    QCOMPARE(model.rowCount(), 0);
    m_control->open();
    QCOMPARE(model.rowCount(), 3);
    QCOMPARE(model.columnCount(), 2);
    QCOMPARE(model.headerData(0, Qt::Horizontal).toString(), QStringLiteral("FJALETNEANGLISHT"));
    QCOMPARE(model.headerData(1, Qt::Horizontal).toString(), QStringLiteral("FJALETNESHQIP"));
    QCOMPARE(model.data(model.index(1, 0)).toString(), QStringLiteral("about"));
    QCOMPARE(model.data(model.index(2, 1)).toString(), QStringLiteral("ab"));
    QVERIFY(model.flags(model.index(0, 0)) & Qt::ItemIsEditable);
}

void tst_data_datacontrol::modelHoldsOneEditedRow()
{
    m_control->setRecordSource(QStringLiteral("TERVAK"));
    RecordsetModel model(m_control.get());
    m_control->open();
    // The edit stays in the model: the model shows the new value while the file still has the old
    // one, and setData on another row is refused while this row is pending.
    QVERIFY(model.setData(model.index(1, 1), QStringLiteral("rreth, mbi")));
    QCOMPARE(model.pendingRow(), 1);
    QCOMPARE(model.data(model.index(1, 1)).toString(), QStringLiteral("rreth, mbi"));
    QCOMPARE(column(m_path, "SELECT FJALETNESHQIP FROM TERVAK WHERE rowid = 2"),
             QStringList{"rreth"});
    QVERIFY(!model.setData(model.index(0, 0), QStringLiteral("other row")));
    // commitPendingRow writes the edited row and clears pendingRow to -1; the unedited column of
    // that row keeps its value.
    QVERIFY(!model.commitPendingRow());
    QCOMPARE(model.pendingRow(), -1);
    QCOMPARE(column(m_path, "SELECT FJALETNESHQIP FROM TERVAK WHERE rowid = 2"),
             QStringList{"rreth, mbi"});
    QCOMPARE(column(m_path, "SELECT FJALETNEANGLISHT FROM TERVAK WHERE rowid = 2"),
             QStringList{"about"});

    QVERIFY(model.setData(model.index(0, 0), QStringLiteral("taxi")));
    // discardPendingRow drops the edit, and the model shows the file's value again.
    model.discardPendingRow();
    QCOMPARE(model.pendingRow(), -1);
    QCOMPARE(model.data(model.index(0, 0)).toString(), QStringLiteral("cab"));
    QCOMPARE(column(m_path, "SELECT FJALETNEANGLISHT FROM TERVAK WHERE rowid = 1"),
             QStringList{"cab"});
}

void tst_data_datacontrol::modelFollowsAReplacedRecordset()
{
    m_control->setRecordSource(QStringLiteral("TERVAK"));
    RecordsetModel model(m_control.get());
    m_control->open();
    QVERIFY(model.setData(model.index(0, 0), QStringLiteral("pending")));
    // Replacing the recordset resets the model once, drops the pending edit and takes the new row
    // count and column order.
    QSignalSpy resets(&model, &QAbstractItemModel::modelReset);
    DataError error;
    auto db = Database::OpenDatabase(QStringLiteral("TERVAK.mdb"), &error);
    m_control->setRecordset(db->OpenRecordset(
        QStringLiteral("SELECT FJALETNESHQIP, FJALETNEANGLISHT FROM TERVAK WHERE FJALETNESHQIP "
                       "LIKE '*r*' ORDER BY FJALETNESHQIP"),
        &error));
    QCOMPARE(resets.count(), 1);
    QCOMPARE(model.pendingRow(), -1);
    QCOMPARE(model.rowCount(), 1);
    QCOMPARE(model.headerData(0, Qt::Horizontal).toString(), QStringLiteral("FJALETNESHQIP"));
    QCOMPARE(model.data(model.index(0, 0)).toString(), QStringLiteral("rreth"));
    // Once its control is destroyed, the model reports zero rows.
    m_control.reset();
    QCOMPARE(model.rowCount(), 0);
}

void tst_data_datacontrol::modelCommitFailureKeepsTheEdit()
{
    m_control->setRecordSource(QStringLiteral("TERVAK"));
    RecordsetModel model(m_control.get());
    m_control->open();
    // A failed commit returns kTooLong and leaves row 0 pending, with the file unchanged.
    QVERIFY(model.setData(model.index(0, 0), QString(51, QLatin1Char('w'))));
    QCOMPARE(model.commitPendingRow().number, int(kTooLong));
    QCOMPARE(model.pendingRow(), 0);
    QCOMPARE(column(m_path, "SELECT FJALETNEANGLISHT FROM TERVAK WHERE rowid = 1"),
             QStringList{"cab"});
}

QTEST_GUILESS_MAIN(tst_data_datacontrol)
#include "tst_data_datacontrol.moc"
