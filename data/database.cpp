#include "data/database.h"

#include "data/collation.h"
#include "data/jetlike.h"
#include "data/jetsql.h"
#include "data/names.h"
#include "data/recordset.h"
#include "data/searchindex.h"
#include "data/sqlutil.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QtEndian>

#include <atomic>
#include <string_view>

#include <sqlite3.h>

namespace data {

QString resolveDatabaseFile(const QString &name)
{
    const QFileInfo info(name);
    if (info.exists())
        return name;
    const QDir dir = info.dir();
    const QString wanted = info.fileName();
    const QStringList entries =
        dir.entryList(QDir::Files | QDir::Hidden | QDir::System, QDir::Name);
    QString found;
    for (const QString &entry : entries) {
        if (entry.compare(wanted, Qt::CaseInsensitive) != 0)
            continue;
        // With several spellings in one folder, the program's own spelling wins.
        if (found.isEmpty() || entry == QLatin1String(kDatabaseFile))
            found = entry;
    }
    if (found.isEmpty())
        return name;
    const QString folder = name.left(name.size() - wanted.size());
    return folder + found;
}

namespace {

DataError fileNotFound(const QString &name)
{
    return makeError(kFileNotFound,
                     QStringLiteral("Could not find file '%1'.").arg(QDir::toNativeSeparators(name)));
}

DataError notADatabase(const QString &fileName)
{
    return makeError(kNotADatabase, QStringLiteral("'%1' is not a dictionary database, or it "
                                                   "is damaged.")
                                        .arg(QDir::toNativeSeparators(fileName)));
}

} // namespace

DataError sqliteError(sqlite3 *db, int rc, const QString &fileName)
{
    const QString detail = QString::fromUtf8(db ? sqlite3_errmsg(db) : sqlite3_errstr(rc));
    const QString file = QDir::toNativeSeparators(fileName);
    // Writing on would go to a file no longer in the folder, and be lost.
    if (rc == SQLITE_READONLY_DBMOVED)
        return makeError(kFileNotFound, QStringLiteral("'%1' was deleted or moved while the program "
                                                       "had it open; the change was not saved.")
                                            .arg(file));
    switch (rc & 0xff) {
    case SQLITE_OK:
    case SQLITE_ROW:
    case SQLITE_DONE:
        return DataError();
    case SQLITE_BUSY:
    case SQLITE_LOCKED:
        return makeError(kLocked, QStringLiteral("'%1' is in use by another program and stays "
                                                 "locked; nothing was changed. Try again.")
                                      .arg(file));
    case SQLITE_READONLY:
    case SQLITE_PERM:
    case SQLITE_AUTH:
        return makeError(kReadOnly,
                         QStringLiteral("'%1' is read-only; the change was not saved.").arg(file));
    case SQLITE_FULL:
        return makeError(kDiskFull, QStringLiteral("The disk that holds '%1' is full; the "
                                                   "change was not saved.")
                                        .arg(file));
    case SQLITE_NOTADB:
    case SQLITE_CORRUPT:
        return notADatabase(fileName);
    case SQLITE_TOOBIG:
        return makeError(kTooLong,
                         QStringLiteral("A text is too long to be stored in '%1'.").arg(file));
    case SQLITE_CANTOPEN: {
        const QFileInfo info(fileName);
        if (!info.exists())
            return fileNotFound(fileName);
        if (!QFileInfo(info.absolutePath()).isWritable() || !info.isWritable())
            return makeError(kReadOnly, QStringLiteral("'%1' or its folder is read-only; the "
                                                       "change was not saved.")
                                            .arg(file));
        return makeError(kGeneralError,
                         QStringLiteral("Could not open file '%1' (%2).").arg(file, detail));
    }
    case SQLITE_ERROR:
        if (detail.startsWith(QLatin1String("Invalid pattern")))
            return makeError(kBadPattern, detail);
        break;
    default:
        break;
    }
    return makeError(kGeneralError, QStringLiteral("'%1': %2.").arg(file, detail));
}

namespace {

std::atomic<quint64> g_writeSerial{0};

// A connection to `path` as the program uses it: extended result codes, a wait
// for another program's lock and a small page cache. Null, with the error, when
// it cannot open.
sqlite3 *openConnection(const QString &path, int flags, DataError *error)
{
    sqlite3 *db = nullptr;
    // A connection is used by one thread at a time (one opened on a worker is
    // handed over once it is done), so it needs no lock of its own.
    const int rc = sqlite3_open_v2(path.toUtf8().constData(), &db, flags | SQLITE_OPEN_NOMUTEX,
                                   nullptr);
    if (rc != SQLITE_OK) {
        *error = sqliteError(db, rc, path);
        sqlite3_close_v2(db);
        return nullptr;
    }
    sqlite3_extended_result_codes(db, 1);
    sqlite3_busy_timeout(db, Database::kDefaultBusyTimeoutMs);
    // Searches and keysets scan the file once, in order: a large page cache
    // would only hold pages they never read again, each in memory of its own.
    // The system keeps the file itself in memory.
    exec(db, "PRAGMA cache_size = -256");
    return db;
}

// SQLite opens a file that is shorter than its header says and fails only on
// the first missing page; this catches a truncated file at once.
bool headerMatchesFile(const QString &path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return true; // SQLite read it; leave the verdict to SQLite
    const QByteArray header = file.read(100);
    if (header.size() < 100 || !header.startsWith(QByteArrayLiteral("SQLite format 3\0")))
        return false;
    const auto *h = reinterpret_cast<const uchar *>(header.constData());
    quint64 pageSize = qFromBigEndian<quint16>(h + 16);
    if (pageSize == 1)
        pageSize = 65536;
    const quint32 changeCounter = qFromBigEndian<quint32>(h + 24);
    const quint32 pageCount = qFromBigEndian<quint32>(h + 28);
    const quint32 validFor = qFromBigEndian<quint32>(h + 92);
    if (pageSize < 512 || (pageSize & (pageSize - 1)) != 0)
        return false;
    if (pageCount != 0 && changeCounter == validFor && quint64(file.size()) < pageSize * pageCount)
        return false;
    return true;
}

DataError checkDatabase(sqlite3 *db, const QString &path, const QString &fileName)
{
    // Read inside one read transaction: no writer can be half-way through the file.
    int rc = exec(db, "BEGIN");
    if (rc == SQLITE_OK)
        rc = exec(db, "SELECT count(*) FROM sqlite_schema");
    const bool headerOk = rc == SQLITE_OK && headerMatchesFile(path);
    if (!sqlite3_get_autocommit(db))
        exec(db, "COMMIT");
    if (rc != SQLITE_OK) {
        const int primary = rc & 0xff;
        if (primary == SQLITE_BUSY || primary == SQLITE_LOCKED || primary == SQLITE_IOERR ||
            primary == SQLITE_CANTOPEN || primary == SQLITE_NOMEM)
            return sqliteError(db, rc, fileName);
        return notADatabase(fileName);
    }
    if (!headerOk)
        return notADatabase(fileName);
    return DataError();
}

DataError syntaxError(const QString &text)
{
    return makeError(kSyntaxError, text);
}

// A parsed statement turned into SQLite's terms: the names resolved against the
// file and a statement that selects the matching keys in order.
struct KeysetPlan
{
    QString table;
    QStringList fields;
    QString sql;
    QList<QVariant> binds;
    // The same keys in the same order read with the stored search keys, when the
    // order is by word columns; empty otherwise. Needs the keys of `keysWords`.
    QString keysSql;
    QList<QVariant> keysBinds;
    unsigned keysWords = 0;
};

class Planner
{
public:
    Planner(sqlite3 *db, const QString &fileName) : m_db(db), m_fileName(fileName) {}

    DataError plan(const jetsql::Query &query, KeysetPlan *out);

private:
    void planWithKeys(const jetsql::Query &query, KeysetPlan *out);
    DataError resolveTable(const QString &name);
    bool resolveColumn(const QString &name, QString *column, DataError *error) const;
    bool condition(const jetsql::Expr &e, QString *sql, DataError *error);
    bool operand(const jetsql::Expr &e, QString *sql, DataError *error);

    sqlite3 *m_db;
    QString m_fileName;
    QString m_table;
    QStringList m_columns;
    QList<QVariant> m_binds;
    QString m_where;             // the WHERE condition, columns of the table "t"
    QStringList m_orderColumns;  // the ORDER BY columns as the file spells them
};

DataError Planner::resolveTable(const QString &name)
{
    StoredTable table;
    if (const int rc = findTable(m_db, name, &table); rc != SQLITE_DONE)
        return sqliteError(m_db, rc, m_fileName);
    if (table.name.isEmpty()) {
        return makeError(kTableNotFound, QStringLiteral("There is no table '%1' in '%2'.")
                                             .arg(name, QDir::toNativeSeparators(m_fileName)));
    }
    m_table = table.name;
    m_columns = table.columns;
    return DataError();
}

bool Planner::resolveColumn(const QString &name, QString *column, DataError *error) const
{
    for (const QString &c : m_columns) {
        if (c.compare(name, Qt::CaseInsensitive) == 0) {
            *column = c;
            return true;
        }
    }
    *error = syntaxError(
        QStringLiteral("The table '%1' has no column '%2'.").arg(m_table, name.left(100)));
    return false;
}

bool Planner::operand(const jetsql::Expr &e, QString *sql, DataError *error)
{
    switch (e.kind) {
    case jetsql::Expr::Column: {
        QString column;
        if (!resolveColumn(e.name, &column, error))
            return false;
        *sql = QStringLiteral("t.") + quoteIdentifier(column);
        return true;
    }
    case jetsql::Expr::Literal:
        // Every value goes in as a bound parameter, never as statement text.
        m_binds.append(e.value);
        *sql = QStringLiteral("?%1").arg(m_binds.size());
        return true;
    case jetsql::Expr::Null:
        *sql = QStringLiteral("NULL");
        return true;
    default:
        return condition(e, sql, error);
    }
}

bool Planner::condition(const jetsql::Expr &e, QString *sql, DataError *error)
{
    using jetsql::Expr;
    QString a, b;
    switch (e.kind) {
    case Expr::Like:
    case Expr::NotLike: {
        const Expr &pattern = e.children[1];
        if (pattern.kind == Expr::Literal &&
            !LikePattern::compile(pattern.value.toString(), nullptr, error))
            return false;
        if (!operand(e.children[0], &a, error) || !operand(pattern, &b, error))
            return false;
        // The connection's like() holds the dictionary's rules.
        *sql = QStringLiteral("%1like(%2, %3)")
                   .arg(e.kind == Expr::NotLike ? QStringLiteral("NOT ") : QString(), b, a);
        return true;
    }
    case Expr::Compare:
        if (!operand(e.children[0], &a, error) || !operand(e.children[1], &b, error))
            return false;
        *sql = QStringLiteral("(%1 COLLATE ALBANIAN %2 %3)").arg(a, e.name, b);
        return true;
    case Expr::IsNull:
    case Expr::IsNotNull:
        if (!operand(e.children[0], &a, error))
            return false;
        *sql = QStringLiteral("(%1 IS %2NULL)")
                   .arg(a, e.kind == Expr::IsNotNull ? QStringLiteral("NOT ") : QString());
        return true;
    case Expr::And:
    case Expr::Or:
        if (!condition(e.children[0], &a, error) || !condition(e.children[1], &b, error))
            return false;
        *sql = QStringLiteral("(%1 %2 %3)")
                   .arg(a, e.kind == Expr::And ? QStringLiteral("AND") : QStringLiteral("OR"), b);
        return true;
    case Expr::Not:
        if (!condition(e.children[0], &a, error))
            return false;
        *sql = QStringLiteral("(NOT %1)").arg(a);
        return true;
    case Expr::Column:
    case Expr::Literal:
    case Expr::Null:
        break;
    }
    *error = syntaxError(QStringLiteral("A condition is incomplete: a value stands where a "
                                        "comparison is expected."));
    return false;
}

// The one place that decides how a query's rows are chosen and ordered. Rows
// come back as keys (rowids); ties of the ORDER BY keep the table's order.
DataError Planner::plan(const jetsql::Query &query, KeysetPlan *out)
{
    if (DataError error = resolveTable(query.table))
        return error;
    DataError error;
    QStringList fields;
    if (query.columns.isEmpty()) {
        fields = m_columns;
    } else {
        for (const QString &name : query.columns) {
            QString column;
            if (!resolveColumn(name, &column, &error))
                return error;
            fields.append(column);
        }
    }
    QString sql = QStringLiteral("SELECT t.rowid FROM %1 t").arg(quoteIdentifier(m_table));
    if (query.hasWhere) {
        if (!condition(query.where, &m_where, &error))
            return error;
        sql += QStringLiteral(" WHERE ") + m_where;
    }
    QStringList order;
    for (const jetsql::OrderKey &key : query.order) {
        QString column;
        if (!resolveColumn(key.column, &column, &error))
            return error;
        m_orderColumns.append(column);
        order.append(QStringLiteral("t.%1 COLLATE ALBANIAN%2")
                         .arg(quoteIdentifier(column),
                              key.descending ? QStringLiteral(" DESC") : QString()));
    }
    order.append(QStringLiteral("t.rowid"));
    sql += QStringLiteral(" ORDER BY ") + order.join(QStringLiteral(", "));

    out->table = m_table;
    out->fields = fields;
    out->sql = sql;
    out->binds = m_binds;
    planWithKeys(query, out);
    return DataError();
}

// A LIKE pattern in the shapes the search dialog sends: "text*" (a prefix) or
// "*text*" (contains), where the text has no wildcard.
struct SearchShape
{
    enum Kind { Other, Everything, Prefix, Contains };
    Kind kind = Other;
    QString text;
    // Every letter of the text is a plain one, which matches exactly the
    // characters that fold to it: comparing folded forms is then LIKE itself.
    bool plain = false;
};

SearchShape searchShape(const QString &pattern)
{
    SearchShape shape;
    if (pattern.isEmpty())
        return shape;
    qsizetype begin = 0;
    qsizetype end = pattern.size();
    while (begin < end && pattern[begin] == QLatin1Char('*'))
        ++begin;
    if (begin == end) {
        shape.kind = SearchShape::Everything; // "*" matches any text, none of the NULLs
        return shape;
    }
    while (end > begin && pattern[end - 1] == QLatin1Char('*'))
        --end;
    if (end == pattern.size())
        return shape; // no trailing "*"
    shape.text = pattern.mid(begin, end - begin);
    // The matcher itself tells whether the text holds only literal characters.
    LikePattern literal;
    if (!LikePattern::compile(shape.text + QLatin1Char('*'), &literal, nullptr) ||
        !literal.isPrefixPattern() || literal.literalPrefix() != shape.text)
        return shape;
    shape.kind = begin == 0 ? SearchShape::Prefix : SearchShape::Contains;
    shape.plain = true;
    for (const char16_t c : std::u16string_view(
             reinterpret_cast<const char16_t *>(shape.text.utf16()), size_t(shape.text.size()))) {
        if (!QChar::isSurrogate(c) && foldBase(c) != foldCase(c))
            shape.plain = false;
    }
    return shape;
}

// Orders by the stored sort keys, whose byte order is the ALBANIAN collation's,
// so no ICU comparison runs while a search reads; ties stay in rowid order.
void Planner::planWithKeys(const jetsql::Query &query, KeysetPlan *out)
{
    using namespace searchindex;
    using jetsql::Expr;
    if (query.order.empty())
        return;
    unsigned words = 0;
    QStringList order;
    Word orderWord = English; // of the first ORDER BY column
    for (size_t i = 0; i < query.order.size(); ++i) {
        Word word;
        if (!wordColumn(m_table, m_orderColumns[qsizetype(i)], &word))
            return;
        if (order.isEmpty())
            orderWord = word;
        words |= 1u << word;
        order.append(QStringLiteral("h.%1%2").arg(
            orderColumn(word), query.order[i].descending ? QStringLiteral(" DESC") : QString()));
    }
    // Ties in rowid order, as the plain statement's last ORDER BY term has them.
    const QString orderBy =
        (order + QStringList{QStringLiteral("h.") + QString::fromLatin1(kIdColumn)})
            .join(QStringLiteral(", "));
    // One ascending word column: the order of its (key, rowid) index.
    const bool indexOrder = query.order.size() == 1 && !query.order.front().descending;

    // WHERE <word column> LIKE '<text>', the search dialog's form.
    SearchShape shape;
    Word likeWord = English;
    QString likeColumn;
    DataError ignored; // the column was resolved once already
    if (query.hasWhere && query.where.kind == Expr::Like) {
        const Expr &text = query.where.children[0];
        const Expr &pattern = query.where.children[1];
        if (text.kind == Expr::Column && pattern.kind == Expr::Literal &&
            pattern.value.typeId() == QMetaType::QString &&
            resolveColumn(text.name, &likeColumn, &ignored) &&
            wordColumn(m_table, likeColumn, &likeWord))
            shape = searchShape(pattern.value.toString());
    }
    const QString keys = QString::fromLatin1(kKeysTable);
    const QString id = QString::fromLatin1(kIdColumn);
    const QString folded = foldedColumn(likeWord);
    const QByteArray needle = foldedText(shape.text);

    if (indexOrder &&
        (!query.hasWhere || (shape.kind == SearchShape::Everything && likeWord == orderWord))) {
        // Every row, or every row whose word is not NULL: the index in its order.
        out->keysSql =
            QStringLiteral("SELECT h.%1 FROM %2 h INDEXED BY %3%4 ORDER BY %5")
                .arg(id, keys, orderIndex(orderWord),
                     query.hasWhere
                         ? QStringLiteral(" WHERE h.%1 IS NOT NULL").arg(orderColumn(orderWord))
                         : QString(),
                     orderBy);
        out->keysBinds.clear();
    } else if (shape.kind == SearchShape::Contains && shape.plain) {
        // The folded text holds the folded search text: a byte search in the index.
        words |= 1u << likeWord;
        out->keysSql = QStringLiteral("SELECT h.%1 FROM %2 h%3 WHERE instr(h.%4, ?1) > 0 "
                                      "ORDER BY %5")
                           .arg(id, keys,
                                indexOrder && likeWord == orderWord
                                    ? QStringLiteral(" INDEXED BY ") + orderIndex(orderWord)
                                    : QString(),
                                folded, orderBy);
        out->keysBinds = {needle};
    } else if (shape.kind == SearchShape::Prefix && shape.plain) {
        // A range of the folded index.
        words |= 1u << likeWord;
        out->keysSql = QStringLiteral("SELECT h.%1 FROM %2 h INDEXED BY %3 "
                                      "WHERE h.%4 >= ?1 AND h.%4 < ?2 ORDER BY %5")
                           .arg(id, keys, foldedIndex(likeWord), folded, orderBy);
        out->keysBinds = {needle, foldedUpperBound(needle)};
    } else if (shape.kind == SearchShape::Prefix) {
        // An accented letter matches fewer texts than its folded form: the range
        // finds the candidates, LIKE's own rules decide.
        words |= 1u << likeWord;
        out->keysSql = QStringLiteral("SELECT t.rowid FROM %1 h INDEXED BY %2 CROSS JOIN %3 t "
                                      "ON t.rowid = h.%4 WHERE h.%5 >= ?1 AND h.%5 < ?2 "
                                      "AND like(?3, t.%6) ORDER BY %7")
                           .arg(keys, foldedIndex(likeWord), quoteIdentifier(m_table), id, folded,
                                quoteIdentifier(likeColumn), orderBy);
        out->keysBinds = {needle, foldedUpperBound(needle), query.where.children[1].value};
    } else {
        // Any other condition: the plain path's scan, its matches ordered by key.
        out->keysSql =
            QStringLiteral("SELECT t.rowid FROM %1 t LEFT JOIN %2 h ON h.%3 = t.rowid"
                           "%4 ORDER BY %5")
                .arg(quoteIdentifier(m_table), keys, id,
                     query.hasWhere ? QStringLiteral(" WHERE ") + m_where : QString(),
                     (order + QStringList{QStringLiteral("t.rowid")}).join(QStringLiteral(", ")));
        out->keysBinds = m_binds;
    }
    out->keysWords = words;
}

} // namespace

Database::Database(sqlite3 *db, QString fileName) : m_db(db), m_fileName(std::move(fileName)) {}

Database::~Database()
{
    sqlite3_close_v2(m_db);
}

std::shared_ptr<Database> Database::OpenDatabase(const QString &name, DataError *error)
{
    auto fail = [error](DataError e) {
        if (error)
            *error = std::move(e);
        return std::shared_ptr<Database>();
    };
    const QString path = resolveDatabaseFile(name);
    const QFileInfo info(path);
    if (name.isEmpty() || !info.exists())
        return fail(fileNotFound(name));
    if (info.isDir())
        return fail(notADatabase(path));

    DataError opening;
    sqlite3 *db = openConnection(path, SQLITE_OPEN_READWRITE, &opening);
    if (!db)
        return fail(opening);
    registerDictionaryFunctions(db);
    if (DataError e = checkDatabase(db, path, path)) {
        sqlite3_close_v2(db);
        return fail(e);
    }
    if (error)
        *error = DataError();
    return std::shared_ptr<Database>(new Database(db, path));
}

void Database::setBusyTimeout(int milliseconds)
{
    sqlite3_busy_timeout(m_db, milliseconds);
}

std::shared_ptr<Recordset> Database::OpenRecordset(const QString &source, DataError *error)
{
    auto fail = [error](DataError e) {
        if (error)
            *error = std::move(e);
        return std::shared_ptr<Recordset>();
    };
    jetsql::Query query;
    DataError e;
    if (!jetsql::parse(source, &query, &e))
        return fail(e);
    KeysetPlan plan;
    if ((e = Planner(m_db, m_fileName).plan(query, &plan)))
        return fail(e);

    std::vector<qint64> keys;
    auto readKeys = [&](const QString &sql, const QList<QVariant> &binds) {
        keys.clear();
        int rc = SQLITE_OK;
        Statement select(m_db, sql, &rc);
        if (rc != SQLITE_OK)
            return rc;
        for (int i = 0; i < binds.size(); ++i)
            select.bind(i + 1, binds[i]);
        while ((rc = select.step()) == SQLITE_ROW)
            keys.push_back(sqlite3_column_int64(select.get(), 0));
        select.reset();
        return rc;
    };
    int rc = SQLITE_ERROR;
    if (!plan.keysSql.isEmpty()) {
        searchindex::readWithKeys(m_db, plan.keysWords,
                                  [&] { rc = readKeys(plan.keysSql, plan.keysBinds); });
    }
    // Without usable keys, or when reading with them failed, the plain statement
    // gives the same rows and reports its own errors.
    if (rc != SQLITE_DONE)
        rc = readKeys(plan.sql, plan.binds);
    if (rc != SQLITE_DONE)
        return fail(sqliteError(m_db, rc, m_fileName));
    if (error)
        *error = DataError();
    return std::make_shared<Recordset>(shared_from_this(), plan.table, plan.fields,
                                       std::move(keys));
}

DataError Database::transaction(const std::function<DataError()> &work)
{
    const bool outermost = sqlite3_get_autocommit(m_db) != 0;
    int rc = exec(m_db, outermost ? "BEGIN IMMEDIATE" : "SAVEPOINT tervak_write");
    if (rc != SQLITE_OK)
        return sqliteError(m_db, rc, m_fileName);
    DataError error = work();
    if (!error) {
        rc = exec(m_db, outermost ? "COMMIT" : "RELEASE tervak_write");
        if (rc != SQLITE_OK)
            error = sqliteError(m_db, rc, m_fileName);
    }
    if (error) {
        if (outermost) {
            if (!sqlite3_get_autocommit(m_db))
                exec(m_db, "ROLLBACK");
        } else {
            exec(m_db, "ROLLBACK TO tervak_write");
            exec(m_db, "RELEASE tervak_write");
        }
        return error;
    }
    ++g_writeSerial;
    return DataError();
}

quint64 Database::writeSerial()
{
    return g_writeSerial.load();
}

DataError createDictionary(const QString &path)
{
    DataError e;
    sqlite3 *db = openConnection(path, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, &e);
    if (!db)
        return e;
    // Plain column types and no custom collation: the file stays usable by any
    // SQLite tool.
    const QString sql = QStringLiteral("BEGIN IMMEDIATE;"
                                       "CREATE TABLE IF NOT EXISTS %1(%2 TEXT, %3 TEXT);"
                                       "CREATE TABLE IF NOT EXISTS %4(%5 TEXT, %6 TEXT);"
                                       "COMMIT;")
                            .arg(QLatin1String(kWordTable), QLatin1String(kEnglishColumn),
                                 QLatin1String(kAlbanianColumn), QLatin1String(kLessonTable),
                                 QLatin1String(kTitleColumn), QLatin1String(kLessonColumn));
    if (const int rc = exec(db, sql); rc != SQLITE_OK) {
        e = sqliteError(db, rc, path);
        if (!sqlite3_get_autocommit(db))
            exec(db, "ROLLBACK");
    }
    sqlite3_close_v2(db);
    return e;
}

} // namespace data
