// libFuzzer target for the search path: the input is what a user types in the
// search box (UTF-8; its first byte picks the direction and the kind of
// search). The text goes through the search dialog's statement builder and the
// data layer over a small dictionary, and every row of the result is read.
// Quoting must keep the statement whole: the only error a search text may cause
// is a malformed pattern, and nothing may be written to the file.
#include "data/database.h"
#include "data/names.h"
#include "data/recordset.h"
#include "lookup/searchstatement.h"

#include <QDir>
#include <QTemporaryDir>

#include <cstdint>
#include <cstdlib>
#include <memory>
#include <sqlite3.h>

namespace {

std::shared_ptr<data::Database> g_db;
qint64 g_words = 0;

void fill(const QString &path)
{
    sqlite3 *db = nullptr;
    if (sqlite3_open(path.toUtf8().constData(), &db) != SQLITE_OK)
        std::abort();
    const char *sql =
        "BEGIN;"
        "INSERT INTO TERVAK VALUES('about','rreth'),('abandon','braktis'),('cab','taksi'),"
        "('Absent','mungon'),('don''t','mos'),('ice cream','akullore'),('one','një'),"
        "('key','çelës'),('tea','çaj'),('and','dhe'),('dream','ëndërr'),"
        "('language','gjuhë'),('100%','plot'),('a_b','[x]'),('*star*','yll'),"
        "('emoji 😀','ﺲﻼﻣ'),(NULL,'bosh'),('x',NULL);"
        "INSERT INTO MESIMET VALUES('Mesimi 1','The first lesson.');"
        "COMMIT;";
    if (sqlite3_exec(db, sql, nullptr, nullptr, nullptr) != SQLITE_OK)
        std::abort();
    sqlite3_close(db);
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int *, char ***)
{
    static QTemporaryDir dir;
    if (!dir.isValid())
        std::abort();
    const QString path = dir.filePath(QString::fromLatin1(data::kDatabaseFile));
    if (data::createDictionary(path))
        std::abort();
    fill(path);
    data::DataError error;
    g_db = data::Database::OpenDatabase(path, &error);
    if (!g_db)
        std::abort();
    auto all = g_db->OpenRecordset(QString::fromLatin1(data::kWordTable), &error);
    if (!all)
        std::abort();
    g_words = all->RecordCount();
    // The first search of a file makes its search keys; after that a search
    // writes nothing.
    for (auto direction :
         {search::Direction::EnglishToAlbanian, search::Direction::AlbanianToEnglish}) {
        if (!g_db->OpenRecordset(
                search::statement(direction, search::Kind::Prefix, QStringLiteral("*")), &error))
            std::abort();
    }
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *bytes, size_t size)
{
    if (size == 0)
        return 0;
    const auto direction =
        bytes[0] & 1 ? search::Direction::AlbanianToEnglish : search::Direction::EnglishToAlbanian;
    const auto kind = bytes[0] & 2 ? search::Kind::Prefix : search::Kind::Contains;
    const QString text =
        QString::fromUtf8(reinterpret_cast<const char *>(bytes) + 1, qsizetype(size - 1));

    const int changesBefore = sqlite3_total_changes(g_db->handle());
    data::DataError error;
    auto rs = g_db->OpenRecordset(search::statement(direction, kind, text), &error);
    if (!rs) {
        if (error.number != data::kBadPattern || error.text.isEmpty())
            std::abort();
        return 0;
    }
    if (rs->RecordCount() > g_words || rs->fieldCount() != 2)
        std::abort();
    for (int row = 0; row < rs->RecordCount(); ++row) {
        for (int field = 0; field < rs->fieldCount(); ++field)
            (void)rs->valueAt(row, field);
    }
    while (!rs->Eof()) {
        if (rs->MoveNext())
            std::abort();
    }
    if (sqlite3_total_changes(g_db->handle()) != changesBefore)
        std::abort();
    return 0;
}
