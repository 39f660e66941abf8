// libFuzzer target for the LIKE matcher. The input is a pattern and a text,
// split at the first NUL byte (the whole input is both when there is none).
// Besides crashes and sanitizer reports it checks that the UTF-16 and the UTF-8
// matcher agree, and that patterns without brackets match as a simple
// reference matcher says they should.
#include "data/jetlike.h"

#include <QString>

#include <cstdint>
#include <cstdlib>
#include <vector>

namespace {

// Code points as the matcher reads UTF-16: a surrogate pair is one, a lone
// surrogate stands for itself.
std::vector<char32_t> codePoints(const QString &s)
{
    std::vector<char32_t> out;
    for (qsizetype i = 0; i < s.size(); ++i) {
        const char16_t u = s.at(i).unicode();
        if (QChar::isHighSurrogate(u) && i + 1 < s.size() && s.at(i + 1).isLowSurrogate()) {
            out.push_back(QChar::surrogateToUcs4(u, s.at(i + 1).unicode()));
            ++i;
        } else {
            out.push_back(u);
        }
    }
    return out;
}

char32_t folded(char32_t c)
{
    return c < 0x10000 ? data::foldCase(char16_t(c)) : c;
}

char32_t base(char32_t c)
{
    return c < 0x10000 ? data::foldBase(char16_t(c)) : c;
}

// The documented rules for *, ?, # and plain characters, worked out as a table
// of which pattern prefixes match which text prefixes. Returns -1 when the
// pattern holds a bracket, which this reference does not model.
int referenceMatch(const std::vector<char32_t> &p, const std::vector<char32_t> &t)
{
    for (char32_t c : p) {
        if (c == U'[')
            return -1;
    }
    const size_t m = p.size(), n = t.size();
    // row[j]: the pattern read so far matches the first j characters.
    std::vector<char> row(n + 1, 0), next(n + 1, 0);
    row[0] = 1;
    for (size_t i = 0; i < m; ++i) {
        std::fill(next.begin(), next.end(), 0);
        const char32_t pc = p[i];
        if (pc == U'*') {
            char any = 0;
            for (size_t j = 0; j <= n; ++j) {
                any = any || row[j];
                next[j] = any;
            }
        } else {
            for (size_t j = 0; j < n; ++j) {
                if (!row[j])
                    continue;
                const char32_t c = t[j];
                bool ok;
                if (pc == U'?')
                    ok = true;
                else if (pc == U'#')
                    ok = c >= U'0' && c <= U'9';
                else if (base(pc) == folded(pc)) // a plain letter: accented forms too
                    ok = base(c) == folded(pc);
                else
                    ok = folded(c) == folded(pc);
                if (ok)
                    next[j + 1] = 1;
            }
        }
        row.swap(next);
    }
    return row[n];
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *bytes, size_t size)
{
    const auto *begin = reinterpret_cast<const char *>(bytes);
    const char *end = begin + size;
    const char *split = begin;
    while (split < end && *split != '\0')
        ++split;
    const QByteArray patternBytes(begin, split - begin);
    const QByteArray textBytes =
        split < end ? QByteArray(split + 1, end - split - 1) : patternBytes;
    const QString pattern = QString::fromUtf8(patternBytes);
    const QString text = QString::fromUtf8(textBytes);

    data::LikePattern compiled;
    data::DataError error;
    if (!data::LikePattern::compile(pattern, &compiled, &error)) {
        if (error.number != data::kBadPattern || error.text.isEmpty())
            std::abort();
        return 0;
    }
    const bool utf16 = compiled.matches(text);
    // fromUtf8 turned any invalid byte into U+FFFD: its UTF-8 form reads the same.
    const QByteArray utf8 = text.toUtf8();
    if (compiled.matchesUtf8(utf8.constData(), utf8.size()) != utf16)
        std::abort();

    const std::vector<char32_t> p = codePoints(pattern), t = codePoints(text);
    if (p.size() * (t.size() + 1) < 200000) {
        const int expected = referenceMatch(p, t);
        if (expected >= 0 && bool(expected) != utf16)
            std::abort();
    }
    return 0;
}
