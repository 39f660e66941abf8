// Dynaset behaviour of Recordset over a real file.
#include "data/database.h"
#include "data/names.h"
#include "data/recordset.h"

#include <QDir>
#include <QTemporaryDir>
#include <QTest>

#include <sqlite3.h>

using namespace data;

namespace {

// Opens a separate raw SQLite connection for one statement, so test data and outside changes reach
// the file without going through Database. A failed open or a failed statement fails the running
// test.
void exec(const QString &path, const QString &sql)
{
    sqlite3 *db = nullptr;
    QCOMPARE(sqlite3_open(path.toUtf8().constData(), &db), SQLITE_OK);
    char *message = nullptr;
    // sqlite3_exec runs every semicolon-separated statement in sql, which init relies on to fill
    // two tables in one call.
    const int rc = sqlite3_exec(db, sql.toUtf8().constData(), nullptr, nullptr, &message);
    QVERIFY2(rc == SQLITE_OK, message);
    sqlite3_close(db);
}

// Reads the English column straight from the file on its own connection, so a check against it
// shows what was really committed rather than what a Recordset holds. Rows come in rowid order, so
// a newly inserted word comes last.
QStringList englishWords(const QString &path)
{
    sqlite3 *db = nullptr;
    sqlite3_open(path.toUtf8().constData(), &db);
    sqlite3_stmt *stmt = nullptr;
    sqlite3_prepare_v2(db, "SELECT FJALETNEANGLISHT FROM TERVAK ORDER BY rowid", -1, &stmt, nullptr);
    QStringList words;
    // The text is fetched before its byte count, as SQLite requires for the count to match that
    // text. The count keeps embedded NUL characters in the result.
    while (sqlite3_step(stmt) == SQLITE_ROW)
        words.append(QString::fromUtf8(reinterpret_cast<const char *>(sqlite3_column_text(stmt, 0)),
                                       sqlite3_column_bytes(stmt, 0)));
    sqlite3_finalize(stmt);
    sqlite3_close(db);
    return words;
}

// Records what a record set tells its owner, and can refuse an action.
class Observer : public RecordsetObserver
{
public:
    // The action is logged before the verdict is returned, so a refused action still shows up in
    // events.
    DataError aboutToAct(int action) override
    {
        events.append(QStringLiteral("act %1").arg(action));
        // A default DataError means no error; the tests' ! checks on returned errors rely on that.
        return refuse ? makeError(kCancelled) : DataError();
    }
    void repositioned() override { events.append(QStringLiteral("repositioned")); }

    // Kept in call order, so a test can check which calls consult the observer and that each
    // repositioned entry follows its act entry.
    QStringList events;
    bool refuse = false;
};

} // namespace

class tst_data_recordset : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void init();
    void cleanup();

    void opensOnTheFirstRecord();
    void movesAndPositions();
    void observerSeesEachActionFirst();
    void refusedActionChangesNothing();
    void addNewThenUpdateThenBookmark();
    void addNewDroppedByAMove();
    void deleteLastThenMoveNextThenMoveLast();
    void deleteMiddleThenMoveNext();
    void deleteOnlyRecordThenMoveLastFails();
    void emptySet();
    void tooLongTextIsRefused();
    void anyTextRoundTrips_data();
    void anyTextRoundTrips();
    void valueAtAndUpdateAt();
    void seesChangesOfOtherConnections();
    void failedSaveLeavesEverythingAsItWas();
    void bookmarkOfAnotherSetFails();

private:
    std::shared_ptr<Recordset> openWords(const QString &source = QStringLiteral("TERVAK"));

    std::unique_ptr<QTemporaryDir> m_dir;
    QString m_path;
    std::shared_ptr<Database> m_db;
};

void tst_data_recordset::init()
{
    // A new temporary folder for every test function means each test starts on a fresh file
    // holding the same four words.
    m_dir = std::make_unique<QTemporaryDir>();
    m_path = m_dir->filePath(QLatin1String(kDatabaseFile));
    // createDictionary returns an error value, so success is a false one.
    QVERIFY(!createDictionary(m_path));
    // The rows get rowids 1 to 4 in this order, which englishWords and the bookmark checks rely
    // on. MESIMET gets exactly one row for the single-record tests.
    exec(m_path, QStringLiteral("INSERT INTO TERVAK VALUES('one','një'),('two','dy'),"
                                "('three','tre'),('four','katër');"
                                "INSERT INTO MESIMET VALUES('Mësimi 1','Tekst')"));
    DataError error;
    m_db = Database::OpenDatabase(m_path, &error);
    QVERIFY2(m_db, qPrintable(error.text));
}

void tst_data_recordset::cleanup()
{
    // The database is released first, so its connection lets go of the file before the folder
    // holding it is removed.
    m_db.reset();
    m_dir.reset();
}

// source is either a table name or a whole SELECT statement, and the tests pass both. A null
// result is logged so the caller's failed QVERIFY has a reason in the output.
std::shared_ptr<Recordset> tst_data_recordset::openWords(const QString &source)
{
    DataError error;
    auto rs = m_db->OpenRecordset(source, &error);
    if (!rs)
        qWarning() << error.text;
    return rs;
}

void tst_data_recordset::opensOnTheFirstRecord()
{
    auto rs = openWords();
    QVERIFY(rs);
    QCOMPARE(rs->RecordCount(), 4);
    // Positions count from 0, so the first of four records is 0 and the last is 3.
    QCOMPARE(rs->AbsolutePosition(), 0);
    QVERIFY(!rs->Eof());
    QVERIFY(!rs->Bof());
    QCOMPARE(rs->value(0).toString(), QStringLiteral("one"));
    QCOMPARE(rs->value(1).toString(), QStringLiteral("një"));
    QCOMPARE(rs->Type(), int(Recordset::Dynaset));
}

void tst_data_recordset::movesAndPositions()
{
    auto rs = openWords();
    QVERIFY(rs);
    QVERIFY(!rs->MoveNext());
    QCOMPARE(rs->AbsolutePosition(), 1);
    QCOMPARE(rs->value(0).toString(), QStringLiteral("two"));
    QVERIFY(!rs->MoveLast());
    QCOMPARE(rs->AbsolutePosition(), 3);
    // Moving past the last record leaves no current record: Eof is set, the position becomes -1
    // and value reads null.
    QVERIFY(!rs->MoveNext());
    QVERIFY(rs->Eof());
    QCOMPARE(rs->AbsolutePosition(), -1);
    QVERIFY(rs->value(0).isNull());
    // A further move beyond the end is refused with an error rather than silently staying at Eof.
    QCOMPARE(rs->MoveNext().number, int(kNoCurrentRecord));
    // From Eof, MovePrevious lands on the last record again, position 3.
    QVERIFY(!rs->MovePrevious());
    QCOMPARE(rs->AbsolutePosition(), 3);
    QVERIFY(!rs->MoveFirst());
    QVERIFY(!rs->MovePrevious());
    QVERIFY(rs->Bof());
    QCOMPARE(rs->AbsolutePosition(), -1);
    QCOMPARE(rs->MovePrevious().number, int(kNoCurrentRecord));
    QVERIFY(!rs->MoveNext());
    QCOMPARE(rs->AbsolutePosition(), 0);
    QVERIFY(!rs->moveTo(2));
    QCOMPARE(rs->value(0).toString(), QStringLiteral("three"));
    // With four records (0 to 3), moveTo(4) fails and leaves the position where it was, 2.
    QCOMPARE(rs->moveTo(4).number, int(kNoCurrentRecord));
    QCOMPARE(rs->AbsolutePosition(), 2);

    // The arrows' moves stop at either end.
    QVERIFY(!rs->moveStoppingAtEnds(Recordset::ActionMoveLast));
    // Unlike MoveNext, this move stays on the last record instead of going on to Eof.
    QVERIFY(!rs->moveStoppingAtEnds(Recordset::ActionMoveNext));
    QCOMPARE(rs->AbsolutePosition(), 3);
    QVERIFY(!rs->moveStoppingAtEnds(Recordset::ActionMoveFirst));
    QVERIFY(!rs->moveStoppingAtEnds(Recordset::ActionMovePrevious));
    QCOMPARE(rs->AbsolutePosition(), 0);
}

void tst_data_recordset::observerSeesEachActionFirst()
{
    auto rs = openWords();
    Observer observer;
    rs->setObserver(&observer);
    rs->MoveNext();
    rs->MoveLast();
    rs->setBookmark(rs->Bookmark());
    rs->AddNew();
    rs->CancelUpdate();
    rs->Delete();
    rs->MoveFirst();
    // The exact list pins down which calls consult the observer, with which action number, and
    // that every consultation comes before its repositioned notice.
    QCOMPARE(observer.events,
             (QStringList{"act 3", "repositioned", "act 4", "repositioned", "act 9",
                          "repositioned", "act 5", "repositioned", "act 7", "act 1",
                          "repositioned"}));
}

void tst_data_recordset::refusedActionChangesNothing()
{
    auto rs = openWords();
    Observer observer;
    observer.refuse = true;
    rs->setObserver(&observer);
    // With the observer refusing, each call returns kCancelled and nothing moves, is deleted or
    // starts being added.
    QCOMPARE(rs->MoveNext().number, int(kCancelled));
    QCOMPARE(rs->AbsolutePosition(), 0);
    QCOMPARE(rs->Delete().number, int(kCancelled));
    QCOMPARE(rs->AddNew().number, int(kCancelled));
    QVERIFY(!rs->isAdding());
    QCOMPARE(rs->RecordCount(), 4);
    QVERIFY(!observer.events.contains(QStringLiteral("repositioned")));
    // The file still has four rows, so the refused Delete never reached it.
    QCOMPARE(englishWords(m_path).size(), 4);
}

void tst_data_recordset::addNewThenUpdateThenBookmark()
{
    auto rs = openWords();
    QVERIFY(!rs->MoveNext());
    // Position 1 is current here; AddNew itself leaves no current record, so the position reads
    // -1.
    QVERIFY(!rs->AddNew());
    QVERIFY(rs->isAdding());
    QCOMPARE(rs->AbsolutePosition(), -1);
    QVERIFY(rs->value(0).isNull());
    // Values are given in column order, English then Albanian, as value(1) and englishWords below
    // confirm.
    QVERIFY(!rs->Update({QStringLiteral("five"), QStringLiteral("pesë")}));
    QVERIFY(!rs->isAdding());
    // The record current before is current again; the new one joins the end.
    QCOMPARE(rs->AbsolutePosition(), 1);
    QCOMPARE(rs->value(0).toString(), QStringLiteral("two"));
    QCOMPARE(rs->RecordCount(), 5);
    // LastModified is the bookmark of the row just saved; moving there shows the new record at the
    // end, index 4 of 5.
    QVERIFY(!rs->setBookmark(rs->LastModified()));
    QCOMPARE(rs->AbsolutePosition(), 4);
    QCOMPARE(rs->value(1).toString(), QStringLiteral("pesë"));
    QCOMPARE(englishWords(m_path).last(), QStringLiteral("five"));

    // Saving an existing record makes it LastModified too.
    QVERIFY(!rs->MoveFirst());
    QVERIFY(!rs->Update({QStringLiteral("One"), QStringLiteral("Një")}));
    QCOMPARE(rs->LastModified(), rs->Bookmark());
}

void tst_data_recordset::addNewDroppedByAMove()
{
    auto rs = openWords();
    QVERIFY(!rs->AddNew());
    // A move while adding drops the pending record unsaved. The move starts from the record that
    // was current before AddNew, 0, so it ends at 1.
    QVERIFY(!rs->MoveNext());
    QVERIFY(!rs->isAdding());
    QCOMPARE(rs->AbsolutePosition(), 1);
    QCOMPARE(rs->RecordCount(), 4);
    QCOMPARE(englishWords(m_path).size(), 4);
}

void tst_data_recordset::deleteLastThenMoveNextThenMoveLast()
{
    auto rs = openWords();
    QVERIFY(!rs->MoveLast());
    QVERIFY(!rs->Delete());
    // After Delete, the deleted record's place has no current record, yet the set is not at Eof
    // until the next move.
    QCOMPARE(rs->AbsolutePosition(), -1);
    QCOMPARE(rs->RecordCount(), 3);
    QVERIFY(rs->value(0).isNull());
    QVERIFY(!rs->Eof());
    QVERIFY(!rs->MoveNext());
    QVERIFY(rs->Eof());
    // "four" is gone, so the last of the remaining three records, "three", is at position 2.
    QVERIFY(!rs->MoveLast(0));
    QCOMPARE(rs->AbsolutePosition(), 2);
    QCOMPARE(rs->value(0).toString(), QStringLiteral("three"));
    QCOMPARE(englishWords(m_path), (QStringList{"one", "two", "three"}));
}

void tst_data_recordset::deleteMiddleThenMoveNext()
{
    auto rs = openWords();
    QVERIFY(!rs->MoveNext());
    QVERIFY(!rs->Delete());
    // A deleted record can no longer be saved.
    QCOMPARE(rs->Update({QStringLiteral("x"), QStringLiteral("y")}).number, int(kNoCurrentRecord));
    // MoveNext goes on from the deleted record's place. "three", which followed "two", is now at
    // index 1.
    QVERIFY(!rs->MoveNext());
    QVERIFY(!rs->Eof());
    QCOMPARE(rs->AbsolutePosition(), 1);
    QCOMPARE(rs->value(0).toString(), QStringLiteral("three"));
    QCOMPARE(englishWords(m_path), (QStringList{"one", "three", "four"}));
}

void tst_data_recordset::deleteOnlyRecordThenMoveLastFails()
{
    auto rs = openWords(QStringLiteral("MESIMET"));
    QVERIFY(rs);
    QCOMPARE(rs->RecordCount(), 1);
    QVERIFY(!rs->Delete());
    // The second Delete fails because the first left no current record.
    QCOMPARE(rs->Delete().number, int(kNoCurrentRecord));
    QVERIFY(!rs->MoveNext());
    QVERIFY(rs->Eof());
    // With its only record gone the set is empty, so MoveLast has nothing to land on.
    QCOMPARE(rs->MoveLast().number, int(kNoCurrentRecord));
    QCOMPARE(rs->AbsolutePosition(), -1);
    QCOMPARE(rs->Update({QStringLiteral("x"), QStringLiteral("y")}).number, int(kNoCurrentRecord));
}

void tst_data_recordset::emptySet()
{
    // '*' is the LIKE wildcard here; no English word starts with "zzz", so the set opens empty.
    auto rs = openWords(QStringLiteral("SELECT * FROM TERVAK WHERE FJALETNEANGLISHT LIKE 'zzz*'"));
    QVERIFY(rs);
    // An empty set is at Eof and at Bof at the same time.
    QVERIFY(rs->Eof() && rs->Bof());
    QCOMPARE(rs->AbsolutePosition(), -1);
    QCOMPARE(rs->MoveFirst().number, int(kNoCurrentRecord));
    QCOMPARE(rs->MoveLast().number, int(kNoCurrentRecord));
    QCOMPARE(rs->MoveNext().number, int(kNoCurrentRecord));
    QCOMPARE(rs->Delete().number, int(kNoCurrentRecord));
    QCOMPARE(rs->Update({QStringLiteral("x"), QStringLiteral("y")}).number, int(kNoCurrentRecord));
    // A new record can still be added to it.
    QVERIFY(!rs->AddNew());
    QVERIFY(!rs->Update({QStringLiteral("zzz"), QStringLiteral("zzz")}));
    // The added row becomes the set's single record.
    QCOMPARE(rs->RecordCount(), 1);
    QVERIFY(!rs->MoveFirst());
    QCOMPARE(rs->value(0).toString(), QStringLiteral("zzz"));
}

void tst_data_recordset::tooLongTextIsRefused()
{
    auto rs = openWords();
    // Fifty ë take 100 bytes in UTF-8 yet are accepted, while 51 plain x are refused, so the
    // English column's limit counts characters, not bytes.
    const QString fifty(50, QChar(u'ë'));
    const QString fiftyOne(51, QLatin1Char('x'));
    DataError error = rs->Update({fiftyOne, QStringLiteral("një")});
    QCOMPARE(error.number, int(kTooLong));
    // The error text names the column that is too long.
    QVERIFY2(error.text.contains(QLatin1String("FJALETNEANGLISHT")), qPrintable(error.text));
    QCOMPARE(rs->Update({QStringLiteral("one"), QString(10000, QLatin1Char('y'))}).number,
             int(kTooLong));
    // The refused updates left the first word in the file as it was.
    QCOMPARE(englishWords(m_path).first(), QStringLiteral("one"));
    QVERIFY(!rs->Update({fifty, fifty}));
    QCOMPARE(rs->value(0).toString(), fifty);

    auto lessons = openWords(QStringLiteral("MESIMET"));
    QCOMPARE(lessons->Update({fiftyOne, QStringLiteral("x")}).number, int(kTooLong));
    const QString longLesson(100000, QLatin1Char('z'));
    // MESIMET's second column takes 100000 characters, unlike TERVAK's columns.
    QVERIFY(!lessons->Update({QStringLiteral("Titulli"), longLesson}));
    QCOMPARE(lessons->value(1).toString(), longLesson);
    // A value list shorter than the column count is refused with kGeneralError rather than
    // kTooLong.
    QCOMPARE(rs->Update({QStringLiteral("only one value")}).number, int(kGeneralError));
}

void tst_data_recordset::anyTextRoundTrips_data()
{
    // Each text is stored into both columns of the first record. The rows cover quoting, SQL text,
    // embedded and lone NUL characters, characters outside the Basic Multilingual Plane, empty but
    // non-null text, blanks and wildcard characters.
    QTest::addColumn<QString>("text");
    QTest::newRow("apostrophe") << QStringLiteral("don't");
    QTest::newRow("quotes") << QStringLiteral("\"'\"''");
    QTest::newRow("sql") << QStringLiteral("'); DROP TABLE TERVAK; --");
    QTest::newRow("NUL") << QString(QStringLiteral("a") + QChar(0) + QStringLiteral("b"));
    QTest::newRow("only NUL") << QString(QChar(0));
    QTest::newRow("Albanian") << QStringLiteral("ËËë çÇ gjuhë");
    QTest::newRow("emoji") << QStringLiteral("😀 𝄞");
    QTest::newRow("empty") << QString(QLatin1String(""));
    QTest::newRow("blanks") << QStringLiteral("  ");
    QTest::newRow("pattern characters") << QStringLiteral("*?#[!a-z]%_");
}

void tst_data_recordset::anyTextRoundTrips()
{
    QFETCH(QString, text);
    auto rs = openWords();
    QVERIFY(!rs->Update({text, text}));
    QCOMPARE(rs->value(0).toString(), text);
    // Read back through a fresh connection, with no cache in between.
    DataError error;
    // A second Database on the same path reads back what the first one wrote to the file.
    auto other = Database::OpenDatabase(m_path, &error);
    auto again = other->OpenRecordset(QStringLiteral("TERVAK"), &error);
    QCOMPARE(again->value(0).toString(), text);
    QCOMPARE(again->value(1).toString(), text);
    // There are still four rows: the SQL-like text was stored as data and never run.
    QCOMPARE(again->RecordCount(), 4);
}

void tst_data_recordset::valueAtAndUpdateAt()
{
    auto rs = openWords();
    // valueAt(row, column) reads any record by position without moving; row 3, column 1 is
    // "katër".
    QCOMPARE(rs->valueAt(3, 1).toString(), QStringLiteral("katër"));
    // Row 4 is past the end and column 2 is past the two columns, so both read null.
    QVERIFY(rs->valueAt(4, 0).isNull());
    QVERIFY(rs->valueAt(0, 2).isNull());
    QVERIFY(!rs->updateAt(2, {QStringLiteral("THREE"), QStringLiteral("TRE")}));
    QCOMPARE(rs->valueAt(2, 0).toString(), QStringLiteral("THREE"));
    // updateAt changed row 2, but the current record stays at 0.
    QCOMPARE(rs->AbsolutePosition(), 0);
    // Row 9 does not exist, so updateAt fails with kNoCurrentRecord.
    QCOMPARE(rs->updateAt(9, {QStringLiteral("x"), QStringLiteral("y")}).number,
             int(kNoCurrentRecord));
    QCOMPARE(englishWords(m_path), (QStringList{"one", "two", "THREE", "four"}));
}

void tst_data_recordset::seesChangesOfOtherConnections()
{
    auto rs = openWords();
    QCOMPARE(rs->valueAt(1, 0).toString(), QStringLiteral("two"));
    exec(m_path, QStringLiteral("UPDATE TERVAK SET FJALETNEANGLISHT = 'TWO' WHERE rowid = 2"));
    // The change made through another connection shows at once, without reopening the set.
    QCOMPARE(rs->valueAt(1, 0).toString(), QStringLiteral("TWO"));
    exec(m_path, QStringLiteral("DELETE FROM TERVAK WHERE rowid = 2"));
    // The deleted row keeps its place in the set and reads null. moveTo still lands there, but
    // saving it fails with kRecordDeleted.
    QVERIFY(rs->valueAt(1, 0).isNull());
    QVERIFY(!rs->moveTo(1));
    QCOMPARE(rs->Update({QStringLiteral("x"), QStringLiteral("y")}).number, int(kRecordDeleted));
}

void tst_data_recordset::failedSaveLeavesEverythingAsItWas()
{
    auto rs = openWords();
    // 100 ms bounds how long saves wait for the lock the other connection takes below, so each
    // locked call fails quickly with kLocked.
    m_db->setBusyTimeout(100);
    sqlite3 *other = nullptr;
    QCOMPARE(sqlite3_open(m_path.toUtf8().constData(), &other), SQLITE_OK);
    // BEGIN IMMEDIATE takes the write lock at once and holds it until the ROLLBACK below.
    QCOMPARE(sqlite3_exec(other, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr), SQLITE_OK);

    QVERIFY(!rs->AddNew());
    QCOMPARE(rs->Update({QStringLiteral("five"), QStringLiteral("pesë")}).number, int(kLocked));
    QVERIFY(rs->isAdding()); // still pending: the save can be tried again
    QCOMPARE(rs->RecordCount(), 4);
    // This ends the pending record, so the following Delete acts on the current record, "one".
    rs->CancelUpdate();
    QCOMPARE(rs->Delete().number, int(kLocked));
    QCOMPARE(rs->RecordCount(), 4);
    QCOMPARE(rs->AbsolutePosition(), 0);
    QCOMPARE(rs->updateAt(1, {QStringLiteral("x"), QStringLiteral("y")}).number, int(kLocked));

    sqlite3_exec(other, "ROLLBACK", nullptr, nullptr, nullptr);
    sqlite3_close(other);
    QCOMPARE(englishWords(m_path), (QStringList{"one", "two", "three", "four"}));
    // With the lock gone, the same Delete succeeds and removes "one", the current record.
    QVERIFY(!rs->Delete());
    QCOMPARE(englishWords(m_path), (QStringList{"two", "three", "four"}));
}

void tst_data_recordset::bookmarkOfAnotherSetFails()
{
    auto rs = openWords(QStringLiteral("SELECT * FROM TERVAK WHERE FJALETNEANGLISHT LIKE 't*'"));
    // The pattern 't*' matches "two" and "three".
    QCOMPARE(rs->RecordCount(), 2);
    QCOMPARE(rs->setBookmark(1).number, int(kRecordDeleted)); // "one" is not in this set
    // The failed setBookmark leaves the position unchanged.
    QCOMPARE(rs->AbsolutePosition(), 0);
}

QTEST_GUILESS_MAIN(tst_data_recordset)
#include "tst_data_recordset.moc"
