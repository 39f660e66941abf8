/*
 * Builds and times the bench programs' test data. fillTable writes a fixed set of synthetic word
 * pairs into a fresh dictionary through raw SQLite, and stepEveryRow times plain SQLite visiting
 * every row, the baseline L. A splitmix64 Random with a constant seed feeds makeWord, so the same
 * pair count always writes the same words in the same order. openResult opens a statement's record
 * set the way the program does, medianMs turns repeated self-timed runs into one median, and
 * parseArguments reads the shared command line. Failures are printed to standard error and come
 * back as false, null or a negative time.
 */
#include "bench/benchtable.h"

#include "data/database.h"
#include "data/names.h"
#include "data/recordset.h"

#include <QFile>

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <sqlite3.h>
#include <vector>

namespace bench {

namespace {

// splitmix64: a small generator whose sequence is the same on every machine.
class Random
{
public:
    explicit Random(std::uint64_t seed) : m_state(seed) {}
    std::uint64_t next()
    {
        std::uint64_t z = (m_state += 0x9E3779B97F4A7C15ull);
        z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
        z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
        return z ^ (z >> 31);
    }
    int below(int n) { return int(next() % std::uint64_t(n)); }

private:
    std::uint64_t m_state;
};

// A word of 2 to 20 letters. Albanian words draw ë and ç often, as the
// language does: most hold one. One word in ten starts with a capital.
QString makeWord(Random &random, bool albanian)
{
    static const QString english = QStringLiteral("abcdefghijklmnopqrstuvwxyz");
    static const QString albanianLetters = QStringLiteral("abcçdeëfghijklmnopqrstuvxyzëëeaiont");
    const QString &letters = albanian ? albanianLetters : english;
    // below(19) adds 0 to 18, so lengths run from 2 to 20.
    const int length = 2 + random.below(19);
    QString word;
    word.reserve(length);
    for (int i = 0; i < length; ++i)
        word.append(letters.at(random.below(int(letters.size()))));
    if (random.below(10) == 0)
        word[0] = word[0].toUpper();
    return word;
}

// Any code other than OK, DONE or ROW counts as failure and is printed with the connection's
// message; a null handle means sqlite3_open_v2 could not even allocate one.
bool check(sqlite3 *db, int rc, const char *what)
{
    if (rc == SQLITE_OK || rc == SQLITE_DONE || rc == SQLITE_ROW)
        return true;
    std::fprintf(stderr, "bench: %s: %s\n", what, db ? sqlite3_errmsg(db) : "out of memory");
    return false;
}

} // namespace

bool fillTable(const QString &path, int pairs)
{
    // createDictionary makes the file and its tables when needed, so the open below needs no
    // create flag.
    if (const data::DataError error = data::createDictionary(path)) {
        std::fprintf(stderr, "bench: %s\n", qPrintable(error.text));
        return false;
    }
    sqlite3 *db = nullptr;
    bool ok = check(
        db,
        sqlite3_open_v2(QFile::encodeName(path).constData(), &db, SQLITE_OPEN_READWRITE, nullptr),
        "open");
    sqlite3_stmt *insert = nullptr;
    const QByteArray sql =
        QStringLiteral("INSERT INTO %1 (%2, %3) VALUES (?1, ?2)")
            .arg(QLatin1String(data::kWordTable), QLatin1String(data::kEnglishColumn),
                 QLatin1String(data::kAlbanianColumn))
            .toUtf8();
    // All inserts share one transaction and one prepared statement, reset after each row, rather
    // than committing row by row.
    ok = ok && check(db, sqlite3_exec(db, "BEGIN", nullptr, nullptr, nullptr), "begin");
    ok = ok && check(db, sqlite3_prepare_v2(db, sql.constData(), -1, &insert, nullptr), "prepare");
    Random random(20240601);
    for (int i = 0; ok && i < pairs; ++i) {
        const QByteArray english = makeWord(random, false).toUtf8();
        const QByteArray albanian = makeWord(random, true).toUtf8();
        // SQLITE_TRANSIENT makes SQLite copy the text, since both byte arrays die at the end of
        // the iteration.
        sqlite3_bind_text(insert, 1, english.constData(), int(english.size()), SQLITE_TRANSIENT);
        sqlite3_bind_text(insert, 2, albanian.constData(), int(albanian.size()), SQLITE_TRANSIENT);
        ok = check(db, sqlite3_step(insert), "insert");
        sqlite3_reset(insert);
    }
    sqlite3_finalize(insert);
    // COMMIT runs only when every step succeeded; otherwise the connection closes with the
    // transaction open, and SQLite rolls it back.
    ok = ok && check(db, sqlite3_exec(db, "COMMIT", nullptr, nullptr, nullptr), "commit");
    sqlite3_close(db);
    return ok;
}

double msSince(Clock::time_point start)
{
    return std::chrono::duration<double, std::milli>(Clock::now() - start).count();
}

// The Database pointer dies at the end of this function; the Recordset keeps the database alive,
// since OpenRecordset hands it a shared pointer to it.
std::shared_ptr<data::Recordset> openResult(const QString &statement)
{
    data::DataError error;
    const auto db = data::Database::OpenDatabase(QString::fromLatin1(data::kDatabaseFile), &error);
    auto recordset = db ? db->OpenRecordset(statement, &error) : nullptr;
    if (!recordset)
        std::fprintf(stderr, "bench: %s: %s\n", qPrintable(statement), qPrintable(error.text));
    return recordset;
}

// Takes the vector by value, so the caller's order is kept. With an even count it returns the
// upper middle: {4, 1, 3, 2} sorts to {1, 2, 3, 4} and gives 3.
double median(std::vector<double> times)
{
    std::sort(times.begin(), times.end());
    return times[times.size() / 2];
}

// reps must be at least one, since median needs a value. With runs of 5, 7 and 6 ms after the
// discarded warm-up, the result is 6. A single negative run ends the whole measurement with -1.
double medianMs(int reps, const std::function<double()> &work)
{
    if (work() < 0)
        return -1;
    std::vector<double> times;
    for (int i = 0; i < reps; ++i) {
        const double ms = work();
        if (ms < 0)
            return -1;
        times.push_back(ms);
    }
    return median(std::move(times));
}

// Only sqlite3_step, no column read: the least work that visits every row, so
// L is not inflated.
double stepEveryRow(const QString &path, int expectedRows)
{
    // The clock starts before the open and stops before finalize and close, so opening is counted
    // and tearing down is not.
    const auto start = Clock::now();
    sqlite3 *db = nullptr;
    sqlite3_stmt *select = nullptr;
    bool ok = check(
        db,
        sqlite3_open_v2(QFile::encodeName(path).constData(), &db, SQLITE_OPEN_READONLY, nullptr),
        "open");
    const QByteArray sql =
        QStringLiteral("SELECT * FROM %1").arg(QLatin1String(data::kWordTable)).toUtf8();
    ok = ok && check(db, sqlite3_prepare_v2(db, sql.constData(), -1, &select, nullptr), "prepare");
    int rows = 0;
    int rc = SQLITE_ROW;
    while (ok && (rc = sqlite3_step(select)) == SQLITE_ROW)
        ++rows;
    ok = ok && check(db, rc, "step");
    const double ms = msSince(start);
    sqlite3_finalize(select);
    sqlite3_close(db);
    // A row count other than the expected one means the table is not the one fillTable wrote, so
    // no time is reported.
    if (ok && rows != expectedRows) {
        std::fprintf(stderr, "bench: stepped %d rows, expected %d\n", rows, expectedRows);
        return -1;
    }
    return ok ? ms : -1;
}

bool parseArguments(const QStringList &args, const char *usage, int *reps,
                    std::vector<int> *sizes)
{
    for (qsizetype i = 0; i < args.size(); ++i) {
        bool valid = false;
        // --reps takes the next argument. When it is the last argument, it falls to the size
        // branch, fails toInt and prints the usage. A later --reps overrides an earlier one.
        if (args[i] == QLatin1String("--reps") && i + 1 < args.size()) {
            *reps = args[++i].toInt(&valid);
            valid = valid && *reps > 0;
        } else {
            const int size = args[i].toInt(&valid);
            valid = valid && size > 0;
            sizes->push_back(size);
        }
        if (!valid) {
            std::fprintf(stderr, "usage: %s\n", usage);
            return false;
        }
    }
    return true;
}

// For "1000 --reps 5 20000", reps becomes 5 and pairs 20000; with no size given, pairs keeps the
// caller's value.
bool parseArguments(const QStringList &args, const char *usage, int *reps, int *pairs)
{
    std::vector<int> sizes;
    if (!parseArguments(args, usage, reps, &sizes))
        return false;
    if (!sizes.empty())
        *pairs = sizes.back();
    return true;
}

} // namespace bench
