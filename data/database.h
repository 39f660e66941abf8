#pragma once

#include "data/dataerror.h"

#include <QString>
#include <functional>
#include <memory>

struct sqlite3;

namespace data {

class Recordset;

// Finds `name` (a bare file name) in the working directory, ignoring letter case:
// "tervak.mdb", "Tervak.mdb" and "TERVAK.MDB" all name TERVAK.mdb. Returns the
// path of the file that exists, or `name` itself when none does.
QString resolveDatabaseFile(const QString &name);

// One open connection to the dictionary file: shared, read-write.
class Database : public std::enable_shared_from_this<Database>
{
public:
    // Opens the file `name` names (see resolveDatabaseFile). Fails with
    // kFileNotFound, kNotADatabase, kLocked ... and a text naming the file.
    static std::shared_ptr<Database> OpenDatabase(const QString &name, DataError *error);

    // `source` is a table name or a statement
    //   SELECT <columns | *> FROM <table> [WHERE <condition>] [ORDER BY <column> [ASC|DESC], ...] [;]
    // in the dictionary's dialect: LIKE patterns use "*" and "?" (see LikePattern),
    // quoted text uses '' for an apostrophe, ORDER BY on a text column sorts in
    // Albanian order. The result is a dynaset in the statement's order, updatable
    // since it reads one table.
    std::shared_ptr<Recordset> OpenRecordset(const QString &source, DataError *error);

    // Runs `work` in one transaction: committed when it returns no error, rolled
    // back otherwise, so a failed write leaves the file as it was.
    DataError transaction(const std::function<DataError()> &work);

    QString fileName() const { return m_fileName; }
    sqlite3 *handle() const { return m_db; }

    // How long a read or a save waits for another program's lock before it
    // fails with kLocked.
    static constexpr int kDefaultBusyTimeoutMs = 3000;
    void setBusyTimeout(int milliseconds);

    // Counts the transactions this connection committed; with SQLite's
    // data_version it tells a record set when its cached rows may be stale.
    quint64 writeSerial() const { return m_writeSerial; }

    ~Database();
    Database(const Database &) = delete;
    Database &operator=(const Database &) = delete;

private:
    Database(sqlite3 *db, QString fileName);
    sqlite3 *m_db = nullptr;
    QString m_fileName;
    quint64 m_writeSerial = 0;
};

// Creates the word and lesson tables in `path` if they are missing (a new file
// when there is none). Used by the sample-data tool and by tests.
DataError createDictionary(const QString &path);

// Turns an SQLite result code into a DataError that names `fileName`.
DataError sqliteError(sqlite3 *db, int rc, const QString &fileName);

} // namespace data
