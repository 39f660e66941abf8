/*
 * Builds a temporary folder holding a freshly created dictionary file and fills its word and
 * lesson tables with plain SQLite, one prepared insert per table. The first failing step leaves
 * its message in m_error and the later steps are skipped. The working folder moves to the
 * temporary one only when every step succeeded. words() and lessons() reopen the file read-only on
 * each call, so they see whatever the program has written since. The destructor puts back the
 * working folder that was current at construction.
 */
#include "dictionaryfolder.h"

#include "data/database.h"
#include "data/names.h"

#include <QDir>
#include <sqlite3.h>

namespace testsupport {

namespace {

QString text(sqlite3_stmt *statement, int column)
{
    // The text is fetched before its byte length, the order SQLite needs for the length to fit the
    // converted text; a NULL column gives a null pointer and zero bytes, hence an empty string.
    const auto *bytes = reinterpret_cast<const char *>(sqlite3_column_text(statement, column));
    return QString::fromUtf8(bytes, sqlite3_column_bytes(statement, column));
}

bool bindText(sqlite3_stmt *statement, int index, const QString &value)
{
    const QByteArray utf8 = value.toUtf8();
    // SQLITE_TRANSIENT makes SQLite copy the bytes, since `utf8` is gone once this function
    // returns.
    return sqlite3_bind_text(statement, index, utf8.constData(), int(utf8.size()),
                             SQLITE_TRANSIENT) == SQLITE_OK;
}

// Inserts the rows of `pairs` with one prepared statement; empty on success.
template<class Row>
QString insertRows(sqlite3 *db, const QString &sql, const QList<Row> &rows,
                   QString Row::*first, QString Row::*second)
{
    sqlite3_stmt *statement = nullptr;
    if (sqlite3_prepare_v2(db, sql.toUtf8().constData(), -1, &statement, nullptr) != SQLITE_OK)
        return QString::fromUtf8(sqlite3_errmsg(db));
    QString error;
    // The first row that fails to bind or step records SQLite's message and ends the loop; rows
    // inserted before it stay in the file.
    for (const Row &row : rows) {
        if (!bindText(statement, 1, row.*first) || !bindText(statement, 2, row.*second)
            || sqlite3_step(statement) != SQLITE_DONE) {
            error = QString::fromUtf8(sqlite3_errmsg(db));
            break;
        }
        // Reset lets the same statement run for the next row, whose bindings replace these.
        sqlite3_reset(statement);
    }
    // Finalized on success and after a failure alike.
    sqlite3_finalize(statement);
    return error;
}

template<class Row>
QList<Row> readRows(const QString &path, const QString &sql)
{
    QList<Row> rows;
    sqlite3 *db = nullptr;
    // Opened read-only so that reading can never change the file; a failed open or prepare yields
    // an empty list, the same as an empty table.
    if (sqlite3_open_v2(path.toUtf8().constData(), &db, SQLITE_OPEN_READONLY, nullptr)
        == SQLITE_OK) {
        sqlite3_stmt *statement = nullptr;
        if (sqlite3_prepare_v2(db, sql.toUtf8().constData(), -1, &statement, nullptr)
            == SQLITE_OK) {
            while (sqlite3_step(statement) == SQLITE_ROW)
                rows.append(Row{text(statement, 0), text(statement, 1)});
        }
        sqlite3_finalize(statement);
    }
    // Closed even when the open failed, since SQLite may still hand back a handle then.
    sqlite3_close(db);
    return rows;
}

} // namespace

DictionaryFolder::DictionaryFolder(const QList<WordPair> &words, const QList<Lesson> &lessons)
    : m_previous(QDir::currentPath())
{
    if (!m_dir.isValid()) {
        m_error = QStringLiteral("no temporary folder: ") + m_dir.errorString();
        return;
    }
    // A DataError that tests true means the file could not be created.
    if (const data::DataError created = data::createDictionary(databasePath())) {
        m_error = created.text;
        return;
    }
    sqlite3 *db = nullptr;
    if (sqlite3_open_v2(databasePath().toUtf8().constData(), &db, SQLITE_OPEN_READWRITE, nullptr)
        != SQLITE_OK) {
        m_error = QString::fromUtf8(sqlite3_errmsg(db));
    } else {
        m_error = insertRows(db,
                             QStringLiteral("INSERT INTO %1 (%2, %3) VALUES (?, ?)")
                                 .arg(QLatin1String(data::kWordTable),
                                      QLatin1String(data::kEnglishColumn),
                                      QLatin1String(data::kAlbanianColumn)),
                             words, &WordPair::english, &WordPair::albanian);
        // Lessons go in only after every word pair went in.
        if (m_error.isEmpty()) {
            m_error = insertRows(db,
                                 QStringLiteral("INSERT INTO %1 (%2, %3) VALUES (?, ?)")
                                     .arg(QLatin1String(data::kLessonTable),
                                          QLatin1String(data::kTitleColumn),
                                          QLatin1String(data::kLessonColumn)),
                                 lessons, &Lesson::title, &Lesson::text);
        }
    }
    sqlite3_close(db);
    // Only a fully built folder becomes the working folder, so a failed fixture leaves the tests
    // where they were.
    if (m_error.isEmpty())
        QDir::setCurrent(m_dir.path());
}

DictionaryFolder::~DictionaryFolder()
{
    QDir::setCurrent(m_previous);
}

QString DictionaryFolder::databasePath() const
{
    return m_dir.filePath(QLatin1String(data::kDatabaseFile));
}

QList<WordPair> DictionaryFolder::words() const
{
    return readRows<WordPair>(databasePath(),
                              QStringLiteral("SELECT %2, %3 FROM %1 ORDER BY rowid")
                                  .arg(QLatin1String(data::kWordTable),
                                       QLatin1String(data::kEnglishColumn),
                                       QLatin1String(data::kAlbanianColumn)));
}

QList<Lesson> DictionaryFolder::lessons() const
{
    return readRows<Lesson>(databasePath(),
                            QStringLiteral("SELECT %2, %3 FROM %1 ORDER BY rowid")
                                .arg(QLatin1String(data::kLessonTable),
                                     QLatin1String(data::kTitleColumn),
                                     QLatin1String(data::kLessonColumn)));
}

} // namespace testsupport
