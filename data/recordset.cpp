/*
 * Presents one table's rows as an ordered list of rowids with a current position, and reads the
 * row values only when asked. Every move goes through move(). It first refuses an impossible step,
 * then lets the observer cancel through act(), and only then changes m_index and reports the new
 * position. Values come from readRow(), which caches blocks of rows by rowid. The cache is cleared
 * when Database::writeSerial() changes or when SQLite's data_version changes; data_version is
 * checked at most once every kRecheckMs. Delete, Update and updateAt each write through
 * runWrite(), one statement per transaction, and checkValues() enforces the text limits from
 * names.h first.
 */
#include "data/recordset.h"

#include "data/database.h"
#include "data/names.h"
#include "data/searchindex.h"
#include "data/sqlutil.h"

#include <QElapsedTimer>
#include <QHash>
#include <algorithm>
#include <functional>

namespace data {

namespace {

// Rows kept in memory at most; the key set itself holds only the rowids.
constexpr int kCachedRows = 1024;
// Rows read together on a cache miss.
constexpr int kReadBlock = 64;
// How long cached rows are trusted before SQLite is asked whether another
// program changed the file.
constexpr qint64 kRecheckMs = 250;

// The longest text a field takes, or -1 for no limit.
int fieldMaxLength(const QString &table, const QString &field)
{
    // Only the two word columns of the word table, and the title column of the lesson table, carry
    // a limit. Table and field names are compared without regard to case, so
    // "tervak"/"fjaletneshqip" still gets kWordMaxLength.
    if (searchindex::Word word; searchindex::wordColumn(table, field, &word))
        return kWordMaxLength;
    if (table.compare(QLatin1String(kLessonTable), Qt::CaseInsensitive) == 0
        && field.compare(QLatin1String(kTitleColumn), Qt::CaseInsensitive) == 0)
        return kTitleMaxLength;
    return -1;
}

DataError noCurrentRecord()
{
    return makeError(kNoCurrentRecord);
}

// Runs one write statement in a transaction of its own, `binds` as ?1, ?2 ...;
// `check`, when given, looks at what it did before the transaction ends.
DataError runWrite(Database &database, const QString &sql, const QList<QVariant> &binds,
                   const std::function<DataError(sqlite3 *)> &check = {})
{
    sqlite3 *db = database.handle();
    // The statement is prepared and stepped inside the transaction, so sqlite3_changes and
    // sqlite3_last_insert_rowid, as read by `check`, describe this statement. A statement that
    // returns a row instead of SQLITE_DONE counts as an error.
    return database.transaction([&]() -> DataError {
        int rc = SQLITE_OK;
        Statement statement(db, sql, &rc);
        if (rc == SQLITE_OK) {
            for (int i = 0; i < binds.size(); ++i)
                statement.bind(i + 1, binds[i]);
            rc = statement.step();
        }
        if (rc != SQLITE_DONE)
            return sqliteError(db, rc, database.fileName());
        return check ? check(db) : DataError();
    });
}

} // namespace

// Per-record-set read cache. `checked` starts invalid and `dataVersion` starts at -1, so the first
// readRow always asks SQLite for data_version.
struct Recordset::Cache
{
    Statement read;    // the fields of a block of rows by rowid
    Statement version; // PRAGMA data_version: changes when another connection commits
    QHash<qint64, QList<QVariant>> rows;
    QElapsedTimer checked;
    qint64 dataVersion = -1;
    quint64 writeSerial = 0;
};

Recordset::Recordset(std::shared_ptr<Database> db, QString table, QStringList fields,
                     std::vector<qint64> keys)
    : m_db(std::move(db)), m_table(std::move(table)), m_fields(std::move(fields)),
      m_keys(std::move(keys)), m_cache(std::make_unique<Cache>())
{
    m_index = m_keys.empty() ? -1 : 0; // a record set opens on its first record
}

Recordset::~Recordset() = default;

bool Recordset::hasCurrent() const
{
    // After Delete, m_index still points at a valid slot (the record that followed the deleted
    // one), yet no record is current until a move.
    return !m_currentDeleted && m_index >= 0 && m_index < RecordCount();
}

bool Recordset::Eof() const
{
    if (m_keys.empty())
        return true;
    // After deleting the last record, m_index equals RecordCount(), but m_currentDeleted keeps Eof
    // false until a move lands there.
    return !m_currentDeleted && m_index >= RecordCount();
}

bool Recordset::Bof() const
{
    if (m_keys.empty())
        return true;
    return !m_currentDeleted && m_index < 0;
}

int Recordset::AbsolutePosition() const
{
    // While a new record is being added, m_index still holds the record underneath, but no
    // position is reported.
    return hasCurrent() && !m_adding ? m_index : -1;
}

DataError Recordset::act(int action)
{
    // Without an observer, nothing can cancel an action.
    return m_observer ? m_observer->aboutToAct(action) : DataError();
}

void Recordset::notifyRepositioned()
{
    if (m_observer)
        m_observer->repositioned();
}

DataError Recordset::move(int action, Step step, int index)
{
    // Checks before the observer runs, so an impossible move raises no Validate.
    const bool canStore = m_adding; // the observer may store a pending new record
    switch (step) {
    case Step::First:
    case Step::Last:
    case Step::PreviousStop:
    case Step::NextStop:
        if (m_keys.empty() && !canStore)
            return noCurrentRecord();
        break;
    case Step::Next:
        // MoveNext at EOF is refused. After a Delete it is allowed even when m_index equals
        // RecordCount(), and it lands on EOF.
        if (!m_currentDeleted && m_index >= RecordCount() && !m_keys.empty())
            return noCurrentRecord();
        // On an empty set, Next is allowed only when a new record may be stored or the only record
        // was just deleted.
        if (m_keys.empty() && !canStore && !m_currentDeleted)
            return noCurrentRecord();
        break;
    case Step::Previous:
        // MovePrevious at BOF is refused unless a Delete just happened.
        if (!m_currentDeleted && m_index < 0)
            return noCurrentRecord();
        if (m_keys.empty() && !canStore && !m_currentDeleted)
            return noCurrentRecord();
        break;
    case Step::Index:
        if (index < 0 || index >= RecordCount())
            return noCurrentRecord();
        break;
    }

    if (DataError error = act(action))
        return error;
    m_adding = false; // a new record the observer did not store is dropped

    // The count is read after the observer ran, because storing a pending new record can change
    // it.
    const int n = RecordCount();
    // Next and Previous on an empty set still move, to the EOF or BOF position.
    if (n == 0 && step != Step::Next && step != Step::Previous)
        return noCurrentRecord();
    int target = -1;
    switch (step) {
    case Step::First:
        target = 0;
        break;
    case Step::Last:
        target = n - 1;
        break;
    case Step::Next:
        // For 5 records, Next from index 4 gives min(5, 5) = 5, which is EOF. After deleting the
        // record at index 2, Next targets 2, the record that moved into the gap.
        target = std::min(m_currentDeleted ? m_index : m_index + 1, n);
        break;
    case Step::Previous:
        // Previous from index 0 gives -1, which is BOF. After a Delete at index 2 it gives 1, the
        // record before the deleted one.
        target = std::max(m_index - 1, -1);
        break;
    case Step::NextStop:
        // Stops at the last record: from index n-1, clamp(n, 0, n-1) = n-1, so the position stays
        // put.
        target = std::clamp(m_currentDeleted ? m_index : m_index + 1, 0, n - 1);
        break;
    case Step::PreviousStop:
        // From index 0 (or from BOF at -1), the clamp gives 0, so the position stays on the first
        // record.
        target = std::clamp(m_index - 1, 0, n - 1);
        break;
    case Step::Index:
        target = index;
        break;
    }
    // Only Next and Previous may end outside 0..n-1. This recheck catches an Index target that
    // became invalid because the observer shrank the set.
    if ((step != Step::Next && step != Step::Previous) && (target < 0 || target >= n))
        return noCurrentRecord();
    m_index = std::max(target, -1);
    m_currentDeleted = false;
    notifyRepositioned();
    return DataError();
}

DataError Recordset::MoveFirst()
{
    return move(ActionMoveFirst, Step::First);
}

DataError Recordset::MovePrevious()
{
    return move(ActionMovePrevious, Step::Previous);
}

DataError Recordset::MoveNext()
{
    return move(ActionMoveNext, Step::Next);
}

DataError Recordset::MoveLast(int options)
{
    // The options argument is accepted but never read.
    Q_UNUSED(options);
    return move(ActionMoveLast, Step::Last);
}

DataError Recordset::moveTo(int position, int action)
{
    return move(action, Step::Index, position);
}

DataError Recordset::moveStoppingAtEnds(int action)
{
    // Any other action value fails before the observer is consulted.
    switch (action) {
    case ActionMoveFirst:
        return move(action, Step::First);
    case ActionMovePrevious:
        return move(action, Step::PreviousStop);
    case ActionMoveNext:
        return move(action, Step::NextStop);
    case ActionMoveLast:
        return move(action, Step::Last);
    default:
        return makeError(kGeneralError, QStringLiteral("%1 is not a move.").arg(action));
    }
}

qint64 Recordset::Bookmark() const
{
    // 0 stands for "no bookmark" when nothing is current.
    return hasCurrent() ? m_keys[size_t(m_index)] : 0;
}

DataError Recordset::setBookmark(qint64 bookmark)
{
    // The observer runs before the key is looked up, so an unknown bookmark still triggers the
    // observer and drops a pending new record. The lookup is a linear scan of the keys.
    if (DataError error = act(ActionBookmark))
        return error;
    m_adding = false;
    const auto it = std::find(m_keys.begin(), m_keys.end(), bookmark);
    if (it == m_keys.end()) {
        return makeError(kRecordDeleted,
                         QStringLiteral("The bookmark names no record of this record set."));
    }
    m_index = int(it - m_keys.begin());
    m_currentDeleted = false;
    notifyRepositioned();
    return DataError();
}

DataError Recordset::AddNew()
{
    if (DataError error = act(ActionAddNew))
        return error;
    m_adding = true;
    notifyRepositioned();
    return DataError();
}

void Recordset::CancelUpdate()
{
    // The observer is not notified here.
    m_adding = false;
}

DataError Recordset::Delete()
{
    if (!hasCurrent())
        return noCurrentRecord();
    if (DataError error = act(ActionDelete))
        return error;
    m_adding = false;
    // Checked again because the observer may have changed the set or the position while it ran.
    if (!hasCurrent())
        return noCurrentRecord();
    // The key is read only after the observer ran, so it names the record that is current now.
    const qint64 key = m_keys[size_t(m_index)];
    // A row another program deleted already is gone all the same.
    const DataError error = runWrite(
        *m_db, QStringLiteral("DELETE FROM %1 WHERE rowid = ?1").arg(quoteIdentifier(m_table)),
        {key});
    if (error)
        return error;
    // Erasing moves the following key into m_index. With keys [10, 20, 30] and index 1, deleting
    // 20 leaves [10, 30] with index 1 on 30. That record is not current until a move, and MoveNext
    // then lands on it.
    m_keys.erase(m_keys.begin() + m_index);
    m_cache->rows.remove(key);
    m_currentDeleted = true; // m_index now holds the record after the deleted one
    return DataError();
}

DataError Recordset::checkValues(const QList<QVariant> &values) const
{
    if (values.size() != m_fields.size()) {
        return makeError(kGeneralError, QStringLiteral("A record of '%1' has %2 fields, not %3.")
                                            .arg(m_table)
                                            .arg(m_fields.size())
                                            .arg(values.size()));
    }
    for (int i = 0; i < values.size(); ++i) {
        const int limit = fieldMaxLength(m_table, m_fields[i]);
        // Null and binary values are never measured. Text length is counted in the UTF-16 units of
        // toString(), so a 51-character English word gives kTooLong and nothing is written.
        if (limit < 0 || values[i].isNull() || values[i].typeId() == QMetaType::QByteArray)
            continue;
        const qsizetype length = values[i].toString().size();
        if (length > limit) {
            return makeError(kTooLong, QStringLiteral("The text for %1 is %2 characters long; "
                                                      "at most %3 fit. Nothing was saved.")
                                           .arg(m_fields[i])
                                           .arg(length)
                                           .arg(limit));
        }
    }
    return DataError();
}

DataError Recordset::writeRow(qint64 key, const QList<QVariant> &values)
{
    QStringList assignments;
    for (int i = 0; i < m_fields.size(); ++i)
        assignments.append(QStringLiteral("%1 = ?%2").arg(quoteIdentifier(m_fields[i])).arg(i + 1));
    const QString sql = QStringLiteral("UPDATE %1 SET %2 WHERE rowid = ?%3")
                            .arg(quoteIdentifier(m_table), assignments.join(QStringLiteral(", ")))
                            .arg(m_fields.size() + 1);
    const DataError error = runWrite(*m_db, sql, values + QList<QVariant>{key}, [](sqlite3 *db) {
        // Zero changed rows means no row has this rowid any more, so the update is reported as a
        // deleted record.
        if (sqlite3_changes(db) == 0) {
            return makeError(kRecordDeleted, QStringLiteral("The record was deleted by another "
                                                            "user or program; nothing was saved."));
        }
        return DataError();
    });
    // The cached row is dropped whether or not the write succeeded, so the next read goes to the
    // file. LastModified moves only on success.
    m_cache->rows.remove(key);
    if (!error)
        m_lastModified = key;
    return error;
}

DataError Recordset::Update(const QList<QVariant> &values)
{
    // Storing a new record needs no current record.
    if (!m_adding && !hasCurrent())
        return noCurrentRecord();
    if (DataError error = checkValues(values))
        return error;
    if (!m_adding)
        return writeRow(m_keys[size_t(m_index)], values);

    // INSERT lists every field, in m_fields order, with values bound as ?1..?n.
    QStringList columns, placeholders;
    for (int i = 0; i < m_fields.size(); ++i) {
        columns.append(quoteIdentifier(m_fields[i]));
        placeholders.append(QStringLiteral("?%1").arg(i + 1));
    }
    const QString sql = QStringLiteral("INSERT INTO %1(%2) VALUES(%3)")
                            .arg(quoteIdentifier(m_table), columns.join(QStringLiteral(", ")),
                                 placeholders.join(QStringLiteral(", ")));
    qint64 key = 0;
    const DataError error = runWrite(*m_db, sql, values, [&key](sqlite3 *db) {
        // Read inside the transaction, right after the INSERT, so it is this statement's rowid.
        key = sqlite3_last_insert_rowid(db);
        return DataError();
    });
    if (error)
        return error;
    m_keys.push_back(key); // a new record joins the end of the set
    m_lastModified = key;
    m_adding = false; // the record current before is current again
    return DataError();
}

QVariant Recordset::value(int field) const
{
    // A record being added has no stored values yet, so every field reads as null.
    return m_adding || !hasCurrent() ? QVariant() : valueAt(m_index, field);
}

QVariant Recordset::valueAt(int position, int field) const
{
    // Out-of-range positions, and read errors, both give a null QVariant.
    if (position < 0 || position >= RecordCount() || field < 0 || field >= m_fields.size())
        return QVariant();
    QList<QVariant> row;
    if (readRow(position, &row))
        return QVariant();
    return row.value(field);
}

DataError Recordset::updateAt(int position, const QList<QVariant> &values)
{
    if (position < 0 || position >= RecordCount())
        return noCurrentRecord();
    if (DataError error = checkValues(values))
        return error;
    return writeRow(m_keys[size_t(position)], values);
}

DataError Recordset::readRow(int position, QList<QVariant> *row) const
{
    sqlite3 *db = m_db->handle();
    Cache &cache = *m_cache;
    const qint64 key = m_keys[size_t(position)];
    int rc = SQLITE_OK;

    // Stale rows: this program's own saves show at once, other programs' within
    // kRecheckMs (asking SQLite costs a file lock, too much for every cell).
    if (Database::writeSerial() != cache.writeSerial) {
        // A changed serial clears every cached row of this record set at once.
        cache.rows.clear();
        cache.writeSerial = Database::writeSerial();
    }
    if (!cache.checked.isValid() || cache.checked.elapsed() >= kRecheckMs) {
        if (!cache.version) {
            cache.version = Statement(db, QStringLiteral("PRAGMA data_version"), &rc);
            if (rc != SQLITE_OK)
                return sqliteError(db, rc, m_db->fileName());
        }
        qint64 version = -1;
        if (cache.version.step() == SQLITE_ROW)
            version = sqlite3_column_int64(cache.version.get(), 0);
        // Reset right away, so the statement holds no read lock between checks.
        cache.version.reset();
        if (version != cache.dataVersion) {
            cache.rows.clear();
            cache.dataVersion = version;
        }
        cache.checked.start();
    }
    const auto hit = cache.rows.constFind(key);
    if (hit != cache.rows.constEnd()) {
        *row = *hit;
        return DataError();
    }

    // A miss reads a block of neighbouring rows in one statement: a grid asks
    // for the rows around the one it shows, and each statement costs a lock.
    if (!cache.read) {
        // rowid comes first so each returned row can be matched to its key. IN returns rows in no
        // fixed order.
        QStringList columns{QStringLiteral("rowid")};
        for (const QString &field : m_fields)
            columns.append(quoteIdentifier(field));
        QStringList placeholders;
        for (int i = 1; i <= kReadBlock; ++i)
            placeholders.append(QStringLiteral("?%1").arg(i));
        const QString sql = QStringLiteral("SELECT %1 FROM %2 WHERE rowid IN (%3)")
                                .arg(columns.join(QStringLiteral(", ")), quoteIdentifier(m_table),
                                     placeholders.join(QStringLiteral(", ")));
        cache.read = Statement(db, sql, &rc);
        if (rc != SQLITE_OK) {
            // The failed statement is discarded, so the next miss prepares it again.
            cache.read = Statement();
            return sqliteError(db, rc, m_db->fileName());
        }
    }
    // The whole cache is dropped when one more block could exceed kCachedRows. For example, 980
    // cached rows + 64 > 1024 clears it first.
    if (cache.rows.size() + kReadBlock > kCachedRows)
        cache.rows.clear();
    // The block starts kReadBlock/8 = 8 rows before the position, pulled back so it ends at the
    // last record, never below 0. With 1000 records, position 500 reads 492..555 and position 990
    // reads 936..999. With 30 records, position 10 reads from 0, and slots 30..63 get NULL.
    const int first = std::max(0, std::min(position - kReadBlock / 8, RecordCount() - kReadBlock));
    for (int i = 0; i < kReadBlock; ++i) {
        const int p = first + i;
        if (p < RecordCount())
            sqlite3_bind_int64(cache.read.get(), i + 1, m_keys[size_t(p)]);
        else
            sqlite3_bind_null(cache.read.get(), i + 1);
    }
    QList<QVariant> values;
    while ((rc = cache.read.step()) == SQLITE_ROW) {
        values.clear();
        values.reserve(m_fields.size());
        for (int i = 0; i < m_fields.size(); ++i)
            values.append(cache.read.column(i + 1));
        cache.rows.insert(sqlite3_column_int64(cache.read.get(), 0), values);
    }
    cache.read.reset(); // holds no lock between reads
    if (rc != SQLITE_DONE)
        return sqliteError(db, rc, m_db->fileName());
    const auto found = cache.rows.constFind(key);
    // The key was in the block yet no row came back, so the row is gone from the file.
    if (found == cache.rows.constEnd())
        return makeError(kRecordDeleted);
    *row = *found;
    return DataError();
}

} // namespace data
