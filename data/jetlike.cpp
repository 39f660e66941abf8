/*
 * Implements the dictionary's LIKE matching. compile turns a pattern into a vector of Elements,
 * and matchElements walks UTF-16 or UTF-8 text against them, decoding one code point at a time
 * with the two decode overloads. Case and accent folding come from two lookup tables that
 * foldTables builds with ICU on first use. compile folds the pattern's characters through these
 * tables once, and matchesOne folds each text character the same way, so both sides meet in one
 * form. compile also records whether the pattern is a literal prefix followed by a star.
 */
#include "data/jetlike.h"

#include <unicode/normalizer2.h>
#include <unicode/uchar.h>
#include <unicode/unistr.h>

#include <memory>

namespace data {

namespace {

// Folded forms of every BMP code unit, built once: `lower` ignores case, `base`
// also drops the accents of a letter whose decomposition is a plain letter
// followed by combining marks (ë -> e, Ç -> c).
struct FoldTables
{
    char16_t lower[0x10000];
    char16_t base[0x10000];
};

const FoldTables &foldTables()
{
    // Held in a function-local static, which C++ initializes only once even when first calls run
    // concurrently; the two 65536-entry tables (256 KiB) are allocated on the heap.
    static const std::unique_ptr<FoldTables> tables = [] {
        auto t = std::make_unique<FoldTables>();
        UErrorCode status = U_ZERO_ERROR;
        const icu::Normalizer2 *nfd = icu::Normalizer2::getNFDInstance(status);
        for (UChar32 c = 0; c < 0x10000; ++c) {
            UChar32 folded = c;
            // Surrogate code units are not characters on their own, so they map to themselves in
            // both tables.
            if (!U_IS_SURROGATE(c)) {
                folded = u_foldCase(c, U_FOLD_CASE_DEFAULT);
                // A few BMP characters fold to a code point above U+FFFF; those keep their own
                // value so every entry fits a char16_t.
                if (folded > 0xFFFF)
                    folded = c;
            }
            t->lower[c] = char16_t(folded);
            t->base[c] = char16_t(folded);
            // Without the NFD instance, or for anything that is not a letter after folding, base
            // stays equal to lower.
            if (U_IS_SURROGATE(c) || !U_SUCCESS(status) || !u_isalpha(folded))
                continue;
            icu::UnicodeString decomposition;
            if (!nfd->getDecomposition(folded, decomposition) || decomposition.length() < 2)
                continue;
            const UChar32 first = decomposition.char32At(0);
            if (first > 0xFFFF || !u_isalpha(first))
                continue;
            // Accents are dropped only when everything after the first letter is a nonspacing
            // mark: ë decomposes to e plus U+0308, so its base is e.
            bool marksOnly = true;
            for (int32_t i = U16_LENGTH(first); i < decomposition.length();) {
                const UChar32 mark = decomposition.char32At(i);
                if (u_charType(mark) != U_NON_SPACING_MARK)
                    marksOnly = false;
                i += U16_LENGTH(mark);
            }
            if (!marksOnly)
                continue;
            // The base letter is folded again so base[] holds the same case as lower[]; a result
            // beyond U+FFFF is again not kept.
            UChar32 plain = u_foldCase(first, U_FOLD_CASE_DEFAULT);
            if (plain > 0xFFFF)
                plain = first;
            t->base[c] = char16_t(plain);
        }
        return t;
    }();
    return *tables;
}

// Lies above every Unicode code point, so it equals no folded pattern character, and foldCp and
// baseCp pass it through unchanged.
constexpr char32_t kInvalid = 0x110000; // an undecodable byte: matches "?" and "*" only

inline char32_t foldCp(const FoldTables &t, char32_t c)
{
    return c < 0x10000 ? t.lower[c] : c;
}

inline char32_t baseCp(const FoldTables &t, char32_t c)
{
    return c < 0x10000 ? t.base[c] : c;
}

// Returns the number of code units consumed; an unpaired surrogate is decoded as its own unit, so
// malformed UTF-16 is still matched unit by unit.
inline qsizetype decode(const char16_t *s, qsizetype n, qsizetype i, char32_t *cp)
{
    const char16_t u = s[i];
    if (QChar::isHighSurrogate(u) && i + 1 < n && QChar::isLowSurrogate(s[i + 1])) {
        *cp = QChar::surrogateToUcs4(u, s[i + 1]);
        return 2;
    }
    *cp = u;
    return 1;
}

inline bool continuation(char b)
{
    return (static_cast<unsigned char>(b) & 0xC0) == 0x80;
}

// Decodes one UTF-8 sequence of up to four bytes by its lead-byte pattern, after checking that the
// needed bytes exist and are continuation bytes: C3 A9 gives (0x03 << 6) | 0x29 = U+00E9 and
// consumes 2.
inline qsizetype decode(const char *s, qsizetype n, qsizetype i, char32_t *cp)
{
    const auto b = static_cast<unsigned char>(s[i]);
    if (b < 0x80) {
        *cp = b;
        return 1;
    }
    auto byte = [s, i](int k) { return char32_t(static_cast<unsigned char>(s[i + k]) & 0x3F); };
    if ((b & 0xE0) == 0xC0 && i + 1 < n && continuation(s[i + 1])) {
        *cp = (char32_t(b & 0x1F) << 6) | byte(1);
        return 2;
    }
    if ((b & 0xF0) == 0xE0 && i + 2 < n && continuation(s[i + 1]) && continuation(s[i + 2])) {
        *cp = (char32_t(b & 0x0F) << 12) | (byte(1) << 6) | byte(2);
        return 3;
    }
    if ((b & 0xF8) == 0xF0 && i + 3 < n && continuation(s[i + 1]) && continuation(s[i + 2]) &&
        continuation(s[i + 3])) {
        *cp = (char32_t(b & 0x07) << 18) | (byte(1) << 12) | (byte(2) << 6) | byte(3);
        return 4;
    }
    *cp = kInvalid;
    return 1;
}

} // namespace

struct LikePattern::Element
{
    enum Kind : unsigned char { Literal, AnyChar, Digit, Set, Star };

    struct Range
    {
        char32_t lo, hi;   // as written
        char32_t flo, fhi; // case-folded
        bool plain;        // both ends are plain letters: accented forms match too
    };

    Kind kind = Literal;
    bool plain = true;    // Literal: a plain character, so its accented forms match
    bool negated = false; // Set: "[!...]"
    char32_t ch = 0;      // Literal: the folded character
    char32_t written = 0; // Literal: the character as written
    std::vector<Range> ranges;

    bool matchesOne(const FoldTables &t, char32_t c) const
    {
        switch (kind) {
        case Literal:
            if (c == kInvalid)
                return false;
            // A plain pattern letter is compared with the text's base form, so "e" matches e, E, ë
            // and Ë; an accented letter is compared with the folded form only, so "ë" matches ë
            // and Ë but not e.
            return (plain ? baseCp(t, c) : foldCp(t, c)) == ch;
        case AnyChar:
            return true;
        case Digit:
            return c >= U'0' && c <= U'9';
        case Set: {
            if (c == kInvalid)
                return negated;
            const char32_t fc = foldCp(t, c);
            const char32_t bc = baseCp(t, c);
            bool in = false;
            for (const Range &r : ranges) {
                // A character is in a range if it lies there as written, or once folded, or, for a
                // range between plain letters, once its accents are dropped.
                if ((c >= r.lo && c <= r.hi) || (fc >= r.flo && fc <= r.fhi) ||
                    (r.plain && bc >= r.flo && bc <= r.fhi)) {
                    in = true;
                    break;
                }
            }
            return in != negated;
        }
        case Star:
            break;
        }
        return false;
    }
};

// The special members are defaulted here, where Element is complete, because std::vector<Element>
// cannot be copied or destroyed while its element type is incomplete.
LikePattern::LikePattern() = default;
LikePattern::~LikePattern() = default;
LikePattern::LikePattern(const LikePattern &other) = default;
LikePattern &LikePattern::operator=(const LikePattern &other) = default;
LikePattern::LikePattern(LikePattern &&other) noexcept = default;
LikePattern &LikePattern::operator=(LikePattern &&other) noexcept = default;

namespace {

DataError patternError(const QString &pattern, const QString &why)
{
    return makeError(
        kBadPattern,
        QStringLiteral("Invalid pattern '%1' in a LIKE condition: %2.").arg(pattern, why));
}

} // namespace

// Translates the pattern into elements in one pass, then derives the prefix information. out may
// be null, which only checks the pattern. out is written only on success, and error only on
// failure.
bool LikePattern::compile(const QString &pattern, LikePattern *out, DataError *error,
                          char16_t escape)
{
    const FoldTables &t = foldTables();
    const auto *s = reinterpret_cast<const char16_t *>(pattern.utf16());
    const qsizetype n = pattern.size();
    std::vector<Element> elements;
    auto fail = [&](const QString &why) {
        if (error)
            *error = patternError(pattern, why);
        return false;
    };
    auto literal = [&](char32_t c) {
        Element e;
        e.kind = Element::Literal;
        e.written = c;
        e.ch = foldCp(t, c);
        // An element is plain when dropping accents changes nothing: for "e" base and fold agree,
        // while for "ë" base is e and fold is ë.
        e.plain = baseCp(t, c) == e.ch;
        elements.push_back(std::move(e));
    };
    auto wildcard = [&](Element::Kind kind) {
        Element e;
        e.kind = kind;
        elements.push_back(std::move(e));
    };

    qsizetype i = 0;
    while (i < n) {
        char32_t c;
        i += decode(s, n, i, &c);
        // The escaped character becomes a literal even when it is "*", "?", "#" or "[", and an
        // escape as the last character is an error.
        if (escape && c == escape) {
            if (i >= n)
                return fail(QStringLiteral("the escape character ends the pattern"));
            i += decode(s, n, i, &c);
            literal(c);
            continue;
        }
        switch (c) {
        case U'*':
            // A run of stars matches what one star does.
            if (elements.empty() || elements.back().kind != Element::Star)
                wildcard(Element::Star);
            break;
        case U'?':
            wildcard(Element::AnyChar);
            break;
        case U'#':
            wildcard(Element::Digit);
            break;
        case U'[': {
            Element e;
            e.kind = Element::Set;
            bool closed = false;
            if (i < n && s[i] == u'!') {
                e.negated = true;
                ++i;
            }
            while (i < n) {
                char32_t lo;
                i += decode(s, n, i, &lo);
                if (lo == U']') {
                    closed = true;
                    break;
                }
                if (escape && lo == escape && i < n)
                    i += decode(s, n, i, &lo);
                char32_t hi = lo;
                // "-" between two characters makes a range; first or last it is itself.
                if (i + 1 < n && s[i] == u'-' && s[i + 1] != u']') {
                    ++i;
                    i += decode(s, n, i, &hi);
                    if (escape && hi == escape && i < n)
                        i += decode(s, n, i, &hi);
                    if (hi < lo)
                        return fail(QStringLiteral("the range [%1-%2] is reversed")
                                        .arg(QString::fromUcs4(&lo, 1), QString::fromUcs4(&hi, 1)));
                }
                Element::Range r;
                r.lo = lo;
                r.hi = hi;
                r.flo = foldCp(t, lo);
                r.fhi = foldCp(t, hi);
                // Accented forms match only when both ends are plain letters: [a-z] is plain,
                // [à-z] is not.
                r.plain = baseCp(t, lo) == r.flo && baseCp(t, hi) == r.fhi;
                if (r.flo > r.fhi) { // e.g. [Z-a]: only the written range applies
                    // Gives an empty folded range (1 above 0), so the folded and base tests in
                    // matchesOne never hit, and [Z-a] matches only Z through a in code-point
                    // order.
                    r.flo = 1;
                    r.fhi = 0;
                }
                e.ranges.push_back(r);
            }
            if (!closed)
                return fail(QStringLiteral("a \"[\" is not closed by \"]\""));
            // A negated empty set "[!]" is kept and matches any one character; a plain "[]" adds
            // no element and so consumes nothing.
            if (e.ranges.empty() && !e.negated)
                break; // "[]" matches the empty string
            elements.push_back(std::move(e));
            break;
        }
        default:
            literal(c);
            break;
        }
    }

    LikePattern result;
    result.m_elements = std::move(elements);
    const auto &el = result.m_elements;
    // A pattern counts as a prefix pattern when its final element is a star and every earlier
    // element is a literal. "Ab*" gives the prefix "Ab", built from the written characters rather
    // than the folded ones. A lone "*" gives an empty prefix.
    result.m_isPrefix = !el.empty() && el.back().kind == Element::Star;
    for (size_t k = 0; result.m_isPrefix && k + 1 < el.size(); ++k) {
        if (el[k].kind != Element::Literal)
            result.m_isPrefix = false;
        else
            result.m_prefix.append(QString::fromUcs4(&el[k].written, 1));
    }
    if (!result.m_isPrefix)
        result.m_prefix.clear();
    if (out)
        *out = std::move(result);
    return true;
}

namespace {

// Greedy matching that, on a mismatch, lets the last "*" absorb one more
// character and retries from there: no recursion, no allocation.
template <typename Unit, typename Element>
bool matchElements(const std::vector<Element> &elements, const Unit *s, qsizetype n)
{
    const FoldTables &t = foldTables();
    const size_t m = elements.size();
    constexpr size_t kNone = size_t(-1);
    // p indexes the elements and ti the text; starP and starT remember the last star and the text
    // position where that star currently stops.
    size_t p = 0;
    size_t starP = kNone;
    qsizetype ti = 0;
    qsizetype starT = 0;
    while (ti < n) {
        if (p < m) {
            const Element &e = elements[p];
            if (e.kind == Element::Star) {
                if (p + 1 == m)
                    return true; // a trailing "*" takes the rest
                starP = p++;
                starT = ti;
                continue;
            }
            char32_t c;
            const qsizetype len = decode(s, n, ti, &c);
            if (e.matchesOne(t, c)) {
                ++p;
                ti += len;
                continue;
            }
        }
        // Reached on a mismatch, or when the elements ran out with text left; with no earlier star
        // the match fails.
        if (starP == kNone)
            return false;
        char32_t skipped;
        // The star takes one more whole character, never half a surrogate pair or UTF-8 sequence,
        // and matching restarts just after it. Trace "a*b" on "axb": b fails against x, the star
        // absorbs x, then b matches.
        starT += decode(s, n, starT, &skipped);
        ti = starT;
        p = starP + 1;
    }
    // The text is used up, and any remaining stars match the empty string, so "ab*" matches "ab";
    // an empty pattern matches only empty text.
    while (p < m && elements[p].kind == Element::Star)
        ++p;
    return p == m;
}

} // namespace

bool LikePattern::matches(const QString &text) const
{
    return matches(reinterpret_cast<const char16_t *>(text.utf16()), text.size());
}

bool LikePattern::matches(const char16_t *text, qsizetype length) const
{
    return matchElements(m_elements, text, length);
}

bool LikePattern::matchesUtf8(const char *text, qsizetype length) const
{
    return matchElements(m_elements, text, length);
}

QString LikePattern::literalPrefix() const
{
    return m_isPrefix ? m_prefix : QString();
}

bool LikePattern::isPrefixPattern() const
{
    return m_isPrefix;
}

bool jetLike(const QString &pattern, const QString &text, DataError *error)
{
    LikePattern compiled;
    if (!LikePattern::compile(pattern, &compiled, error))
        return false;
    // On success the error is reset, so a reused DataError never carries an earlier failure.
    if (error)
        *error = DataError();
    return compiled.matches(text);
}

char16_t foldCase(char16_t c)
{
    return foldTables().lower[c];
}

char16_t foldBase(char16_t c)
{
    return foldTables().base[c];
}

} // namespace data
