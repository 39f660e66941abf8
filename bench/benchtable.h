#pragma once

// What the bench programs share: a synthetic word table and the limit L, the
// time plain SQLite needs to step through every row of it; opening a result
// as a window does; medians; reading their arguments.

#include <QString>
#include <QStringList>

#include <chrono>
#include <functional>
#include <memory>
#include <vector>

namespace data {
class Recordset;
}

namespace bench {

using Clock = std::chrono::steady_clock;

double msSince(Clock::time_point start);

// Makes `path` a dictionary of `pairs` synthetic word pairs: 2 to 20 letters,
// Albanian words rich in ë and ç, one word in ten with a capital. The same
// words on every machine.
bool fillTable(const QString &path, int pairs);

// L: every row of the word table stepped with plain SQLite (SELECT * FROM
// TERVAK, no column read), opening included; negative when it failed.
double stepEveryRow(const QString &path, int expectedRows);

// The record set of `statement` on the dictionary in the working directory, as
// a window opens it; null, with the error printed, when it fails.
std::shared_ptr<data::Recordset> openResult(const QString &statement);

// The middle value of `times` (not empty).
double median(std::vector<double> times);

// Runs `work` once to warm the cache, then `reps` times; the median of the
// times it reports, or a negative number when it failed. Each run times itself,
// so that freeing what it made afterwards is not counted.
double medianMs(int reps, const std::function<double()> &work);

// Reads the arguments "[--reps N] [pairs ...]" into `reps` and `sizes`; prints
// `usage` and returns false when one is not a positive number.
bool parseArguments(const QStringList &args, const char *usage, int *reps,
                    std::vector<int> *sizes);
// The same for "[--reps N] [pairs]": the last size given, if any, goes into `pairs`.
bool parseArguments(const QStringList &args, const char *usage, int *reps, int *pairs);

} // namespace bench
