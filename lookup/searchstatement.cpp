/*
 * Builds the search dialog's statement from the fixed pieces of one direction, with the quoted
 * text in the middle. A contains search wraps the text as *text*, and a prefix search adds only a
 * trailing *. For example, English prefix "it's" becomes "...LIKE'it''s*' ORDER BY ...".
 */
#include "lookup/searchstatement.h"

namespace search {

namespace {

struct Pieces
{
    const char *select;
    const char *from;
    const char *whereContains;
    const char *wherePrefix;
    const char *orderContains;
    const char *orderPrefix;
};

// The blanks are part of the statements as the dictionary has always sent them.
constexpr Pieces kEnglish{
    "SELECT FJALETNEANGLISHT,",
    " FJALETNESHQIP from TERVAK ",
    "WHERE  FJALETNEANGLISHT LIKE'*",
    "WHERE  FJALETNEANGLISHT LIKE'",
    "*'ORDER BY fjaletneanglisht ASC ;",
    "*' ORDER BY fjaletneanglisht ASC  ;",
};
constexpr Pieces kAlbanian{
    "SELECT FJALETNESHQIP,",
    " FJALETNEANGLISHT from TERVAK ",
    "WHERE  FJALETNESHQIP LIKE'*",
    "WHERE  FJALETNESHQIP LIKE'",
    "*'ORDER BY fjaletneshqip ASC;",
    "*'ORDER BY fjaletneshqip ASC;",
};

// Each apostrophe is doubled, so O'Neil becomes O''Neil; the result stays inside the quoted
// pattern.
QString quoted(QString text)
{
    return text.replace(QLatin1Char('\''), QStringLiteral("''"));
}

} // namespace

QString statement(Direction direction, Kind kind, const QString &text)
{
    // Any direction other than EnglishToAlbanian uses the Albanian pieces.
    const Pieces &p = direction == Direction::EnglishToAlbanian ? kEnglish : kAlbanian;
    const bool contains = kind == Kind::Contains;
    return QString::fromLatin1(p.select) + QString::fromLatin1(p.from)
           + QString::fromLatin1(contains ? p.whereContains : p.wherePrefix) + quoted(text)
           + QString::fromLatin1(contains ? p.orderContains : p.orderPrefix);
}

} // namespace search
