// bench_search: how long the search dialog's statements take through the data
// layer, beside the time plain SQLite needs to step through every row of the
// same table (L). Not a test: it prints figures and ratios and judges nothing.
//
//   bench_search [--reps N] [pairs ...]      (default: 30000 1000000, 5 runs)
//
// For each size it makes a synthetic word table in a temporary folder, times
// the first search (which makes the search keys) and one after another program
// changed a row, then runs rounds of L and every search, the first to warm the
// cache, and prints the medians of the N rounds after it. A search is timed as the dialog does it:
// a new OpenDatabase, then OpenRecordset with the statement, then reading the first 30 rows.

#include "app/heap.h"
#include "bench/benchtable.h"
#include "data/names.h"
#include "data/recordset.h"
#include "lookup/searchstatement.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QScopeGuard>
#include <QStringList>
#include <QTemporaryDir>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <iterator>
#include <sqlite3.h>
#include <vector>

using namespace bench;

namespace {

constexpr int kFirstScreenRows = 30;

// The search dialog's searches: its own statements, with these texts.
struct SearchKind
{
    const char *label;
    double target; // at 1,000,000 pairs, in L
    search::Direction direction;
    search::Kind kind;
    const char *text;
};

using search::Direction;
using search::Kind;

// The texts find a small part of the rows; "ce" also finds "çe" and "cë", so
// the Albanian contains search exercises the accent folding. "*" finds every row.
const SearchKind kKinds[] = {
    {"contains  en->sq", 1.3, Direction::EnglishToAlbanian, Kind::Contains, "an"},
    {"contains  sq->en", 1.3, Direction::AlbanianToEnglish, Kind::Contains, "ce"},
    {"prefix    en->sq", 0.05, Direction::EnglishToAlbanian, Kind::Prefix, "ka"},
    {"prefix    sq->en", 0.05, Direction::AlbanianToEnglish, Kind::Prefix, "sh"},
    {"all (*)   en->sq", 2.0, Direction::EnglishToAlbanian, Kind::Contains, "*"},
    {"all (*)   sq->en", 2.0, Direction::AlbanianToEnglish, Kind::Contains, "*"},
};

QString statementOf(const SearchKind &kind)
{
    return search::statement(kind.direction, kind.kind, QString::fromUtf8(kind.text));
}

// One search as the dialog runs it; `rows` gets the size of the result.
double timedSearch(const QString &statement, int *rows)
{
    const auto start = Clock::now();
    const auto recordset = openResult(statement);
    if (!recordset)
        return -1;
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

// Another program's write: the first row gets a new Albanian word.
bool changeOneRow(const QString &path)
{
    sqlite3 *db = nullptr;
    bool ok = sqlite3_open_v2(QFile::encodeName(path).constData(), &db, SQLITE_OPEN_READWRITE,
                              nullptr) == SQLITE_OK;
    const QByteArray sql =
        QStringLiteral("UPDATE %1 SET %2 = 'shtëpi' WHERE rowid = 1")
            .arg(QLatin1String(data::kWordTable), QLatin1String(data::kAlbanianColumn))
            .toUtf8();
    ok = ok && sqlite3_exec(db, sql.constData(), nullptr, nullptr, nullptr) == SQLITE_OK;
    if (!ok)
        std::fprintf(stderr, "bench_search: change: %s\n", sqlite3_errmsg(db));
    sqlite3_close(db);
    return ok;
}

bool runSize(int pairs, int reps)
{
    QTemporaryDir folder;
    if (!folder.isValid()) {
        std::fprintf(stderr, "bench_search: no temporary folder: %s\n",
                     qPrintable(folder.errorString()));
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
    const auto back = qScopeGuard([&previous] { QDir::setCurrent(previous); });

    // The first search makes the search keys; a change by another program makes
    // the next one remake the keys of the rows it changed.
    const qint64 plainSize = QFileInfo(path).size();
    int rows = 0;
    const double build = timedSearch(statementOf(kKinds[2]), &rows);
    const double remake = changeOneRow(path) ? timedSearch(statementOf(kKinds[2]), &rows) : -1;
    if (build < 0 || remake < 0)
        return false;
    std::printf("  first search, making the search keys: %.0f ms; the file grew from %.1f to "
                "%.1f MB\n",
                build, plainSize / 1e6, QFileInfo(path).size() / 1e6);
    std::printf("  first search after another program changed one row: %.2f ms\n", remake);

    // Each round steps through the table and runs every search once, so that L
    // and the searches share the machine's load of the moment; the first round
    // warms the cache and is not counted.
    constexpr size_t kKindCount = std::size(kKinds);
    std::vector<double> limits;
    std::vector<double> times[kKindCount];
    int found[kKindCount] = {};
    bool ok = true;
    for (int round = 0; ok && round <= reps; ++round) {
        const double limit = stepEveryRow(path, pairs);
        ok = limit > 0;
        if (round > 0)
            limits.push_back(limit);
        for (size_t k = 0; ok && k < kKindCount; ++k) {
            const double ms = timedSearch(statementOf(kKinds[k]), &found[k]);
            ok = ms >= 0;
            if (round > 0)
                times[k].push_back(ms);
        }
    }
    if (!ok)
        return false;
    const double limit = median(limits);
    // Targets: each kind's own at a million pairs, 2 L for every kind at 30,000.
    const bool million = pairs == 1000000;
    const bool sample = pairs == 30000;
    std::printf("  %-18s %-6s %9s %11s %10s %8s\n", "search", "text", "rows", "ms", "x L",
                "target");
    std::printf("  %-18s %-6s %9d %11.2f %10.3f\n", "L: every row", "", pairs, limit, 1.0);
    for (size_t k = 0; k < kKindCount; ++k) {
        const SearchKind &kind = kKinds[k];
        const double ms = median(times[k]);
        const double target = million ? kind.target : sample ? 2.0 : 0;
        std::printf("  %-18s %-6s %9d %11.2f %10.3f %8s\n", kind.label, kind.text, found[k], ms,
                    ms / limit, target > 0 ? qPrintable(QStringLiteral("<= %1").arg(target)) : "");
    }
    return ok;
}

} // namespace

int main(int argc, char **argv)
{
    heap::setUp(); // as the program sets its heaps up
    QCoreApplication app(argc, argv);
    QStringList args = app.arguments().mid(1);
    int reps = 5;
    std::vector<int> sizes;
    if (!parseArguments(args, "bench_search [--reps N] [pairs ...]", &reps, &sizes))
        return 2;
    if (sizes.empty())
        sizes = {30000, 1000000};

    std::printf("Search statements through the data layer, beside L = stepping through every\n"
                "row with plain SQLite (SELECT * FROM TERVAK). Median of %d rounds, warm cache.\n"
                "A search: OpenDatabase + OpenRecordset + reading the first %d rows.\n",
                reps, kFirstScreenRows);
    for (const SearchKind &kind : kKinds)
        std::printf("  %-18s %s\n", kind.label, qPrintable(statementOf(kind)));

    bool ok = true;
    for (const int size : sizes)
        ok = runSize(size, reps) && ok;
    return ok ? 0 : 1;
}
