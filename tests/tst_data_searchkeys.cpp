// The search statements read through the stored search keys give the rows and
// the order the plain statements give, whatever changed the file in between.
#include "data/database.h"
#include "data/names.h"
#include "data/recordset.h"
#include "datafolder.h"

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>

#include <sqlite3.h>

using namespace data;
using namespace datatest;

namespace {

// A null QString stands for a NULL value.
using Pair = std::pair<QString, QString>;

// Rows are inserted in this order, so their rowids run from 1 to 31. The list holds ties under
// case or accent (about/ABOUT/About, café/cafe), apostrophes, empty and NULL values in either
// column, and d beside dh, so every matching and ordering rule has a case to decide.
const QList<Pair> kPairs = {
    {QStringLiteral("about"), QStringLiteral("rreth")},
    {QStringLiteral("ABOUT"), QStringLiteral("Rreth")},
    {QStringLiteral("About"), QStringLiteral("RRETH")},
    {QStringLiteral("key"), QStringLiteral("çelës")},
    {QStringLiteral("Key"), QStringLiteral("Çelës")},
    {QStringLiteral("tea"), QStringLiteral("çaj")},
    {QStringLiteral("cat"), QStringLiteral("mace")},
    {QStringLiteral("and"), QStringLiteral("dhe")},
    {QStringLiteral("give"), QStringLiteral("jap")},
    {QStringLiteral("one"), QStringLiteral("një")},
    {QStringLiteral("one (f)"), QStringLiteral("NJË")},
    {QStringLiteral("dream"), QStringLiteral("ëndërr")},
    {QStringLiteral("yes"), QStringLiteral("e")},
    {QStringLiteral("language"), QStringLiteral("gjuhë")},
    {QStringLiteral("don't"), QStringLiteral("mos")},
    {QStringLiteral("o'clock"), QStringLiteral("ora")},
    {QStringLiteral("'tis"), QStringLiteral("është")},
    {QStringLiteral("ice cream"), QStringLiteral("akullore")},
    {QStringLiteral("café"), QStringLiteral("kafene")},
    {QStringLiteral("cafe"), QStringLiteral("kafe")},
    {QStringLiteral("4x4"), QStringLiteral("fuoristradë")},
    {QStringLiteral(""), QStringLiteral("bosh")},
    {QStringLiteral("empty"), QStringLiteral("")},
    {QString(), QStringLiteral("pa anglisht")},
    {QStringLiteral("no Albanian"), QString()},
    {QString(), QString()},
    {QStringLiteral("cab"), QStringLiteral("taksi")},
    {QStringLiteral("crab"), QStringLiteral("gaforre")},
    {QStringLiteral("d"), QStringLiteral("d")},
    {QStringLiteral("dh"), QStringLiteral("dh")},
    {QStringLiteral("sea"), QStringLiteral("det")},
};

// A null QString binds SQL NULL, while an empty but non-null one binds an empty text.
void bindText(sqlite3_stmt *stmt, int index, const QString &text)
{
    if (text.isNull()) {
        sqlite3_bind_null(stmt, index);
        return;
    }
    const QByteArray utf8 = text.toUtf8();
    // SQLITE_TRANSIENT makes SQLite copy the bytes, which is needed because utf8 is destroyed when
    // the function returns.
    sqlite3_bind_text(stmt, index, utf8.constData(), int(utf8.size()), SQLITE_TRANSIENT);
}

// Another program's connection: plain SQLite, none of this program's functions.
class OtherProgram
{
public:
    // READWRITE without CREATE opens only a file that already exists.
    explicit OtherProgram(const QString &path)
    {
        sqlite3_open_v2(path.toUtf8().constData(), &m_db, SQLITE_OPEN_READWRITE, nullptr);
    }
    ~OtherProgram() { sqlite3_close(m_db); }

    // Returns whether every statement in sql succeeded, logging SQLite's message otherwise; the
    // message is freed either way.
    bool exec(const QString &sql)
    {
        char *message = nullptr;
        const int rc = sqlite3_exec(m_db, sql.toUtf8().constData(), nullptr, nullptr, &message);
        if (rc != SQLITE_OK)
            qWarning() << sql << message;
        sqlite3_free(message);
        return rc == SQLITE_OK;
    }

    // All pairs go in inside one transaction, and ok records any failed row. COMMIT still runs, so
    // the rows that did go in stay while the call reports false.
    bool insert(const QList<Pair> &pairs)
    {
        sqlite3_stmt *stmt = nullptr;
        if (sqlite3_prepare_v2(m_db, "INSERT INTO TERVAK VALUES(?, ?)", -1, &stmt, nullptr) !=
            SQLITE_OK)
            return false;
        // ok starts from BEGIN's result, so a failed BEGIN also makes the call report false.
        bool ok = exec(QStringLiteral("BEGIN"));
        for (const Pair &pair : pairs) {
            bindText(stmt, 1, pair.first);
            bindText(stmt, 2, pair.second);
            ok = ok && sqlite3_step(stmt) == SQLITE_DONE;
            // Reset lets the one prepared statement take the next pair; each pair rebinds both
            // parameters.
            sqlite3_reset(stmt);
        }
        sqlite3_finalize(stmt);
        return exec(QStringLiteral("COMMIT")) && ok;
    }

    sqlite3 *handle() const { return m_db; }

private:
    sqlite3 *m_db = nullptr;
};

// These are the four searches: the English or the Albanian column, matched anywhere or at the
// start.
enum Kind { EnglishContains, EnglishPrefix, AlbanianContains, AlbanianPrefix };

// The statements exactly as the search dialog joins them (text already quoted).
QString statement(Kind kind, const QString &text)
{
    switch (kind) {
    case EnglishContains:
        return englishContains(text);
    case EnglishPrefix:
        return englishPrefix(text);
    case AlbanianContains:
        return albanianContains(text);
    case AlbanianPrefix:
        return albanianPrefix(text);
    }
    // Reached only when kind holds none of the four values.
    return QString();
}

// The rows in the order the plain statement gives them: LIKE and the Albanian
// collation evaluated row by row on the connection, ties in rowid order.
QList<qint64> plainOrder(const std::shared_ptr<Database> &db, const QString &where,
                         const QString &pattern, const QString &orderBy)
{
    // rowid is appended as the last sort key, so ties come out in rowid order. With no condition,
    // the WHERE clause is left out.
    const QString sql =
        QStringLiteral("SELECT rowid FROM TERVAK %1 ORDER BY %2, rowid")
            .arg(where.isEmpty() ? QString() : QStringLiteral("WHERE ") + where, orderBy);
    sqlite3_stmt *stmt = nullptr;
    QList<qint64> keys;
    if (sqlite3_prepare_v2(db->handle(), sql.toUtf8().constData(), -1, &stmt, nullptr) !=
        SQLITE_OK) {
        qWarning() << sql << sqlite3_errmsg(db->handle());
        // {-1} is no rowid of these rows, so comparing a real result against it fails and exposes
        // the broken statement.
        return {-1};
    }
    // A null pattern means the condition has no ?1, so nothing is bound.
    if (!pattern.isNull())
        bindText(stmt, 1, pattern);
    while (sqlite3_step(stmt) == SQLITE_ROW)
        keys.append(sqlite3_column_int64(stmt, 0));
    sqlite3_finalize(stmt);
    return keys;
}

// For AlbanianPrefix and "rr", this binds "rr*" to like(?1, FJALETNESHQIP) and orders by
// FJALETNESHQIP COLLATE ALBANIAN, rowid; AlbanianContains would bind "*rr*". The text is bound as
// typed, so any wildcards in it keep their meaning.
QList<qint64> plainSearch(const std::shared_ptr<Database> &db, Kind kind, const QString &text)
{
    const bool english = kind == EnglishContains || kind == EnglishPrefix;
    const bool contains = kind == EnglishContains || kind == AlbanianContains;
    const QString column =
        english ? QStringLiteral("FJALETNEANGLISHT") : QStringLiteral("FJALETNESHQIP");
    // like(X, Y) is SQLite's function form of Y LIKE X, with the pattern first.
    return plainOrder(db, QStringLiteral("like(?1, %1)").arg(column),
                      (contains ? QStringLiteral("*") : QString()) + text + QStringLiteral("*"),
                      column + QStringLiteral(" COLLATE ALBANIAN"));
}

// Walks the set position by position and collects each record's bookmark, giving {-1} if a move
// fails. Comparing the result with plainSearch's rowids relies on a bookmark being its row's
// rowid.
QList<qint64> keysOf(const std::shared_ptr<Recordset> &rs)
{
    QList<qint64> keys;
    for (int i = 0; i < rs->RecordCount(); ++i) {
        if (rs->moveTo(i))
            return {-1};
        keys.append(rs->Bookmark());
    }
    return keys;
}

// Texts typed into the search dialog: plain and accented letters, case, the
// wildcards, an apostrophe, a blank, nothing at all.
const QStringList kTexts = {
    QString(),
    QStringLiteral("*"),
    QStringLiteral("a"),
    QStringLiteral("A"),
    QStringLiteral("e"),
    QStringLiteral("ë"),
    QStringLiteral("Ë"),
    QStringLiteral("c"),
    QStringLiteral("ç"),
    QStringLiteral("Ç"),
    QStringLiteral("ce"),
    QStringLiteral("çe"),
    QStringLiteral("nje"),
    QStringLiteral("një"),
    QStringLiteral("d"),
    QStringLiteral("dh"),
    QStringLiteral("rr"),
    QStringLiteral("RRE"),
    QStringLiteral("'"),
    QStringLiteral("n't"),
    QStringLiteral(" "),
    QStringLiteral("caf"),
    QStringLiteral("café"),
    QStringLiteral("é"),
    QStringLiteral("?"),
    QStringLiteral("#"),
    QStringLiteral("[ae]"),
    QStringLiteral("a*e"),
    QStringLiteral("**"),
    QStringLiteral("xyz"),
    QStringLiteral("%"),
    QStringLiteral("_"),
    QStringLiteral("\uFFFD"), // what bytes that are not UTF-8 read as
};

} // namespace

// The fixture supplies the folder and file (m_dir, m_path), open(), runWithoutRoot and the folder
// setup and teardown used below.
class tst_data_searchkeys : public QObject, public CurrentFolderFixture
{
    Q_OBJECT

private Q_SLOTS:
    void init();
    void cleanup();

    void searchesGiveThePlainOrder_data();
    void searchesGiveThePlainOrder();
    void otherOrdersAndConditions_data();
    void otherOrdersAndConditions();

    void changesByAnotherConnectionAreSeen();
    void changesThroughARecordsetAreSeen();
    void writesByTheSqliteToolAreSeen();
    void schemaChangeRebuildsTheKeys();
    void valuesTheKeysCannotOrder();
    void searchWhileAnotherProgramWrites();
    void searchInsideATransaction();
    void readOnlyFileWithStaleKeys();
    void fileKeepsNoCustomFunctionOrCollation();

private:
    // Every search text in all four statements against the plain order.
    void compareEverySearch(const std::shared_ptr<Database> &db);
    bool keysAreCurrent();
};

void tst_data_searchkeys::init()
{
    // enterNewFolder reports failure through QTest, so the insert is skipped when no folder was
    // made.
    enterNewFolder();
    if (QTest::currentTestFailed())
        return;
    // The word pairs go in through plain SQLite, not through Database.
    QVERIFY(OtherProgram(m_path).insert(kPairs));
}

void tst_data_searchkeys::cleanup()
{
    leaveFolder();
}

// The keys exist, hold one row per word pair and no change waits for them: a
// search just read them rather than the plain way.
bool tst_data_searchkeys::keysAreCurrent()
{
    // A connection of its own sees only committed data, independent of the Database under test.
    OtherProgram other(m_path);
    sqlite3_stmt *stmt = nullptr;
    // Prepare fails when the helper tables are missing, and the keys then count as not current.
    if (sqlite3_prepare_v2(other.handle(),
                           "SELECT (SELECT count(*) FROM tervak_search_keys) = "
                           "(SELECT count(*) FROM TERVAK), "
                           "(SELECT count(*) FROM tervak_search_changes)",
                           -1, &stmt, nullptr) != SQLITE_OK)
        return false;
    // Column 0 is 1 when the two counts match; column 1 must be 0, meaning no change is waiting in
    // the log.
    const bool current = sqlite3_step(stmt) == SQLITE_ROW && sqlite3_column_int(stmt, 0) == 1 &&
                         sqlite3_column_int(stmt, 1) == 0;
    sqlite3_finalize(stmt);
    return current;
}

void tst_data_searchkeys::compareEverySearch(const std::shared_ptr<Database> &db)
{
    // 33 texts in 4 statements make 132 searches, each checked against the plain statement.
    for (const QString &text : kTexts) {
        for (const Kind kind : {EnglishContains, EnglishPrefix, AlbanianContains, AlbanianPrefix}) {
            DataError error;
            // Only the dialog's statement gets the quoted text; plainSearch binds the raw text as
            // a parameter.
            const QString sql = statement(kind, quoted(text));
            auto rs = db->OpenRecordset(sql, &error);
            QVERIFY2(rs, qPrintable(sql + QLatin1Char(' ') + error.text));
            QCOMPARE(keysOf(rs), plainSearch(db, kind, text));
        }
    }
}

void tst_data_searchkeys::searchesGiveThePlainOrder_data()
{
    QTest::addColumn<QString>("text");
    // isEmpty is true for both the null and the empty text, which are then named "(nothing)".
    for (const QString &text : kTexts)
        QTest::newRow(text.isEmpty() ? "(nothing)" : qPrintable(text)) << text;
}

void tst_data_searchkeys::searchesGiveThePlainOrder()
{
    QFETCH(QString, text);
    auto db = open();
    QVERIFY(db);
    for (const Kind kind : {EnglishContains, EnglishPrefix, AlbanianContains, AlbanianPrefix}) {
        DataError error;
        auto rs = db->OpenRecordset(statement(kind, quoted(text)), &error);
        QVERIFY2(rs, qPrintable(error.text));
        QCOMPARE(keysOf(rs), plainSearch(db, kind, text));
    }
    // After the searches, the keys match TERVAK row for row and no change is waiting.
    QVERIFY(keysAreCurrent());
}

void tst_data_searchkeys::otherOrdersAndConditions_data()
{
    QTest::addColumn<QString>("statement");
    QTest::addColumn<QString>("where"); // the plain condition, pattern as ?1
    QTest::addColumn<QString>("pattern");
    QTest::addColumn<QString>("orderBy");

    // The statements below order by the bare column, while the plain order adds COLLATE ALBANIAN.
    // They therefore expect a search's ORDER BY on these columns to sort by the Albanian
    // collation.
    const QString en = QStringLiteral("FJALETNEANGLISHT COLLATE ALBANIAN");
    const QString sq = QStringLiteral("FJALETNESHQIP COLLATE ALBANIAN");
    QTest::newRow("every row by English")
        << QStringLiteral("SELECT * FROM TERVAK ORDER BY FJALETNEANGLISHT") << QString()
        << QString() << en;
    QTest::newRow("every row by Albanian, descending")
        << QStringLiteral("SELECT * FROM TERVAK ORDER BY FJALETNESHQIP DESC") << QString()
        << QString() << sq + QStringLiteral(" DESC");
    QTest::newRow("two keys")
        << QStringLiteral("SELECT * FROM TERVAK ORDER BY FJALETNEANGLISHT, FJALETNESHQIP DESC")
        << QString() << QString() << en + QStringLiteral(", ") + sq + QStringLiteral(" DESC");
    QTest::newRow("searched in one column, ordered by the other")
        << QStringLiteral("SELECT * FROM TERVAK WHERE FJALETNESHQIP LIKE '*e*' "
                          "ORDER BY FJALETNEANGLISHT")
        << QStringLiteral("like(?1, FJALETNESHQIP)") << QStringLiteral("*e*") << en;
    QTest::newRow("star in one column, ordered by the other")
        << QStringLiteral("SELECT * FROM TERVAK WHERE FJALETNESHQIP LIKE '*' "
                          "ORDER BY FJALETNEANGLISHT")
        << QStringLiteral("like(?1, FJALETNESHQIP)") << QStringLiteral("*") << en;
    QTest::newRow("prefix, descending")
        << QStringLiteral("SELECT * FROM TERVAK WHERE FJALETNESHQIP LIKE 'r*' "
                          "ORDER BY FJALETNESHQIP DESC")
        << QStringLiteral("like(?1, FJALETNESHQIP)") << QStringLiteral("r*")
        << sq + QStringLiteral(" DESC");
    QTest::newRow("not like") << QStringLiteral(
                                     "SELECT * FROM TERVAK WHERE NOT FJALETNEANGLISHT LIKE '*a*' "
                                     "ORDER BY FJALETNEANGLISHT")
                              << QStringLiteral("NOT like(?1, FJALETNEANGLISHT)")
                              << QStringLiteral("*a*") << en;
    QTest::newRow("is null") << QStringLiteral(
                                    "SELECT * FROM TERVAK WHERE FJALETNEANGLISHT IS NULL "
                                    "ORDER BY FJALETNESHQIP")
                             << QStringLiteral("FJALETNEANGLISHT IS NULL") << QString() << sq;
    // This condition carries its own patterns, so pattern is null and plainOrder binds nothing.
    QTest::newRow("two conditions")
        << QStringLiteral("SELECT * FROM TERVAK WHERE FJALETNEANGLISHT LIKE 'a*' OR "
                          "FJALETNESHQIP LIKE 'ç*' ORDER BY FJALETNESHQIP")
        << QStringLiteral("like('a*', FJALETNEANGLISHT) OR like('ç*', FJALETNESHQIP)") << QString()
        << sq;
}

void tst_data_searchkeys::otherOrdersAndConditions()
{
    QFETCH(QString, statement);
    QFETCH(QString, where);
    QFETCH(QString, pattern);
    QFETCH(QString, orderBy);
    auto db = open();
    QVERIFY(db);
    DataError error;
    auto rs = db->OpenRecordset(statement, &error);
    QVERIFY2(rs, qPrintable(error.text));
    // plainOrder appends rowid as a tie-breaker, so ties must come out in rowid order here too.
    QCOMPARE(keysOf(rs), plainOrder(db, where, pattern, orderBy));
}

void tst_data_searchkeys::changesByAnotherConnectionAreSeen()
{
    auto db = open();
    QVERIFY(db);
    compareEverySearch(db); // makes the keys
    QVERIFY(keysAreCurrent());

    OtherProgram other(m_path);
    // A word moves from first to last, a tie changes its rowid, rows come and go.
    QVERIFY(
        other.exec(QStringLiteral("UPDATE TERVAK SET FJALETNESHQIP = 'zzz', "
                                  "FJALETNEANGLISHT = 'zebra' WHERE FJALETNESHQIP = 'akullore'")));
    QVERIFY(
        other.exec(QStringLiteral("UPDATE TERVAK SET rowid = 1000 WHERE FJALETNESHQIP = 'rreth'")));
    QVERIFY(other.exec(QStringLiteral("DELETE FROM TERVAK WHERE FJALETNEANGLISHT = 'key'")));
    QVERIFY(other.insert({{QStringLiteral("Ice"), QStringLiteral("Akull")},
                          {QStringLiteral("ice"), QStringLiteral("akull")},
                          {QString(), QStringLiteral("çelësi")}}));
    // The other connection's changes are waiting in the log, so the keys are stale until the next
    // search.
    QVERIFY(!keysAreCurrent());
    compareEverySearch(db);
    QVERIFY(keysAreCurrent());

    // The same database object and a new one agree after a change made meanwhile.
    QVERIFY(other.exec(QStringLiteral("UPDATE TERVAK SET FJALETNEANGLISHT = NULL "
                                      "WHERE FJALETNEANGLISHT = 'about'")));
    compareEverySearch(open());
    compareEverySearch(db);
}

void tst_data_searchkeys::changesThroughARecordsetAreSeen()
{
    auto db = open();
    QVERIFY(db);
    DataError error;
    // In the Albanian statements column 0 holds the Albanian word. The check against "akullore",
    // the only Albanian word starting with a, shows this.
    auto first = db->OpenRecordset(statement(AlbanianPrefix, QStringLiteral("a")), &error);
    QVERIFY2(first, qPrintable(error.text));
    QCOMPARE(first->value(0).toString(), QStringLiteral("akullore"));
    // The Albanian word becomes "zog" and the English stays "ice cream", so the row leaves this
    // prefix and moves late in Albanian order.
    QVERIFY(!first->Update({QStringLiteral("zog"), QStringLiteral("ice cream")}));
    QVERIFY(!first->AddNew());
    // A new row goes in through the same set, so both kinds of write go through the recordset
    // before the next search.
    QVERIFY(!first->Update({QStringLiteral("Ëndrra"), QStringLiteral("dreams")}));

    auto again = db->OpenRecordset(statement(AlbanianContains, QString()), &error);
    QVERIFY2(again, qPrintable(error.text));
    QCOMPARE(keysOf(again), plainSearch(db, AlbanianContains, QString()));
    // "zog" is the last word of all in Albanian order, so the rewritten row is the last record.
    QCOMPARE(again->valueAt(again->RecordCount() - 1, 0).toString(), QStringLiteral("zog"));
    QVERIFY(keysAreCurrent());
}

void tst_data_searchkeys::writesByTheSqliteToolAreSeen()
{
    // Without the command-line tool, the test is skipped rather than failed.
    const QString tool = QStandardPaths::findExecutable(QStringLiteral("sqlite3"));
    if (tool.isEmpty())
        QSKIP("the sqlite3 command-line tool is not installed");
    auto db = open();
    QVERIFY(db);
    compareEverySearch(db);

    // Every conflict rule: the log the triggers write must never make a write fail.
    QProcess process;
    process.start(
        tool, {m_path, QStringLiteral("INSERT OR FAIL INTO TERVAK VALUES('alpha', 'alfa');"
                                      "INSERT OR ABORT INTO TERVAK VALUES('Alpha', 'ALFA');"
                                      "REPLACE INTO TERVAK(rowid, FJALETNEANGLISHT, FJALETNESHQIP) "
                                      "VALUES(1, 'aardvark', 'ç');"
                                      "UPDATE OR ROLLBACK TERVAK SET FJALETNESHQIP = 'Ëë' "
                                      "WHERE FJALETNEANGLISHT = 'cat';"
                                      "UPDATE OR IGNORE TERVAK SET rowid = rowid + 500 "
                                      "WHERE FJALETNEANGLISHT LIKE 'c%';"
                                      "DELETE FROM TERVAK WHERE FJALETNESHQIP IS NULL;"
                                      "SELECT count(*) FROM TERVAK;")});
    // Waits up to 10 seconds for the tool to finish.
    QVERIFY(process.waitForFinished(10000));
    QCOMPARE(process.exitCode(), 0);
    // An empty error stream shows that none of the statements failed.
    QCOMPARE(QString::fromUtf8(process.readAllStandardError()), QString());
    // 31 rows plus the two inserted, minus the two with a NULL Albanian word ("no Albanian" and
    // the all-NULL pair), gives 31. REPLACE onto rowid 1 swaps a row without changing the count.
    QCOMPARE(process.readAllStandardOutput().trimmed().toInt(), kPairs.size() + 2 - 2);
    compareEverySearch(db);
    QVERIFY(keysAreCurrent());
}

void tst_data_searchkeys::schemaChangeRebuildsTheKeys()
{
    auto db = open();
    QVERIFY(db);
    compareEverySearch(db);
    OtherProgram other(m_path);
    // VACUUM may renumber the rowids without firing a trigger; it changes the
    // schema version, so the keys are made again.
    QVERIFY(other.exec(QStringLiteral("DELETE FROM TERVAK WHERE rowid % 3 = 0; VACUUM;")));
    compareEverySearch(db);
    QVERIFY(keysAreCurrent());

    // Keys another ICU made (here: made wrong on purpose) are not trusted.
    QVERIFY(other.exec(QStringLiteral("UPDATE tervak_search_state SET layout = 'older ICU'; "
                                      "UPDATE tervak_search_keys SET en_order = x'01', "
                                      "sq_order = x'01', en_folded = x'', sq_folded = x''")));
    // The searches still match the plain order, so the wrongly made keys were not used.
    compareEverySearch(db);
    QVERIFY(keysAreCurrent());

    // Without its trigger an update is logged nowhere; the schema changed, though.
    QVERIFY(other.exec(QStringLiteral("DROP TRIGGER tervak_search_updated; "
                                      "UPDATE TERVAK SET FJALETNESHQIP = 'zz' WHERE rowid = 1")));
    // The unlogged update still reaches the searches, which match the plain order.
    compareEverySearch(db);
    QVERIFY(keysAreCurrent());

    // Someone removed the helper tables and with them the triggers.
    QVERIFY(other.exec(QStringLiteral("DROP TABLE tervak_search_keys; "
                                      "DROP TABLE tervak_search_state; "
                                      "DROP TRIGGER tervak_search_inserted; "
                                      "DROP TRIGGER tervak_search_updated; "
                                      "DROP TRIGGER tervak_search_deleted; "
                                      "DROP TABLE tervak_search_changes;")));
    // The row goes in after the triggers are gone, so no log records it.
    QVERIFY(other.insert({{QStringLiteral("aaa"), QStringLiteral("aaa")}}));
    // keysAreCurrent below needs the helper tables, so this search made them again with every row.
    compareEverySearch(db);
    QVERIFY(keysAreCurrent());
}

void tst_data_searchkeys::valuesTheKeysCannotOrder()
{
    auto db = open();
    QVERIFY(db);
    compareEverySearch(db);
    OtherProgram other(m_path);
    // A blob sorts after every text, and bytes that are not UTF-8 have no one
    // sort key; searches of that column go the plain way, with the same result.
    QVERIFY(other.exec(QStringLiteral("INSERT INTO TERVAK VALUES('blob', x'00ff41')")));
    sqlite3_stmt *stmt = nullptr;
    QCOMPARE(sqlite3_prepare_v2(other.handle(), "INSERT INTO TERVAK VALUES(?, 'jo utf-8')", -1,
                                &stmt, nullptr),
             SQLITE_OK);
    // SQLITE_STATIC suits a string literal, which lasts for the whole program. The length 4 covers
    // the literal without its terminating NUL.
    sqlite3_bind_text(stmt, 1, "ab\xff\xfe", 4, SQLITE_STATIC);
    QCOMPARE(sqlite3_step(stmt), SQLITE_DONE);
    sqlite3_finalize(stmt);
    // These rows cannot be ordered by the keys, yet every search must still match the plain order.
    compareEverySearch(db);

    // Once the values are text again the keys serve every search.
    QVERIFY(other.exec(QStringLiteral("UPDATE TERVAK SET FJALETNESHQIP = 'blob' "
                                      "WHERE FJALETNEANGLISHT = 'blob';"
                                      "UPDATE TERVAK SET FJALETNEANGLISHT = 'ab' "
                                      "WHERE FJALETNESHQIP = 'jo utf-8'")));
    compareEverySearch(db);
    QVERIFY(keysAreCurrent());
}

void tst_data_searchkeys::searchWhileAnotherProgramWrites()
{
    auto db = open();
    QVERIFY(db);
    // 200 ms bounds the wait for the lock the other connection takes below.
    db->setBusyTimeout(200);
    compareEverySearch(db);
    OtherProgram other(m_path);
    // This committed change leaves the keys stale.
    QVERIFY(other.exec(QStringLiteral("UPDATE TERVAK SET FJALETNESHQIP = 'abc' "
                                      "WHERE FJALETNESHQIP = 'mace'")));
    // The keys are stale and cannot be written now; the search reads the plain way.
    QVERIFY(other.exec(QStringLiteral("BEGIN IMMEDIATE")));
    // Only the Albanian searches run under the lock, on the column the change touched.
    for (const Kind kind : {AlbanianContains, AlbanianPrefix}) {
        DataError error;
        auto rs = db->OpenRecordset(statement(kind, QStringLiteral("a")), &error);
        QVERIFY2(rs, qPrintable(error.text));
        QCOMPARE(keysOf(rs), plainSearch(db, kind, QStringLiteral("a")));
    }
    QVERIFY(other.exec(QStringLiteral("COMMIT")));
    // The keys are still stale after COMMIT, so the searches made under the lock wrote nothing to
    // them.
    QVERIFY(!keysAreCurrent());
    compareEverySearch(db);
    QVERIFY(keysAreCurrent());
}

void tst_data_searchkeys::searchInsideATransaction()
{
    auto db = open();
    QVERIFY(db);
    compareEverySearch(db);
    const DataError error = db->transaction([&] {
        // The update runs on the same connection and is not yet committed, so the search inside
        // must see row 5's new Albanian word "a".
        sqlite3_exec(db->handle(), "UPDATE TERVAK SET FJALETNESHQIP = 'a' WHERE rowid = 5", nullptr,
                     nullptr, nullptr);
        DataError e;
        auto rs = db->OpenRecordset(statement(AlbanianPrefix, QStringLiteral("a")), &e);
        if (!rs)
            return e;
        if (keysOf(rs) != plainSearch(db, AlbanianPrefix, QStringLiteral("a")))
            return makeError(kGeneralError, QStringLiteral("wrong order"));
        return makeError(kCancelled); // roll the change back
    });
    // The lambda's own kCancelled comes back, so the order inside the transaction matched the
    // plain one.
    QCOMPARE(error.number, int(kCancelled));
    // The rolled-back change leaves the keys current and every search as it was before.
    QVERIFY(keysAreCurrent());
    compareEverySearch(db);
}

void tst_data_searchkeys::readOnlyFileWithStaleKeys()
{
    {
        // The inner scope closes this Database before the file is made read-only.
        auto db = open();
        QVERIFY(db);
        compareEverySearch(db);
    }
    // The change is made while no Database is open, so the keys are stale for the read-only run.
    QVERIFY(OtherProgram(m_path).exec(
        QStringLiteral("UPDATE TERVAK SET FJALETNESHQIP = 'zzz' WHERE FJALETNESHQIP = 'çaj'")));
    const QFile::Permissions folder = QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner |
                                      QFile::ReadGroup | QFile::ExeGroup | QFile::ReadOther |
                                      QFile::ExeOther;
    // The folder keeps write for its owner only, and the file below becomes read-only for
    // everyone.
    QVERIFY(QFile::setPermissions(m_dir->path(), folder));
    QVERIFY(QFile::setPermissions(m_path, QFile::ReadOwner | QFile::ReadGroup | QFile::ReadOther));
    // The lambda's codes tell the failures apart: 10 if open fails, 11 if a statement is refused,
    // 12 for a wrong order.
    const int result = runWithoutRoot([this] {
        auto db = open();
        if (!db)
            return 10;
        for (const QString &text : kTexts) {
            for (const Kind kind :
                 {EnglishContains, EnglishPrefix, AlbanianContains, AlbanianPrefix}) {
                DataError error;
                auto rs = db->OpenRecordset(statement(kind, quoted(text)), &error);
                if (!rs)
                    return 11;
                if (keysOf(rs) != plainSearch(db, kind, text))
                    return 12;
            }
        }
        return 0;
    });
    // Write permission comes back before the check, so the file can be removed in cleanup even
    // when the check fails.
    QFile::setPermissions(m_path, QFile::ReadOwner | QFile::WriteOwner);
    QCOMPARE(result, 0);
    QVERIFY(!keysAreCurrent()); // nothing was written
}

void tst_data_searchkeys::fileKeepsNoCustomFunctionOrCollation()
{
    auto db = open();
    QVERIFY(db);
    compareEverySearch(db);
    OtherProgram other(m_path);
    sqlite3_stmt *stmt = nullptr;
    // group_concat joins the SQL text of every table, index and trigger into one string.
    QCOMPARE(sqlite3_prepare_v2(other.handle(), "SELECT group_concat(sql, ';') FROM sqlite_schema",
                                -1, &stmt, nullptr),
             SQLITE_OK);
    QCOMPARE(sqlite3_step(stmt), SQLITE_ROW);
    const QString schema =
        QString::fromUtf8(reinterpret_cast<const char *>(sqlite3_column_text(stmt, 0)));
    sqlite3_finalize(stmt);
    // No schema text names the collation, like or COLLATE, so nothing stored in the file needs
    // this program's functions.
    QVERIFY2(!schema.contains(QLatin1String("ALBANIAN"), Qt::CaseInsensitive), qPrintable(schema));
    QVERIFY2(!schema.contains(QLatin1String("like"), Qt::CaseInsensitive), qPrintable(schema));
    QVERIFY2(!schema.contains(QLatin1String("COLLATE"), Qt::CaseInsensitive), qPrintable(schema));
    // A connection without this program's functions writes and reads every table.
    QVERIFY(other.exec(QStringLiteral("INSERT INTO TERVAK VALUES('x', 'y'); "
                                      "UPDATE TERVAK SET FJALETNESHQIP = 'z' WHERE rowid = 2; "
                                      "DELETE FROM TERVAK WHERE rowid = 3; "
                                      "PRAGMA integrity_check;")));
}

QTEST_GUILESS_MAIN(tst_data_searchkeys)
#include "tst_data_searchkeys.moc"
