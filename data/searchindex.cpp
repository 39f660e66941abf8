#include "data/searchindex.h"

#include "data/collation.h"
#include "data/jetlike.h"
#include "data/names.h"
#include "data/sqlutil.h"

#include <sqlite3.h>
#include <unicode/uchar.h>
#include <unicode/ustring.h>

#include <vector>

namespace data::searchindex {

namespace {

constexpr char kStateTable[] = "tervak_search_state";
constexpr char kChangesTable[] = "tervak_search_changes";
constexpr char kTriggerPrefix[] = "tervak_search_";

// Past this many changed rows one rebuild is cheaper than remaking row by row
// (every remade row moves four index entries).
constexpr qint64 kMostRowsRemade = 20000;

const char *const kWordNames[] = {"en", "sq"};

QString name(const char *text)
{
    return QString::fromLatin1(text);
}

// What the stored keys were made with: when any part differs they are remade.
const QByteArray &layout()
{
    static const QByteArray text = [] {
        UVersionInfo unicode;
        u_getUnicodeVersion(unicode);
        char version[U_MAX_VERSION_STRING_LENGTH];
        u_versionToString(unicode, version);
        return QByteArray("keys 1; collator ") + AlbanianCollator::instance().version() +
               QByteArray("; unicode ") + QByteArray(version);
    }();
    return text;
}

void appendUtf8(std::vector<char> *out, char32_t c)
{
    // Surrogates and the "invalid byte" mark get the same regular byte patterns;
    // the form only has to be the same for the text and for the prefix.
    if (c < 0x80) {
        out->push_back(char(c));
    } else if (c < 0x800) {
        out->push_back(char(0xC0 | (c >> 6)));
        out->push_back(char(0x80 | (c & 0x3F)));
    } else if (c < 0x10000) {
        out->push_back(char(0xE0 | (c >> 12)));
        out->push_back(char(0x80 | ((c >> 6) & 0x3F)));
        out->push_back(char(0x80 | (c & 0x3F)));
    } else {
        out->push_back(char(0xF0 | (c >> 18)));
        out->push_back(char(0x80 | ((c >> 12) & 0x3F)));
        out->push_back(char(0x80 | ((c >> 6) & 0x3F)));
        out->push_back(char(0x80 | (c & 0x3F)));
    }
}

// Folds as LIKE compares a plain letter: a pattern letter matches a text letter
// only when both fold to the same character, so a prefix's match begins with
// the prefix's folded form.
void appendFolded(std::vector<char> *out, const char16_t *text, qsizetype length)
{
    for (qsizetype i = 0; i < length;) {
        char32_t c = text[i++];
        if (QChar::isHighSurrogate(c) && i < length && QChar::isLowSurrogate(text[i]))
            c = QChar::surrogateToUcs4(char16_t(c), text[i++]);
        appendUtf8(out, c < 0x10000 ? foldBase(char16_t(c)) : c);
    }
}

// The keys of one word column's value, remade in the same buffers row after row.
class KeyMaker
{
public:
    // False when the value is one the keys cannot order as the plain path does:
    // not text (SQLite orders numbers and blobs apart) or not valid UTF-8.
    bool make(sqlite3_stmt *row, int column)
    {
        m_null = true;
        switch (sqlite3_column_type(row, column)) {
        case SQLITE_NULL:
            return true;
        case SQLITE_TEXT:
            break;
        default:
            return false;
        }
        const auto *utf8 = reinterpret_cast<const char *>(sqlite3_column_text(row, column));
        const int bytes = sqlite3_column_bytes(row, column);
        if (m_utf16.size() < size_t(bytes) + 1)
            m_utf16.resize(size_t(bytes) + 1);
        int32_t length = 0;
        int32_t substitutions = 0;
        UErrorCode status = U_ZERO_ERROR;
        u_strFromUTF8WithSub(reinterpret_cast<UChar *>(m_utf16.data()), int32_t(m_utf16.size()),
                             &length, utf8, bytes, 0xFFFD, &substitutions, &status);
        if (U_FAILURE(status) || substitutions != 0)
            return false;

        const AlbanianCollator &collator = AlbanianCollator::instance();
        int keyLength =
            collator.sortKey(m_utf16.data(), length, m_order.data(), int(m_order.size()));
        if (keyLength >= int(m_order.size())) {
            m_order.resize(size_t(keyLength) + 1);
            keyLength =
                collator.sortKey(m_utf16.data(), length, m_order.data(), int(m_order.size()));
        }
        m_orderLength = keyLength;
        m_folded.clear();
        appendFolded(&m_folded, m_utf16.data(), length);
        m_null = false;
        return true;
    }

    // Binds the sort key and the folded form; the buffers stay valid until the
    // next make().
    void bind(sqlite3_stmt *insert, int orderParameter, int foldedParameter) const
    {
        if (m_null) {
            sqlite3_bind_null(insert, orderParameter);
            sqlite3_bind_null(insert, foldedParameter);
            return;
        }
        // A zero-length blob, never NULL: only a NULL value has no keys.
        sqlite3_bind_blob(insert, orderParameter, m_order.data(), m_orderLength, SQLITE_STATIC);
        if (m_folded.empty())
            sqlite3_bind_zeroblob(insert, foldedParameter, 0);
        else
            sqlite3_bind_blob(insert, foldedParameter, m_folded.data(), int(m_folded.size()),
                              SQLITE_STATIC);
    }

private:
    std::vector<char16_t> m_utf16;
    std::vector<quint8> m_order = std::vector<quint8>(256);
    int m_orderLength = 0;
    std::vector<char> m_folded;
    bool m_null = true;
};

// The word table and its word columns as the file spells them.
struct WordTable
{
    QString table;
    QString columns[2];
};

bool findWordTable(sqlite3 *db, WordTable *out)
{
    StoredTable table;
    if (findTable(db, name(kWordTable), &table) != SQLITE_DONE || table.name.isEmpty())
        return false;
    out->table = table.name;
    for (const QString &column : std::as_const(table.columns)) {
        if (Word w; wordColumn(table.name, column, &w) && out->columns[w].isEmpty())
            out->columns[w] = column;
    }
    return !out->columns[0].isEmpty() && !out->columns[1].isEmpty();
}

// What the file's helper tables say about themselves.
struct Status
{
    bool present = false;       // made with this layout since the last schema change
    bool changesLogged = false; // rows changed since the keys were made
    bool servable[2] = {false, false};

    bool current(unsigned words) const
    {
        if (!present || changesLogged)
            return false;
        for (int w = 0; w < 2; ++w) {
            if ((words & (1u << w)) && !servable[w])
                return false;
        }
        return true;
    }
    bool allServable() const { return servable[0] && servable[1]; }
};

// The file's schema version; false when it cannot be read.
bool readSchemaVersion(sqlite3 *db, qint64 *version)
{
    int rc = SQLITE_OK;
    Statement schema(db, QStringLiteral("PRAGMA schema_version"), &rc);
    if (rc != SQLITE_OK || schema.step() != SQLITE_ROW)
        return false;
    *version = sqlite3_column_int64(schema.get(), 0);
    return true;
}

Status readStatus(sqlite3 *db)
{
    Status status;
    int rc = SQLITE_OK;
    qint64 schemaVersion = 0;
    if (!readSchemaVersion(db, &schemaVersion))
        return status;
    Statement state(db,
                    QStringLiteral("SELECT layout, schema_version, en_servable, "
                                   "sq_servable, EXISTS (SELECT 1 FROM %1) FROM %2")
                        .arg(name(kChangesTable), name(kStateTable)),
                    &rc);
    if (rc != SQLITE_OK || state.step() != SQLITE_ROW)
        return status; // never made here, or removed by someone
    const QByteArray stored(static_cast<const char *>(sqlite3_column_blob(state.get(), 0)),
                            sqlite3_column_bytes(state.get(), 0));
    status.present = stored == layout() && sqlite3_column_int64(state.get(), 1) == schemaVersion;
    status.servable[English] = sqlite3_column_int(state.get(), 2) != 0;
    status.servable[Albanian] = sqlite3_column_int(state.get(), 3) != 0;
    status.changesLogged = sqlite3_column_int(state.get(), 4) != 0;
    return status;
}

QString keysColumns()
{
    return QStringLiteral("%1, %2, %3, %4, %5")
        .arg(name(kIdColumn), orderColumn(English), orderColumn(Albanian), foldedColumn(English),
             foldedColumn(Albanian));
}

// Makes every helper table anew from the word table; the caller holds the write
// transaction.
bool rebuild(sqlite3 *db)
{
    WordTable words;
    if (!findWordTable(db, &words))
        return false;
    const QString keys = name(kKeysTable);
    const QString table = quoteIdentifier(words.table);
    QStringList script;
    for (const char *event : {"inserted", "updated", "deleted"})
        script << QStringLiteral("DROP TRIGGER IF EXISTS %1%2;")
                      .arg(name(kTriggerPrefix), name(event));
    script << QStringLiteral("DROP TABLE IF EXISTS %1;").arg(keys)
           << QStringLiteral("DROP TABLE IF EXISTS %1;").arg(name(kChangesTable))
           << QStringLiteral("DROP TABLE IF EXISTS %1;").arg(name(kStateTable))
           << QStringLiteral("CREATE TABLE %1(%2 INTEGER PRIMARY KEY, %3 BLOB, %4 BLOB, "
                             "%5 BLOB, %6 BLOB);")
                  .arg(keys, name(kIdColumn), orderColumn(English), orderColumn(Albanian),
                       foldedColumn(English), foldedColumn(Albanian))
           // No constraint: the triggers' inserts can never conflict, whatever
           // conflict rule the statement that fires them carries.
           << QStringLiteral("CREATE TABLE %1(id INTEGER);").arg(name(kChangesTable))
           << QStringLiteral("CREATE TABLE %1(layout BLOB, schema_version INTEGER, "
                             "en_servable INTEGER, sq_servable INTEGER);")
                  .arg(name(kStateTable));
    if (exec(db, script.join(QLatin1Char(' '))) != SQLITE_OK)
        return false;

    int rc = SQLITE_OK;
    Statement read(db,
                   QStringLiteral("SELECT rowid, %1, %2 FROM %3")
                       .arg(quoteIdentifier(words.columns[English]),
                            quoteIdentifier(words.columns[Albanian]), table),
                   &rc);
    if (rc != SQLITE_OK)
        return false;
    Statement insert(
        db,
        QStringLiteral("INSERT INTO %1(%2) VALUES(?1, ?2, ?3, ?4, ?5)").arg(keys, keysColumns()),
        &rc);
    if (rc != SQLITE_OK)
        return false;
    KeyMaker makers[2];
    bool servable[2] = {true, true};
    while ((rc = read.step()) == SQLITE_ROW) {
        sqlite3_bind_int64(insert.get(), 1, sqlite3_column_int64(read.get(), 0));
        for (int w = 0; w < 2; ++w) {
            if (!makers[w].make(read.get(), w + 1))
                servable[w] = false;
            makers[w].bind(insert.get(), 2 + w, 4 + w);
        }
        if (insert.step() != SQLITE_DONE)
            return false;
        sqlite3_reset(insert.get());
    }
    if (rc != SQLITE_DONE)
        return false;
    read.reset();
    insert.reset();

    script.clear();
    for (const Word w : {English, Albanian}) {
        script << QStringLiteral("CREATE INDEX %1 ON %2(%3, %4, %5);")
                      .arg(orderIndex(w), keys, orderColumn(w), name(kIdColumn), foldedColumn(w))
               << QStringLiteral("CREATE INDEX %1 ON %2(%3, %4);")
                      .arg(foldedIndex(w), keys, foldedColumn(w), orderColumn(w));
    }
    const QString log = QStringLiteral("INSERT INTO %1(id) VALUES(%2.rowid);");
    script << QStringLiteral("CREATE TRIGGER %1inserted AFTER INSERT ON %2 BEGIN %3 END;")
                  .arg(name(kTriggerPrefix), table,
                       log.arg(name(kChangesTable), QStringLiteral("new")))
           << QStringLiteral("CREATE TRIGGER %1updated AFTER UPDATE ON %2 BEGIN %3 %4 END;")
                  .arg(name(kTriggerPrefix), table,
                       log.arg(name(kChangesTable), QStringLiteral("old")),
                       log.arg(name(kChangesTable), QStringLiteral("new")))
           << QStringLiteral("CREATE TRIGGER %1deleted AFTER DELETE ON %2 BEGIN %3 END;")
                  .arg(name(kTriggerPrefix), table,
                       log.arg(name(kChangesTable), QStringLiteral("old")));
    if (exec(db, script.join(QLatin1Char(' '))) != SQLITE_OK)
        return false;

    // Read after the last schema change of this transaction: the version it commits.
    qint64 schemaVersion = 0;
    if (!readSchemaVersion(db, &schemaVersion))
        return false;
    Statement state(
        db, QStringLiteral("INSERT INTO %1 VALUES(?1, ?2, ?3, ?4)").arg(name(kStateTable)), &rc);
    if (rc != SQLITE_OK)
        return false;
    state.bind(1, layout());
    state.bind(2, schemaVersion);
    state.bind(3, int(servable[English]));
    state.bind(4, int(servable[Albanian]));
    return state.step() == SQLITE_DONE;
}

// Remakes the keys of the rows the triggers logged; false when a rebuild is the
// better way or the only one (too many rows, a value the keys cannot order).
bool remakeLoggedRows(sqlite3 *db)
{
    int rc = SQLITE_OK;
    Statement count(db, QStringLiteral("SELECT count(*) FROM %1").arg(name(kChangesTable)), &rc);
    if (rc != SQLITE_OK || count.step() != SQLITE_ROW ||
        sqlite3_column_int64(count.get(), 0) > kMostRowsRemade)
        return false;
    count.reset();
    WordTable words;
    if (!findWordTable(db, &words))
        return false;
    Statement logged(db, QStringLiteral("SELECT DISTINCT id FROM %1").arg(name(kChangesTable)),
                     &rc);
    if (rc != SQLITE_OK)
        return false;
    Statement read(db,
                   QStringLiteral("SELECT rowid, %1, %2 FROM %3 WHERE rowid = ?1")
                       .arg(quoteIdentifier(words.columns[English]),
                            quoteIdentifier(words.columns[Albanian]), quoteIdentifier(words.table)),
                   &rc);
    if (rc != SQLITE_OK)
        return false;
    Statement replace(db,
                      QStringLiteral("INSERT OR REPLACE INTO %1(%2) VALUES(?1, ?2, ?3, ?4, ?5)")
                          .arg(name(kKeysTable), keysColumns()),
                      &rc);
    if (rc != SQLITE_OK)
        return false;
    Statement remove(
        db, QStringLiteral("DELETE FROM %1 WHERE %2 = ?1").arg(name(kKeysTable), name(kIdColumn)),
        &rc);
    if (rc != SQLITE_OK)
        return false;
    KeyMaker makers[2];
    while ((rc = logged.step()) == SQLITE_ROW) {
        const qint64 id = sqlite3_column_int64(logged.get(), 0);
        sqlite3_bind_int64(read.get(), 1, id);
        rc = read.step();
        if (rc == SQLITE_ROW) {
            sqlite3_bind_int64(replace.get(), 1, id);
            for (int w = 0; w < 2; ++w) {
                if (!makers[w].make(read.get(), w + 1))
                    return false;
                makers[w].bind(replace.get(), 2 + w, 4 + w);
            }
            if (replace.step() != SQLITE_DONE)
                return false;
            sqlite3_reset(replace.get());
        } else if (rc == SQLITE_DONE) {
            sqlite3_bind_int64(remove.get(), 1, id);
            if (remove.step() != SQLITE_DONE)
                return false;
            sqlite3_reset(remove.get());
        } else {
            return false;
        }
        sqlite3_reset(read.get());
    }
    if (rc != SQLITE_DONE)
        return false;
    logged.reset();
    return exec(db, QStringLiteral("DELETE FROM %1").arg(name(kChangesTable))) == SQLITE_OK;
}

// Brings the keys up to date; the caller holds the write transaction and rolls
// it back on false.
bool update(sqlite3 *db, const Status &status)
{
    if (status.present && status.allServable() && remakeLoggedRows(db))
        return true;
    // A failed remake may have written some rows; the rebuild drops them all.
    return rebuild(db);
}

} // namespace

QString orderColumn(Word word)
{
    return QStringLiteral("%1_order").arg(name(kWordNames[word]));
}

QString foldedColumn(Word word)
{
    return QStringLiteral("%1_folded").arg(name(kWordNames[word]));
}

QString orderIndex(Word word)
{
    return name(kKeysTable) + QLatin1Char('_') + orderColumn(word);
}

QString foldedIndex(Word word)
{
    return name(kKeysTable) + QLatin1Char('_') + foldedColumn(word);
}

bool wordColumn(const QString &table, const QString &column, Word *word)
{
    if (table.compare(name(kWordTable), Qt::CaseInsensitive) != 0)
        return false;
    if (column.compare(name(kEnglishColumn), Qt::CaseInsensitive) == 0) {
        *word = English;
        return true;
    }
    if (column.compare(name(kAlbanianColumn), Qt::CaseInsensitive) == 0) {
        *word = Albanian;
        return true;
    }
    return false;
}

QByteArray foldedText(const QString &text)
{
    std::vector<char> folded;
    appendFolded(&folded, reinterpret_cast<const char16_t *>(text.utf16()), text.size());
    return QByteArray(folded.data(), qsizetype(folded.size()));
}

QByteArray foldedUpperBound(const QByteArray &folded)
{
    return folded + char(0xFF);
}

bool readWithKeys(sqlite3 *db, unsigned words, const std::function<void()> &read)
{
    if (!sqlite3_get_autocommit(db))
        return false; // the caller's transaction decides what is written, not a search
    if (exec(db, QStringLiteral("BEGIN")) != SQLITE_OK)
        return false;
    Status status = readStatus(db);
    if (status.current(words)) {
        read();
        exec(db, QStringLiteral("COMMIT"));
        return true;
    }
    exec(db, QStringLiteral("COMMIT"));
    // Keys that cannot order a value stay so until that value changes.
    if (status.present && !status.changesLogged)
        return false;
    if (sqlite3_db_readonly(db, "main") != 0)
        return false;

    if (exec(db, QStringLiteral("BEGIN IMMEDIATE")) != SQLITE_OK)
        return false;
    status = readStatus(db); // another program may have brought them up to date
    if (!status.current(words) && (!status.present || status.changesLogged)) {
        if (!update(db, status)) {
            exec(db, QStringLiteral("ROLLBACK"));
            return false;
        }
        status = readStatus(db);
    }
    if (!status.current(words)) {
        exec(db, QStringLiteral("COMMIT"));
        return false;
    }
    // Read under the same lock, so that no other writer comes between.
    read();
    if (exec(db, QStringLiteral("COMMIT")) != SQLITE_OK)
        exec(db, QStringLiteral("ROLLBACK")); // the keys read were current all the same
    return true;
}

} // namespace data::searchindex
