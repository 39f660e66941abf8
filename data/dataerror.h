#pragma once

#include <QString>

namespace data {

// Error numbers of the data layer. The numbers are fixed: windows show them and
// tests compare them.
enum ErrorNumber : int {
    kNoError = 0,
    kGeneralError = 3000,
    kNoCurrentRecord = 3021,
    kFileNotFound = 3024,
    kDiskFull = 3026,
    kReadOnly = 3027,
    kSyntaxError = 3075,
    kTableNotFound = 3078,
    kTooLong = 3163,
    kRecordDeleted = 3167,
    kLocked = 3260,
    kNotUpdatable = 3326,
    kNotADatabase = 3343,
    kCancelled = 3426,
    kBadPattern = 3441,
};

// An error as a value: a number and a text that says what failed, in words a
// user can act on. A default-constructed DataError means success.
struct DataError
{
    int number = kNoError;
    QString text;

    explicit operator bool() const { return number != kNoError; }
};

// The generic text of an error number ("No current record." for 3021).
QString errorText(int number);

// A DataError with the generic text of its number.
DataError makeError(int number);
DataError makeError(int number, const QString &text);

} // namespace data
