#pragma once

#include <QByteArray>
#include <QString>

struct sqlite3;

namespace data {

// Albanian alphabetical order (c < ç < d, dh after d, e < ë < f, gj after g, ...),
// ignoring case, from ICU's "sq" rules.
class AlbanianCollator
{
public:
    static const AlbanianCollator &instance();

    // < 0, 0, > 0 as a is before, equal to or after b.
    int compare(const QString &a, const QString &b) const;
    int compare(const char16_t *a, int aLength, const char16_t *b, int bLength) const;
    int compareUtf8(const char *a, int aLength, const char *b, int bLength) const;

    // A byte string whose memcmp order is the collation order.
    QByteArray sortKey(const QString &text) const;
    // The same key written into `key` (`capacity` bytes), for callers that make many
    // keys with one buffer. Returns the key's length; when that is not less than
    // `capacity` the buffer was too small: grow it to the length + 1 and call again.
    int sortKey(const char16_t *text, int length, quint8 *key, int capacity) const;

    // Changes whenever ICU would order some texts differently (another ICU, other
    // rules), so that stored sort keys can be recognised as outdated.
    QByteArray version() const;

private:
    AlbanianCollator();
    ~AlbanianCollator();
    struct Private;
    Private *d;
};

// Registers on one connection: the collation "ALBANIAN" and the functions
// like(pattern, text) and like(pattern, text, escape) with the dictionary's rules.
// Nothing is written into the file's schema, so it stays usable by other tools.
void registerDictionaryFunctions(sqlite3 *db);

} // namespace data
