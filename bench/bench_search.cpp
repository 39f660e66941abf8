// bench_search: how long the search dialog's statements take through the data
// layer, beside the time plain SQLite needs to step through every row of the
// same table (L). Not a test: it prints figures and ratios and judges nothing.
//
//   bench_search [--reps N] [pairs ...]      (default: 30000 1000000, 5 runs)
//
// For each size it makes a synthetic word table in a temporary folder, warms
// the cache with one untimed run of everything, then prints the median of N
// runs. A search is timed as the dialog does it: a new OpenDatabase, then
// OpenRecordset with the statement, then reading the first 30 rows.

#include "data/database.h"
#include "data/names.h"
#include "data/recordset.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QStringList>
#include <QTemporaryDir>

#include <algorithm>
#include <chrono>
#include <cstdint>
#include <cstdio>
#include <functional>
#include <sqlite3.h>
#include <vector>

namespace {

constexpr int kFirstScreenRows = 30;

// The search dialog's statement pieces, joined with the search text between
// the third and the fourth.
struct SearchKind
{
    const char *label;
    const char *piece1;
    const char *piece2;
    const char *piece3;
    const char *piece4;
    const char *text;
};

constexpr char kEnglishSelect[] = "SELECT FJALETNEANGLISHT,";
constexpr char kEnglishFrom[] = " FJALETNESHQIP from TERVAK ";
constexpr char kAlbanianSelect[] = "SELECT FJALETNESHQIP,";
constexpr char kAlbanianFrom[] = " FJALETNEANGLISHT from TERVAK ";
constexpr char kAlbanianEnd[] = "*'ORDER BY fjaletneshqip ASC;";

// The texts find a small part of the rows; "ce" also finds "çe" and "cë", so
// the Albanian contains search exercises the accent folding.
const SearchKind kKinds[] = {
    {"contains  en->sq", kEnglishSelect, kEnglishFrom, "WHERE  FJALETNEANGLISHT LIKE'*",
     "*'ORDER BY fjaletneanglisht ASC ;", "an"},
    {"contains  sq->en", kAlbanianSelect, kAlbanianFrom, "WHERE  FJALETNESHQIP LIKE'*", kAlbanianEnd,
     "ce"},
    {"prefix    en->sq", kEnglishSelect, kEnglishFrom, "WHERE  FJALETNEANGLISHT LIKE'",
     "*' ORDER BY fjaletneanglisht ASC  ;", "ka"},
    {"prefix    sq->en", kAlbanianSelect, kAlbanianFrom, "WHERE  FJALETNESHQIP LIKE'", kAlbanianEnd,
     "sh"},
    {"all (*)   en->sq", kEnglishSelect, kEnglishFrom, "WHERE  FJALETNEANGLISHT LIKE'*",
     "*'ORDER BY fjaletneanglisht ASC ;", "*"},
    {"all (*)   sq->en", kAlbanianSelect, kAlbanianFrom, "WHERE  FJALETNESHQIP LIKE'*", kAlbanianEnd,
     "*"},
};

QString statementOf(const SearchKind &kind)
{
    // The dialog quotes the text, so an apostrophe stays text; these have none.
    QString text = QString::fromUtf8(kind.text);
    text.replace(QLatin1Char('\''), QLatin1String("''"));
    return QString::fromUtf8(kind.piece1) + QString::fromUtf8(kind.piece2) +
           QString::fromUtf8(kind.piece3) + text + QString::fromUtf8(kind.piece4);
}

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
    const int length = 2 + random.below(19);
    QString word;
    word.reserve(length);
    for (int i = 0; i < length; ++i)
        word.append(letters.at(random.below(int(letters.size()))));
    if (random.below(10) == 0)
        word[0] = word[0].toUpper();
    return word;
}

bool check(sqlite3 *db, int rc, const char *what)
{
    if (rc == SQLITE_OK || rc == SQLITE_DONE || rc == SQLITE_ROW)
        return true;
    std::fprintf(stderr, "bench_search: %s: %s\n", what, db ? sqlite3_errmsg(db) : "out of memory");
    return false;
}

bool fillTable(const QString &path, int pairs)
{
    if (const data::DataError error = data::createDictionary(path)) {
        std::fprintf(stderr, "bench_search: %s\n", qPrintable(error.text));
        return false;
    }
    sqlite3 *db = nullptr;
    bool ok = check(db, sqlite3_open_v2(QFile::encodeName(path).constData(), &db,
                                        SQLITE_OPEN_READWRITE, nullptr),
                    "open");
    sqlite3_stmt *insert = nullptr;
    const QByteArray sql = QStringLiteral("INSERT INTO %1 (%2, %3) VALUES (?1, ?2)")
                               .arg(QLatin1String(data::kWordTable),
                                    QLatin1String(data::kEnglishColumn),
                                    QLatin1String(data::kAlbanianColumn))
                               .toUtf8();
    ok = ok && check(db, sqlite3_exec(db, "BEGIN", nullptr, nullptr, nullptr), "begin");
    ok = ok && check(db, sqlite3_prepare_v2(db, sql.constData(), -1, &insert, nullptr), "prepare");
    Random random(20240601);
    for (int i = 0; ok && i < pairs; ++i) {
        const QByteArray english = makeWord(random, false).toUtf8();
        const QByteArray albanian = makeWord(random, true).toUtf8();
        sqlite3_bind_text(insert, 1, english.constData(), int(english.size()), SQLITE_TRANSIENT);
        sqlite3_bind_text(insert, 2, albanian.constData(), int(albanian.size()), SQLITE_TRANSIENT);
        ok = check(db, sqlite3_step(insert), "insert");
        sqlite3_reset(insert);
    }
    sqlite3_finalize(insert);
    ok = ok && check(db, sqlite3_exec(db, "COMMIT", nullptr, nullptr, nullptr), "commit");
    sqlite3_close(db);
    return ok;
}

using Clock = std::chrono::steady_clock;

double msSince(Clock::time_point start)
{
    return std::chrono::duration<double, std::milli>(Clock::now() - start).count();
}

// Runs `work` once to warm the cache, then `reps` times; returns the median of
// the times it reports, or a negative number when it failed. Each run times
// itself, so that freeing what it made afterwards is not counted.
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
    std::sort(times.begin(), times.end());
    return times[times.size() / 2];
}

// L: every row of the table stepped with plain SQLite. Only sqlite3_step, no
// column read: the least work that visits every row, so L is not inflated.
double stepEveryRow(const QString &path, int expectedRows)
{
    const auto start = Clock::now();
    sqlite3 *db = nullptr;
    sqlite3_stmt *select = nullptr;
    bool ok = check(db, sqlite3_open_v2(QFile::encodeName(path).constData(), &db,
                                        SQLITE_OPEN_READONLY, nullptr),
                    "open");
    const QByteArray sql = QStringLiteral("SELECT * FROM %1").arg(QLatin1String(data::kWordTable)).toUtf8();
    ok = ok && check(db, sqlite3_prepare_v2(db, sql.constData(), -1, &select, nullptr), "prepare");
    int rows = 0;
    int rc = SQLITE_ROW;
    while (ok && (rc = sqlite3_step(select)) == SQLITE_ROW)
        ++rows;
    ok = ok && check(db, rc, "step");
    const double ms = msSince(start);
    sqlite3_finalize(select);
    sqlite3_close(db);
    if (ok && rows != expectedRows) {
        std::fprintf(stderr, "bench_search: stepped %d rows, expected %d\n", rows, expectedRows);
        return -1;
    }
    return ok ? ms : -1;
}

// One search as the dialog runs it; `rows` gets the size of the result.
double search(const QString &statement, int *rows)
{
    const auto start = Clock::now();
    data::DataError error;
    const auto db = data::Database::OpenDatabase(QString::fromLatin1(data::kDatabaseFile), &error);
    if (!db) {
        std::fprintf(stderr, "bench_search: %s\n", qPrintable(error.text));
        return -1;
    }
    const auto recordset = db->OpenRecordset(statement, &error);
    if (!recordset) {
        std::fprintf(stderr, "bench_search: %s: %s\n", qPrintable(statement), qPrintable(error.text));
        return -1;
    }
    *rows = recordset->RecordCount();
    const int shown = std::min(kFirstScreenRows, *rows);
    for (int row = 0; row < shown; ++row) {
        for (int field = 0; field < recordset->fieldCount(); ++field) {
            if (recordset->valueAt(row, field).isNull()) {
                std::fprintf(stderr, "bench_search: row %d of %s could not be read\n", row,
                             qPrintable(statement));
                return -1;
            }
        }
    }
    return msSince(start);
}

bool runSize(int pairs, int reps)
{
    QTemporaryDir folder;
    if (!folder.isValid()) {
        std::fprintf(stderr, "bench_search: no temporary folder: %s\n", qPrintable(folder.errorString()));
        return false;
    }
    const QString path = folder.filePath(QString::fromLatin1(data::kDatabaseFile));
    std::printf("\n%d pairs: making the table ... ", pairs);
    std::fflush(stdout);
    const auto made = Clock::now();
    if (!fillTable(path, pairs))
        return false;
    std::printf("%.2f s\n", std::chrono::duration<double>(Clock::now() - made).count());

    // The data layer opens the dictionary by bare name from the working directory.
    const QString previous = QDir::currentPath();
    QDir::setCurrent(folder.path());

    const double limit = medianMs(reps, [&] { return stepEveryRow(path, pairs); });
    if (limit <= 0) {
        QDir::setCurrent(previous);
        return false;
    }
    std::printf("  %-18s %-6s %9s %11s %10s\n", "search", "text", "rows", "ms", "x L");
    std::printf("  %-18s %-6s %9d %11.2f %10.3f\n", "L: every row", "", pairs, limit, 1.0);
    bool ok = true;
    for (const SearchKind &kind : kKinds) {
        const QString statement = statementOf(kind);
        int rows = 0;
        const double ms = medianMs(reps, [&] { return search(statement, &rows); });
        if (ms < 0) {
            ok = false;
            continue;
        }
        std::printf("  %-18s %-6s %9d %11.2f %10.3f\n", kind.label, kind.text, rows, ms, ms / limit);
    }
    QDir::setCurrent(previous);
    return ok;
}

} // namespace

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    QStringList args = app.arguments().mid(1);
    int reps = 5;
    std::vector<int> sizes;
    for (qsizetype i = 0; i < args.size(); ++i) {
        bool valid = false;
        if (args[i] == QLatin1String("--reps") && i + 1 < args.size()) {
            reps = args[++i].toInt(&valid);
            valid = valid && reps > 0;
        } else {
            const int size = args[i].toInt(&valid);
            valid = valid && size > 0;
            sizes.push_back(size);
        }
        if (!valid) {
            std::fprintf(stderr, "usage: bench_search [--reps N] [pairs ...]\n");
            return 2;
        }
    }
    if (sizes.empty())
        sizes = {30000, 1000000};

    std::printf("Search statements through the data layer, beside L = stepping through every\n"
                "row with plain SQLite (SELECT * FROM TERVAK). Median of %d runs, warm cache.\n"
                "A search: OpenDatabase + OpenRecordset + reading the first %d rows.\n",
                reps, kFirstScreenRows);
    for (const SearchKind &kind : kKinds)
        std::printf("  %-18s %s\n", kind.label, qPrintable(statementOf(kind)));

    bool ok = true;
    for (const int size : sizes)
        ok = runSize(size, reps) && ok;
    return ok ? 0 : 1;
}
