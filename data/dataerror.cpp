/*
 * Turns the data layer's error numbers into DataError values that carry a sentence a user can
 * read. errorText maps each known number to a fixed text, kNoError to an empty string, and any
 * other number to a generic text that shows the number. Both makeError overloads build on
 * errorText.
 */
#include "data/dataerror.h"

namespace data {

QString errorText(int number)
{
    switch (number) {
    case kNoError:
        return QString();
    case kGeneralError:
        return QStringLiteral("The database reported an error.");
    case kNoCurrentRecord:
        return QStringLiteral("No current record.");
    case kFileNotFound:
        return QStringLiteral("Could not find the database file.");
    case kDiskFull:
        return QStringLiteral("The disk is full; the change was not saved.");
    case kReadOnly:
        return QStringLiteral("The database is read-only; the change was not saved.");
    case kSyntaxError:
        return QStringLiteral("Syntax error in the query.");
    case kTableNotFound:
        return QStringLiteral("The table named in the query is not in the database.");
    case kTooLong:
        return QStringLiteral("The text is too long for the field.");
    case kRecordDeleted:
        return QStringLiteral("The record has been deleted.");
    case kLocked:
        return QStringLiteral("The database is locked by another user or program; try again.");
    case kNotUpdatable:
        return QStringLiteral("The record set cannot be updated.");
    case kNotADatabase:
        return QStringLiteral("The file is not a dictionary database, or it is damaged.");
    case kCancelled:
        return QStringLiteral("The action was cancelled.");
    case kBadPattern:
        return QStringLiteral("Invalid pattern in a LIKE condition.");
    // Numbers outside the enum still get a text: 1234 gives "Data error 1234."
    default:
        return QStringLiteral("Data error %1.").arg(number);
    }
}

DataError makeError(int number)
{
    return DataError{number, errorText(number)};
}

DataError makeError(int number, const QString &text)
{
    // An empty custom text falls back to the number's generic text, so a caller with no detail can
    // pass an empty string.
    return DataError{number, text.isEmpty() ? errorText(number) : text};
}

} // namespace data
