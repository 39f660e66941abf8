// Opening the dictionary file and running the search dialog's statements.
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

using Pair = std::pair<QString, QString>;

// Writes rows with the plain SQLite API, independent of the code under test.
void insertPairs(const QString &path, const QList<Pair> &pairs)
{
    // Opens with sqlite3_open, which makes a missing file, and expects a TERVAK table with exactly
    // two columns already there. Otherwise the prepare fails and no row is written.
    sqlite3 *db = nullptr;
    QCOMPARE(sqlite3_open(path.toUtf8().constData(), &db), SQLITE_OK);
    sqlite3_stmt *stmt = nullptr;
    QCOMPARE(sqlite3_prepare_v2(db, "INSERT INTO TERVAK VALUES(?, ?)", -1, &stmt, nullptr),
             SQLITE_OK);
    // All pairs go in one transaction and one commit, which keeps the 5000-row insert of the
    // truncation test quick.
    sqlite3_exec(db, "BEGIN", nullptr, nullptr, nullptr);
    for (const Pair &pair : pairs) {
        const QByteArray a = pair.first.toUtf8();
        const QByteArray b = pair.second.toUtf8();
        // SQLITE_TRANSIENT makes SQLite copy the bytes, because a and b are destroyed at the end
        // of each pass while the statement is still in use.
        sqlite3_bind_text(stmt, 1, a.constData(), int(a.size()), SQLITE_TRANSIENT);
        sqlite3_bind_text(stmt, 2, b.constData(), int(b.size()), SQLITE_TRANSIENT);
        QCOMPARE(sqlite3_step(stmt), SQLITE_DONE);
        // Reset lets the one prepared statement run again; the next pass's bind calls replace both
        // values.
        sqlite3_reset(stmt);
    }
    sqlite3_exec(db, "COMMIT", nullptr, nullptr, nullptr);
    sqlite3_finalize(stmt);
    sqlite3_close(db);
}

// Opens read-only, so counting never creates the file or writes to it. It returns -1 when the file
// or table can't be read, and no expected row count equals that.
qint64 countRows(const QString &path, const char *table = "TERVAK")
{
    sqlite3 *db = nullptr;
    sqlite3_open_v2(path.toUtf8().constData(), &db, SQLITE_OPEN_READONLY, nullptr);
    sqlite3_stmt *stmt = nullptr;
    // The table name is pasted into the text because SQLite can't bind a name as a parameter;
    // callers pass only fixed names.
    const QByteArray sql = QByteArray("SELECT count(*) FROM ") + table;
    qint64 n = -1;
    if (sqlite3_prepare_v2(db, sql.constData(), -1, &stmt, nullptr) == SQLITE_OK &&
        sqlite3_step(stmt) == SQLITE_ROW)
        n = sqlite3_column_int64(stmt, 0);
    sqlite3_finalize(stmt);
    sqlite3_close(db);
    return n;
}

// Gathers one field from rows 0 to RecordCount()-1 as text, in recordset order, so a comparison
// checks both which rows matched and their order.
QStringList column(const std::shared_ptr<Recordset> &rs, int field)
{
    QStringList values;
    for (int i = 0; i < rs->RecordCount(); ++i)
        values.append(rs->valueAt(i, field).toString());
    return values;
}

// Sixteen English and Albanian pairs, in table order. They hold case-only duplicates (about/ABOUT,
// rreth/Rreth), "ab" both at the start and inside a word (cab, crab), an apostrophe, blanks, and
// the letters ç and ë.
const QList<Pair> kPairs = {
    {QStringLiteral("about"), QStringLiteral("rreth")},
    {QStringLiteral("abandon"), QStringLiteral("braktis")},
    {QStringLiteral("cab"), QStringLiteral("taksi")},
    {QStringLiteral("Absent"), QStringLiteral("mungon")},
    {QStringLiteral("don't"), QStringLiteral("mos")},
    {QStringLiteral("ice cream"), QStringLiteral("akullore")},
    {QStringLiteral("one"), QStringLiteral("një")},
    {QStringLiteral("key"), QStringLiteral("çelës")},
    {QStringLiteral("crab"), QStringLiteral("gaforre")},
    {QStringLiteral("tea"), QStringLiteral("çaj")},
    {QStringLiteral("and"), QStringLiteral("dhe")},
    {QStringLiteral("to give"), QStringLiteral("jap")},
    {QStringLiteral("dream"), QStringLiteral("ëndërr")},
    {QStringLiteral("language"), QStringLiteral("gjuhë")},
    {QStringLiteral("ABOUT"), QStringLiteral("Rreth")},
    {QStringLiteral("anger"), QStringLiteral("zemërim")},
};

} // namespace

class tst_data_database : public QObject, public CurrentFolderFixture
{
    Q_OBJECT

private Q_SLOTS:
    // init and cleanup run around every test function, so each one starts from its own folder
    // holding the sixteen kPairs rows.
    void init();
    void cleanup();

    void fourSpellingsNameOneFile_data();
    void fourSpellingsNameOneFile();
    void missingFile();
    void textFileIsNotADatabase();
    void truncatedFileIsNotADatabase();
    void emptyFileIsNotADatabase();
    void fileStaysUsableByTheSqliteTool();

    void searchStatements_data();
    void searchStatements();
    void fieldsFollowTheSelectList();
    void albanianOrderWithStableTies();
    void bareTableNameOpensEveryRowInTableOrder();
    void statementForms_data();
    void statementForms();

    void badStatements_data();
    void badStatements();
    void hostileSearchTextChangesNothing_data();
    void hostileSearchTextChangesNothing();

    void saveWaitsForALockThenFails();
    void readOnlyFile();
    void readOnlyFolder();
    void transactionRollsBack();
};

void tst_data_database::init()
{
    enterNewFolder();
    // When the folder could not be set up, the test is already failed and m_path can't be relied
    // on, so nothing is written.
    if (QTest::currentTestFailed())
        return;
    insertPairs(m_path, kPairs);
}

void tst_data_database::cleanup()
{
    leaveFolder();
}

void tst_data_database::fourSpellingsNameOneFile_data()
{
    QTest::addColumn<QString>("name");
    QTest::newRow("tervak.mdb") << QStringLiteral("tervak.mdb");
    QTest::newRow("Tervak.mdb") << QStringLiteral("Tervak.mdb");
    QTest::newRow("TERVAK.MDB") << QStringLiteral("TERVAK.MDB");
    QTest::newRow("TERVAK.mdb") << QStringLiteral("TERVAK.mdb");
}

void tst_data_database::fourSpellingsNameOneFile()
{
    QFETCH(QString, name);
    // Every spelling must resolve to the one name on disk. On a case-sensitive file system, using
    // the spelling as given would miss the file, and the entry-list check below would catch a
    // second one.
    QCOMPARE(resolveDatabaseFile(name), QStringLiteral("TERVAK.mdb"));
    DataError error;
    auto db = Database::OpenDatabase(name, &error);
    QVERIFY2(db, qPrintable(error.text));
    QCOMPARE(db->fileName(), QStringLiteral("TERVAK.mdb"));
    auto rs = db->OpenRecordset(QStringLiteral("TERVAK"), &error);
    QVERIFY2(rs, qPrintable(error.text));
    QCOMPARE(rs->RecordCount(), kPairs.size());
    // Nothing new was created beside the one file.
    QCOMPARE(QDir().entryList(QDir::Files), QStringList{QStringLiteral("TERVAK.mdb")});
}

void tst_data_database::missingFile()
{
    QVERIFY(QFile::remove(m_path));
    DataError error;
    auto db = Database::OpenDatabase(QStringLiteral("TERVAK.mdb"), &error);
    QVERIFY(!db);
    // A missing file gets its own error number, and the message names the file the user asked for.
    QCOMPARE(error.number, int(kFileNotFound));
    QVERIFY2(error.text.contains(QLatin1String("TERVAK.mdb")), qPrintable(error.text));
    QVERIFY(!QFile::exists(m_path)); // opening never creates the file
}

void tst_data_database::textFileIsNotADatabase()
{
    QFile file(m_path);
    QVERIFY(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
    file.write("This is a plain text file, not a dictionary.\n");
    file.close();
    DataError error;
    // The file is asked for as "tervak.mdb", but the message must name the resolved "TERVAK.mdb".
    QVERIFY(!Database::OpenDatabase(QStringLiteral("tervak.mdb"), &error));
    QCOMPARE(error.number, int(kNotADatabase));
    QVERIFY2(error.text.contains(QLatin1String("TERVAK.mdb")), qPrintable(error.text));
}

void tst_data_database::truncatedFileIsNotADatabase()
{
    QList<Pair> many;
    for (int i = 0; i < 5000; ++i)
        many.append({QStringLiteral("word %1").arg(i), QStringLiteral("fjalë %1").arg(i)});
    insertPairs(m_path, many);
    QFile file(m_path);
    const qint64 size = file.size();
    // Guards the cut: with more than 65536 bytes, half still exceeds 32768, so what is left starts
    // like a real database and only its tail is gone. OpenDatabase itself has to notice this.
    QVERIFY(size > 16 * 4096);
    QVERIFY(file.resize(size / 2));
    DataError error;
    QVERIFY(!Database::OpenDatabase(QStringLiteral("TERVAK.mdb"), &error));
    QCOMPARE(error.number, int(kNotADatabase));
}

void tst_data_database::emptyFileIsNotADatabase()
{
    QFile file(m_path);
    // SQLite on its own accepts a zero-length file as an empty database, so this error has to come
    // from more than SQLite's open.
    QVERIFY(file.resize(0));
    DataError error;
    QVERIFY(!Database::OpenDatabase(QStringLiteral("TERVAK.mdb"), &error));
    QCOMPARE(error.number, int(kNotADatabase));
}

void tst_data_database::fileStaysUsableByTheSqliteTool()
{
    {
        // Scoped so the recordset and database are released before the file is reopened with the
        // raw API and the external tool. The update rewrites a row in place, so the count stays at
        // sixteen.
        auto db = open();
        QVERIFY(db);
        DataError error;
        auto rs = db->OpenRecordset(englishContains(QStringLiteral("ab")), &error);
        QVERIFY2(rs, qPrintable(error.text));
        QVERIFY(!rs->Update({QStringLiteral("cab"), QStringLiteral("taksi e verdhë")}));
    }
    sqlite3 *raw = nullptr;
    QCOMPARE(sqlite3_open(m_path.toUtf8().constData(), &raw), SQLITE_OK);
    sqlite3_stmt *stmt = nullptr;
    QCOMPARE(
        sqlite3_prepare_v2(raw, "SELECT group_concat(sql) FROM sqlite_schema", -1, &stmt, nullptr),
        SQLITE_OK);
    QCOMPARE(sqlite3_step(stmt), SQLITE_ROW);
    const QString schema =
        QString::fromUtf8(reinterpret_cast<const char *>(sqlite3_column_text(stmt, 0)));
    sqlite3_finalize(stmt);
    sqlite3_close(raw);
    // The schema, read case-insensitively, must not mention ALBANIAN after opening and saving,
    // because the stand-alone tool reads this same schema.
    QVERIFY2(!schema.contains(QLatin1String("ALBANIAN"), Qt::CaseInsensitive), qPrintable(schema));

    const QString tool = QStandardPaths::findExecutable(QStringLiteral("sqlite3"));
    // Skipped only after the schema check above, so that check still counts where the tool is
    // absent.
    if (tool.isEmpty())
        QSKIP("the sqlite3 command-line tool is not installed");
    QProcess process;
    // Two statements, each printing one line. Under the tool's plain byte order 'A' (0x41) sorts
    // before 'a' (0x61), and 'B' before 'b', so "ABOUT" comes ahead of "Absent" and every
    // lowercase word.
    process.start(
        tool, {m_path, QStringLiteral("SELECT count(*) FROM TERVAK; "
                                      "SELECT FJALETNEANGLISHT FROM TERVAK ORDER BY 1 LIMIT 1;")});
    QVERIFY(process.waitForFinished(10000));
    QCOMPARE(process.exitCode(), 0);
    QCOMPARE(QString::fromUtf8(process.readAllStandardOutput()),
             QStringLiteral("%1\nABOUT\n").arg(kPairs.size()));
}

void tst_data_database::searchStatements_data()
{
    // Every search row expects the searched column in order. English rows sort ignoring case and
    // keep table order on ties, so "about" comes before "ABOUT".
    QTest::addColumn<QString>("statement");
    QTest::addColumn<QStringList>("expected"); // the searched column, in order

    const auto list = [](std::initializer_list<const char *> words) {
        QStringList out;
        for (const char *w : words)
            out.append(QString::fromUtf8(w));
        return out;
    };
    QTest::newRow("en contains ab") << englishContains(QStringLiteral("ab"))
                                    << list({"abandon", "about", "ABOUT", "Absent", "cab", "crab"});
    QTest::newRow("en prefix ab") << englishPrefix(QStringLiteral("ab"))
                                  << list({"abandon", "about", "ABOUT", "Absent"});
    QTest::newRow("en prefix AB (case)")
        << englishPrefix(QStringLiteral("AB")) << list({"abandon", "about", "ABOUT", "Absent"});
    // The quoted text opens cleanly, while badStatements shows the same raw text with its
    // apostrophe giving kSyntaxError.
    QTest::newRow("en contains apostrophe")
        << englishContains(quoted(QStringLiteral("don't"))) << list({"don't"});
    QTest::newRow("en prefix apostrophe")
        << englishPrefix(quoted(QStringLiteral("'"))) << QStringList();
    QTest::newRow("en contains blank")
        << englishContains(QStringLiteral(" ")) << list({"ice cream", "to give"});
    QTest::newRow("en prefix blank") << englishPrefix(QStringLiteral(" ")) << QStringList();
    // A star inside a contains search matches everything, so all sixteen English words come back
    // in case-blind order.
    QTest::newRow("en contains star")
        << englishContains(QStringLiteral("*"))
        << list({"abandon", "about", "ABOUT", "Absent", "and", "anger", "cab", "crab", "don't",
                 "dream", "ice cream", "key", "language", "one", "tea", "to give"});
    QTest::newRow("en no match") << englishContains(QStringLiteral("xyz")) << QStringList();
    QTest::newRow("sq contains ç")
        << albanianContains(QStringLiteral("ç")) << list({"çaj", "çelës"});
    // A plain letter finds its accented form: "c" finds ç and "e" finds ë. The reverse does not
    // hold: searching "ë" leaves out dhe, gaforre and rreth, which have only plain e.
    QTest::newRow("sq contains c finds ç")
        << albanianContains(QStringLiteral("c")) << list({"çaj", "çelës"});
    QTest::newRow("sq prefix nje finds një")
        << albanianPrefix(QStringLiteral("nje")) << list({"një"});
    QTest::newRow("sq prefix një") << albanianPrefix(QStringLiteral("NJË")) << list({"një"});
    QTest::newRow("sq prefix ë not e") << albanianPrefix(QStringLiteral("ë")) << list({"ëndërr"});
    QTest::newRow("sq prefix e finds ë") << albanianPrefix(QStringLiteral("e")) << list({"ëndërr"});
    QTest::newRow("sq contains ë") << albanianContains(QStringLiteral("ë"))
                                   << list({"çelës", "ëndërr", "gjuhë", "një", "zemërim"});
    QTest::newRow("sq prefix r, case ties stable")
        << albanianPrefix(QStringLiteral("r")) << list({"rreth", "Rreth"});
    QTest::newRow("sq prefix d: d before dh")
        << albanianPrefix(QStringLiteral("d")) << list({"dhe"});
    // Albanian order puts ç between b and g, so çaj comes after braktis and before gaforre.
    QTest::newRow("sq contains a, Albanian order")
        << albanianContains(QStringLiteral("a"))
        << list({"akullore", "braktis", "çaj", "gaforre", "jap", "taksi"});
}

void tst_data_database::searchStatements()
{
    QFETCH(QString, statement);
    QFETCH(QStringList, expected);
    auto db = open();
    QVERIFY(db);
    DataError error;
    auto rs = db->OpenRecordset(statement, &error);
    QVERIFY2(rs, qPrintable(error.text));
    QCOMPARE(column(rs, 0), expected);
    QCOMPARE(rs->AbsolutePosition(), expected.isEmpty() ? -1 : 0);
    // An empty result has no current record: position -1 and Eof set. Otherwise the recordset
    // starts on record 0.
    QCOMPARE(rs->Eof(), expected.isEmpty());
}

void tst_data_database::fieldsFollowTheSelectList()
{
    auto db = open();
    QVERIFY(db);
    DataError error;
    auto en = db->OpenRecordset(englishPrefix(QStringLiteral("key")), &error);
    QVERIFY2(en, qPrintable(error.text));
    // An English search lists its English column first, and an Albanian search its Albanian column
    // first. Field 0 is therefore always the searched column, which is what searchStatements
    // reads.
    QCOMPARE(en->fieldNames(),
             (QStringList{QStringLiteral("FJALETNEANGLISHT"), QStringLiteral("FJALETNESHQIP")}));
    QCOMPARE(en->value(0).toString(), QStringLiteral("key"));
    QCOMPARE(en->value(1).toString(), QStringLiteral("çelës"));
    QCOMPARE(en->tableName(), QStringLiteral("TERVAK"));

    auto sq = db->OpenRecordset(albanianPrefix(QStringLiteral("çel")), &error);
    QVERIFY2(sq, qPrintable(error.text));
    QCOMPARE(sq->fieldNames(),
             (QStringList{QStringLiteral("FJALETNESHQIP"), QStringLiteral("FJALETNEANGLISHT")}));
    QCOMPARE(sq->fieldName(0), QStringLiteral("FJALETNESHQIP"));
    QCOMPARE(sq->value(0).toString(), QStringLiteral("çelës"));
    QCOMPARE(sq->value(1).toString(), QStringLiteral("key"));
}

void tst_data_database::albanianOrderWithStableTies()
{
    QVERIFY(QFile::remove(m_path));
    // A freshly created dictionary replaces the sixteen rows; an empty DataError means success, so
    // negating it checks creation worked. The words go in the Albanian column, numbered by their
    // insert position.
    QVERIFY(!createDictionary(m_path));
    const QStringList words = {QStringLiteral("gj"), QStringLiteral("F"),  QStringLiteral("ë"),
                               QStringLiteral("dh"), QStringLiteral("Ç"),  QStringLiteral("g"),
                               QStringLiteral("E"),  QStringLiteral("d"),  QStringLiteral("c"),
                               QStringLiteral("Ab"), QStringLiteral("ab"), QStringLiteral("AB"),
                               QStringLiteral("Ë")};
    QList<Pair> pairs;
    for (int i = 0; i < words.size(); ++i)
        pairs.append({QString::number(i), words[i]});
    insertPairs(m_path, pairs);
    auto db = open();
    QVERIFY(db);
    DataError error;
    auto rs = db->OpenRecordset(albanianContains(QStringLiteral("")), &error);
    QVERIFY2(rs, qPrintable(error.text));
    // c sorts before ç, d before dh, e before ë, and g before gj, with case ignored. Ties keep
    // insert order: Ab, ab, AB were inserted 9, 10, 11, and ë at 2 comes before Ë at 12.
    QCOMPARE(column(rs, 0),
             (QStringList{QStringLiteral("Ab"), QStringLiteral("ab"), QStringLiteral("AB"),
                          QStringLiteral("c"), QStringLiteral("Ç"), QStringLiteral("d"),
                          QStringLiteral("dh"), QStringLiteral("E"), QStringLiteral("ë"),
                          QStringLiteral("Ë"), QStringLiteral("F"), QStringLiteral("g"),
                          QStringLiteral("gj")}));
    // Keywords and names in lowercase still work, and descending order reverses d and dh.
    auto desc = db->OpenRecordset(
        QStringLiteral("select fjaletneshqip from tervak where fjaletneshqip like 'd*' order by "
                       "fjaletneshqip desc"),
        &error);
    QVERIFY2(desc, qPrintable(error.text));
    QCOMPARE(column(desc, 0), (QStringList{QStringLiteral("dh"), QStringLiteral("d")}));
}

void tst_data_database::bareTableNameOpensEveryRowInTableOrder()
{
    auto db = open();
    QVERIFY(db);
    DataError error;
    // A bare table name, in any case, opens every row in insert order with the fields in table
    // order.
    auto rs = db->OpenRecordset(QStringLiteral("tervak"), &error);
    QVERIFY2(rs, qPrintable(error.text));
    QCOMPARE(rs->RecordCount(), kPairs.size());
    QCOMPARE(rs->fieldNames(),
             (QStringList{QStringLiteral("FJALETNEANGLISHT"), QStringLiteral("FJALETNESHQIP")}));
    for (int i = 0; i < kPairs.size(); ++i)
        QCOMPARE(rs->valueAt(i, 0).toString(), kPairs[i].first);

    auto lessons = db->OpenRecordset(QStringLiteral("MESIMET"), &error);
    QVERIFY2(lessons, qPrintable(error.text));
    // An empty table still opens; with no records, Eof and Bof are both set and the field names
    // are known.
    QCOMPARE(lessons->RecordCount(), 0);
    QVERIFY(lessons->Eof());
    QVERIFY(lessons->Bof());
    QCOMPARE(lessons->fieldNames(),
             (QStringList{QStringLiteral("TITULLI"), QStringLiteral("MESIMI")}));
}

void tst_data_database::statementForms_data()
{
    QTest::addColumn<QString>("statement");
    QTest::addColumn<int>("count");
    QTest::newRow("star") << QStringLiteral("SELECT * FROM TERVAK") << int(kPairs.size());
    QTest::newRow("brackets") << QStringLiteral("select [FJALETNESHQIP] from [TERVAK];")
                              << int(kPairs.size());
    QTest::newRow("blanks everywhere")
        << QStringLiteral("  select\tFJALETNEANGLISHT ,FJALETNESHQIP\nfrom TERVAK where "
                          "FJALETNEANGLISHT   like   'ab*'   order   by   FJALETNESHQIP   ;  ")
        << 4;
    QTest::newRow("no blank around quote")
        << QStringLiteral("SELECT FJALETNEANGLISHT FROM TERVAK WHERE FJALETNEANGLISHT "
                          "LIKE'*ab*'ORDER BY FJALETNEANGLISHT")
        << 6;
    // Only don't, key, one and "to give" lack an a in any case, hence 4.
    QTest::newRow("not like") << QStringLiteral(
                                     "SELECT * FROM TERVAK WHERE NOT FJALETNEANGLISHT LIKE '*a*'")
                              << 4;
    // Words starting with a or c number eight. Their Albanian words containing r are rreth,
    // braktis, Rreth, zemërim and gaforre, giving 5.
    QTest::newRow("and or") << QStringLiteral(
                                   "SELECT * FROM TERVAK WHERE (FJALETNEANGLISHT LIKE 'a*' OR "
                                   "FJALETNEANGLISHT LIKE 'c*') AND FJALETNESHQIP LIKE '*r*'")
                            << 5;
    QTest::newRow("equals ignores case")
        << QStringLiteral("SELECT * FROM TERVAK WHERE FJALETNEANGLISHT = 'ABANDON'") << 1;
    QTest::newRow("is null") << QStringLiteral(
                                    "SELECT * FROM TERVAK WHERE FJALETNEANGLISHT IS NULL")
                             << 0;
    QTest::newRow("table.column")
        << QStringLiteral(
               "SELECT TERVAK.FJALETNEANGLISHT FROM TERVAK ORDER BY TERVAK.FJALETNEANGLISHT")
        << int(kPairs.size());
    // Double quotes delimit text here, not a name, so "ab*" behaves like the single-quoted prefix
    // and finds 4.
    QTest::newRow("double-quoted text")
        << QStringLiteral("SELECT * FROM TERVAK WHERE FJALETNEANGLISHT LIKE \"ab*\"") << 4;
}

void tst_data_database::statementForms()
{
    QFETCH(QString, statement);
    QFETCH(int, count);
    auto db = open();
    QVERIFY(db);
    DataError error;
    auto rs = db->OpenRecordset(statement, &error);
    QVERIFY2(rs, qPrintable(error.text));
    QCOMPARE(rs->RecordCount(), count);
}

void tst_data_database::badStatements_data()
{
    QTest::addColumn<QString>("statement");
    QTest::addColumn<int>("number");
    // Syntax errors, bad patterns and unknown tables get different numbers. An unknown column
    // counts as a syntax error, while an unknown table does not.
    QTest::newRow("undoubled apostrophe")
        << englishContains(QStringLiteral("don't")) << int(kSyntaxError);
    QTest::newRow("lone apostrophe") << englishPrefix(QStringLiteral("'")) << int(kSyntaxError);
    QTest::newRow("unclosed [") << englishContains(QStringLiteral("[ab")) << int(kBadPattern);
    QTest::newRow("reversed range") << albanianPrefix(QStringLiteral("[z-a]")) << int(kBadPattern);
    QTest::newRow("garbage") << QStringLiteral("SELEC * FROM TERVAK") << int(kSyntaxError);
    QTest::newRow("empty") << QString() << int(kSyntaxError);
    QTest::newRow("missing FROM") << QStringLiteral("SELECT *") << int(kSyntaxError);
    QTest::newRow("unknown column")
        << QStringLiteral("SELECT nope FROM TERVAK") << int(kSyntaxError);
    QTest::newRow("unknown table") << QStringLiteral("SELECT * FROM nope") << int(kTableNotFound);
    QTest::newRow("unknown bare table") << QStringLiteral("nope") << int(kTableNotFound);
    // A second statement after a semicolon is refused as a whole, so DROP TABLE never runs.
    QTest::newRow("trailing words")
        << QStringLiteral("SELECT * FROM TERVAK; DROP TABLE TERVAK") << int(kSyntaxError);
    QTest::newRow("semicolon injection")
        << englishContains(QStringLiteral("x'; DELETE FROM TERVAK; --")) << int(kSyntaxError);
    QTest::newRow("NUL outside quotes")
        << QString(QStringLiteral("SELECT * FROM TERVAK") + QChar(0)) << int(kSyntaxError);
    QTest::newRow("sqlite comment")
        << QStringLiteral("SELECT * FROM TERVAK -- x") << int(kSyntaxError);
    QTest::newRow("incomplete condition")
        << QStringLiteral("SELECT * FROM TERVAK WHERE FJALETNESHQIP") << int(kSyntaxError);
    QTest::newRow("unclosed bracket name")
        << QStringLiteral("SELECT [FJALETNESHQIP FROM TERVAK") << int(kSyntaxError);
}

void tst_data_database::badStatements()
{
    QFETCH(QString, statement);
    QFETCH(int, number);
    auto db = open();
    QVERIFY(db);
    DataError error;
    auto rs = db->OpenRecordset(statement, &error);
    QVERIFY(!rs);
    QCOMPARE(error.number, number);
    QVERIFY(!error.text.isEmpty());
    // Each refused statement must leave all sixteen rows in place.
    QCOMPARE(countRows(m_path), qint64(kPairs.size()));
}

void tst_data_database::hostileSearchTextChangesNothing_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("count");
    QTest::newRow("sql in quotes") << QStringLiteral("'; DROP TABLE TERVAK; --") << 0;
    QTest::newRow("double quotes") << QStringLiteral("\"ab\"") << 0;
    QTest::newRow("NUL") << QString(QStringLiteral("a") + QChar(0) + QStringLiteral("b")) << 0;
    QTest::newRow("10000 characters") << QString(10000, QLatin1Char('x')) << 0;
    // Any run of stars matches everything. The percent sign and underscore are plain characters
    // here and match nothing, even though SQL LIKE treats them as wildcards.
    QTest::newRow("10000 stars") << QString(10000, QLatin1Char('*')) << int(kPairs.size());
    QTest::newRow("percent") << QStringLiteral("%") << 0;
    QTest::newRow("underscore") << QStringLiteral("_") << 0;
    QTest::newRow("backslash") << QStringLiteral("\\") << 0;
    QTest::newRow("emoji") << QStringLiteral("😀") << 0;
}

void tst_data_database::hostileSearchTextChangesNothing()
{
    QFETCH(QString, text);
    QFETCH(int, count);
    auto db = open();
    QVERIFY(db);
    // Each of the four builders gets the same quoted text, and every statement must open without
    // error.
    for (const QString &statement :
         {englishContains(quoted(text)), englishPrefix(quoted(text)),
          albanianContains(quoted(text)), albanianPrefix(quoted(text))}) {
        DataError error;
        auto rs = db->OpenRecordset(statement, &error);
        QVERIFY2(rs, qPrintable(error.text));
        // Only the English contains result is counted; the other three just have to open.
        if (statement == englishContains(quoted(text)))
            QCOMPARE(rs->RecordCount(), count);
    }
    QCOMPARE(countRows(m_path), qint64(kPairs.size()));
}

void tst_data_database::saveWaitsForALockThenFails()
{
    auto db = open();
    QVERIFY(db);
    // The save waits up to 200 ms for a lock. Checking for at least 150 ms shows that it waited,
    // while allowing for timer slack.
    db->setBusyTimeout(200);
    DataError error;
    auto rs = db->OpenRecordset(QStringLiteral("TERVAK"), &error);
    QVERIFY2(rs, qPrintable(error.text));

    sqlite3 *other = nullptr;
    QCOMPARE(sqlite3_open(m_path.toUtf8().constData(), &other), SQLITE_OK);
    // BEGIN IMMEDIATE takes the write lock on a second connection; reads still work, so the
    // recordset stays usable.
    QCOMPARE(sqlite3_exec(other, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr), SQLITE_OK);
    QElapsedTimer timer;
    timer.start();
    error = rs->Update({QStringLiteral("changed"), QStringLiteral("ndryshuar")});
    QCOMPARE(error.number, int(kLocked));
    QVERIFY(timer.elapsed() >= 150);
    QVERIFY2(error.text.contains(QLatin1String("TERVAK.mdb")), qPrintable(error.text));
    // A failed save leaves the current record showing its old value. "about" is the first row in
    // table order.
    QCOMPARE(rs->value(0).toString(), QStringLiteral("about"));
    QCOMPARE(sqlite3_exec(other, "COMMIT", nullptr, nullptr, nullptr), SQLITE_OK);
    sqlite3_close(other);

    // Once the other connection commits and closes, the same save goes through and the current
    // record shows it.
    QVERIFY(!rs->Update({QStringLiteral("changed"), QStringLiteral("ndryshuar")}));
    QCOMPARE(rs->value(0).toString(), QStringLiteral("changed"));
}

namespace {

// Opens the file, reads it and tries one save; 0 when the read works and the
// save fails with kReadOnly leaving the row as it was.
int readButNotWrite()
{
    // Each failing step returns its own code, so the comparison shows which step failed: 10 open,
    // 11 read, 12 a save error other than kReadOnly, 13 a changed row.
    DataError error;
    auto db = Database::OpenDatabase(QStringLiteral("TERVAK.mdb"), &error);
    if (!db)
        return 10;
    auto rs = db->OpenRecordset(englishPrefix(QStringLiteral("ab")), &error);
    if (!rs || rs->RecordCount() != 4)
        return 11;
    error = rs->Update({QStringLiteral("x"), QStringLiteral("y")});
    if (error.number != kReadOnly)
        return 12;
    // "abandon" is the first row the English prefix "ab" returns.
    if (rs->value(0).toString() != QStringLiteral("abandon"))
        return 13;
    return 0;
}

} // namespace

void tst_data_database::readOnlyFile()
{
    const QFile::Permissions all = QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner |
                                   QFile::ReadGroup | QFile::ExeGroup | QFile::ReadOther |
                                   QFile::ExeOther;
    // The folder stays writable by its owner, so only the file's own missing write bit can block
    // the save.
    QVERIFY(QFile::setPermissions(m_dir->path(), all));
    QVERIFY(QFile::setPermissions(m_path, QFile::ReadOwner | QFile::ReadGroup | QFile::ReadOther));
    const int result = runWithoutRoot(readButNotWrite);
    // Write permission comes back before the comparison, because a failing QCOMPARE returns at
    // once and cleanup still has to remove the file.
    QFile::setPermissions(m_path, QFile::ReadOwner | QFile::WriteOwner);
    QCOMPARE(result, 0);
    // A direct count confirms that no row was lost behind the recordset's back.
    QCOMPARE(countRows(m_path), qint64(kPairs.size()));
}

void tst_data_database::readOnlyFolder()
{
    // The file may be written, but its folder takes no journal beside it.
    QVERIFY(QFile::setPermissions(m_path, QFile::ReadOwner | QFile::WriteOwner | QFile::ReadGroup |
                                              QFile::WriteGroup | QFile::ReadOther |
                                              QFile::WriteOther));
    QVERIFY(QFile::setPermissions(m_dir->path(), QFile::ReadOwner | QFile::ExeOwner |
                                                     QFile::ReadGroup | QFile::ExeGroup |
                                                     QFile::ReadOther | QFile::ExeOther));
    const int result = runWithoutRoot(readButNotWrite);
    // The folder's write bit comes back before any check can return, so cleanup can still empty
    // and remove it.
    QFile::setPermissions(m_dir->path(), QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    QCOMPARE(result, 0);
    QCOMPARE(countRows(m_path), qint64(kPairs.size()));
}

void tst_data_database::transactionRollsBack()
{
    auto db = open();
    QVERIFY(db);
    // The statement runs on the same connection, so the delete falls inside the transaction. The
    // callback's error makes transaction roll back and return that error.
    const DataError error = db->transaction([&] {
        sqlite3_exec(db->handle(), "DELETE FROM TERVAK", nullptr, nullptr, nullptr);
        return makeError(kGeneralError, QStringLiteral("stop"));
    });
    QCOMPARE(error.number, int(kGeneralError));
    // All sixteen rows survive the rolled-back delete.
    QCOMPARE(countRows(m_path), qint64(kPairs.size()));
}

// These tests need no widgets, so a GUI-less application object is enough.
QTEST_GUILESS_MAIN(tst_data_database)
#include "tst_data_database.moc"
