#pragma once

// Internal to data/: a prepared statement that finalizes itself, and the one
// conversion between QVariant and SQLite values (text as UTF-8 with its length,
// so NUL and any other character round-trip).

#include <QByteArray>
#include <QString>
#include <QStringList>
#include <QVariant>
#include <sqlite3.h>
#include <utility>

namespace data {

class Statement
{
public:
    Statement() = default;
    Statement(sqlite3 *db, const QString &sql, int *rc)
    {
        const QByteArray utf8 = sql.toUtf8();
        *rc = sqlite3_prepare_v2(db, utf8.constData(), int(utf8.size()), &m_stmt, nullptr);
    }
    ~Statement() { sqlite3_finalize(m_stmt); }
    Statement(Statement &&other) noexcept : m_stmt(std::exchange(other.m_stmt, nullptr)) {}
    Statement &operator=(Statement &&other) noexcept
    {
        std::swap(m_stmt, other.m_stmt);
        return *this;
    }
    Statement(const Statement &) = delete;
    Statement &operator=(const Statement &) = delete;

    sqlite3_stmt *get() const { return m_stmt; }
    explicit operator bool() const { return m_stmt != nullptr; }
    int step() { return sqlite3_step(m_stmt); }
    // Ends the statement's read, so it holds no lock on the file.
    void reset()
    {
        sqlite3_reset(m_stmt);
        sqlite3_clear_bindings(m_stmt);
    }

    int bind(int index, const QVariant &value)
    {
        if (!value.isValid() || value.isNull())
            return sqlite3_bind_null(m_stmt, index);
        switch (value.typeId()) {
        case QMetaType::Bool:
        case QMetaType::Int:
        case QMetaType::UInt:
        case QMetaType::Long:
        case QMetaType::LongLong:
        case QMetaType::Short:
        case QMetaType::UShort:
            return sqlite3_bind_int64(m_stmt, index, value.toLongLong());
        case QMetaType::Double:
        case QMetaType::Float:
            return sqlite3_bind_double(m_stmt, index, value.toDouble());
        case QMetaType::QByteArray: {
            const QByteArray bytes = value.toByteArray();
            return sqlite3_bind_blob64(m_stmt, index, bytes.constData(), quint64(bytes.size()),
                                       SQLITE_TRANSIENT);
        }
        default: {
            const QByteArray utf8 = value.toString().toUtf8();
            return sqlite3_bind_text64(m_stmt, index, utf8.constData(), quint64(utf8.size()),
                                       SQLITE_TRANSIENT, SQLITE_UTF8);
        }
        }
    }

    QVariant column(int i) const
    {
        switch (sqlite3_column_type(m_stmt, i)) {
        case SQLITE_INTEGER:
            return QVariant(qlonglong(sqlite3_column_int64(m_stmt, i)));
        case SQLITE_FLOAT:
            return QVariant(sqlite3_column_double(m_stmt, i));
        case SQLITE_BLOB: {
            const void *p = sqlite3_column_blob(m_stmt, i);
            return QVariant(
                QByteArray(static_cast<const char *>(p), sqlite3_column_bytes(m_stmt, i)));
        }
        case SQLITE_TEXT: {
            const auto *p = reinterpret_cast<const char *>(sqlite3_column_text(m_stmt, i));
            return QVariant(QString::fromUtf8(p, sqlite3_column_bytes(m_stmt, i)));
        }
        default:
            return QVariant();
        }
    }

private:
    sqlite3_stmt *m_stmt = nullptr;
};

// Quotes an identifier for SQLite ("a""b").
inline QString quoteIdentifier(const QString &name)
{
    QString quoted = name;
    quoted.replace(QLatin1Char('"'), QLatin1String("\"\""));
    return QLatin1Char('"') + quoted + QLatin1Char('"');
}

// A table of the file as it is stored: its name and its columns' names.
struct StoredTable
{
    QString name;
    QStringList columns;
};

// Finds the table called `name` in any letter case, its exact spelling first.
// Returns SQLITE_DONE, with an empty name when there is no such table, or the
// SQLite error.
inline int findTable(sqlite3 *db, const QString &name, StoredTable *out)
{
    *out = StoredTable();
    int rc = SQLITE_OK;
    Statement find(db,
                   QStringLiteral("SELECT name FROM sqlite_schema WHERE type = 'table' "
                                  "AND name = ?1 COLLATE NOCASE ORDER BY name = ?1 DESC"),
                   &rc);
    if (rc != SQLITE_OK)
        return rc;
    find.bind(1, name);
    rc = find.step();
    if (rc != SQLITE_ROW)
        return rc;
    out->name = find.column(0).toString();
    find.reset();
    Statement info(db, QStringLiteral("PRAGMA table_info(%1)").arg(quoteIdentifier(out->name)),
                   &rc);
    if (rc != SQLITE_OK)
        return rc;
    while ((rc = info.step()) == SQLITE_ROW)
        out->columns.append(info.column(1).toString());
    return rc;
}

// Runs one or more statements; SQLite's result code.
inline int exec(sqlite3 *db, const char *sql)
{
    return sqlite3_exec(db, sql, nullptr, nullptr, nullptr);
}
inline int exec(sqlite3 *db, const QString &sql)
{
    return exec(db, sql.toUtf8().constData());
}

} // namespace data
