#pragma once

#include "data/dataerror.h"

#include <QString>
#include <vector>

namespace data {

// A compiled pattern of the dictionary's LIKE operator:
//   *      any run of characters, none included     ?      one character
//   #      one digit                                [abc]  one of the listed characters
//   [!abc] none of them                             [a-z]  a range
//   %, _   themselves
// Matching ignores case for every letter, and a plain letter in the pattern also
// matches its accented forms ("nje" finds "një", "c" finds "ç"), while an accented
// letter matches only itself (and its other case).
class LikePattern
{
public:
    LikePattern();
    ~LikePattern();
    LikePattern(const LikePattern &other);
    LikePattern &operator=(const LikePattern &other);
    LikePattern(LikePattern &&other) noexcept;
    LikePattern &operator=(LikePattern &&other) noexcept;

    // Compiles `pattern`; on a malformed pattern (an unclosed "[", a reversed
    // range) returns false and fills `error`. A non-zero `escape` makes the
    // character after it literal (SQL's LIKE ... ESCAPE).
    static bool compile(const QString &pattern, LikePattern *out, DataError *error,
                        char16_t escape = 0);

    bool matches(const QString &text) const;
    bool matches(const char16_t *text, qsizetype length) const;
    // The same on UTF-8 text, as SQLite hands it over (invalid bytes match "?" only).
    bool matchesUtf8(const char *text, qsizetype length) const;

    // The literal text every match begins with, when the pattern is a plain
    // prefix followed by one "*" (for "ab*": "ab"); empty otherwise.
    QString literalPrefix() const;
    bool isPrefixPattern() const;

    struct Element; // defined in jetlike.cpp

private:
    std::vector<Element> m_elements;
    QString m_prefix;       // literal prefix when m_isPrefix
    bool m_isPrefix = false;
};

// One-shot helper for tests and the SQL function.
bool jetLike(const QString &pattern, const QString &text, DataError *error = nullptr);

// Folds one UTF-16 unit for comparison: lower case, and for letters whose
// decomposition starts with a plain letter, that plain letter is given by
// foldBase(). Both work on the Basic Multilingual Plane through lookup tables.
char16_t foldCase(char16_t c);
char16_t foldBase(char16_t c);

} // namespace data
