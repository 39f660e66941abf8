/*
 * Wraps an ICU collator for Albanian order and connects it to SQLite. One AlbanianCollator, built
 * on first use, compares UTF-16 and UTF-8 text and makes sort keys. registerDictionaryFunctions
 * installs its UTF-8 comparison as the ALBANIAN collation. It also replaces like() with a function
 * that compiles each statement's pattern once through LikePattern and keeps it as SQLite auxiliary
 * data between rows.
 */
#include "data/collation.h"

#include "data/jetlike.h"

#include <sqlite3.h>
#include <unicode/coll.h>
#include <unicode/locid.h>
#include <unicode/stringpiece.h>

#include <memory>

namespace data {

struct AlbanianCollator::Private
{
    std::unique_ptr<icu::Collator> collator;
};

AlbanianCollator::AlbanianCollator() : d(new Private)
{
    UErrorCode status = U_ZERO_ERROR;
    d->collator.reset(icu::Collator::createInstance(icu::Locale("sq"), status));
    if (U_FAILURE(status) || !d->collator) {
        // Without ICU's data the root order still keeps accented letters apart.
        status = U_ZERO_ERROR;
        d->collator.reset(icu::Collator::createInstance(icu::Locale::getRoot(), status));
    }
    // Secondary strength: accents count (c < ç), letter case does not.
    d->collator->setStrength(icu::Collator::SECONDARY);
}

AlbanianCollator::~AlbanianCollator()
{
    delete d;
}

const AlbanianCollator &AlbanianCollator::instance()
{
    // A function-local static: built on the first call, and initialised only once even when first
    // calls come from several threads at once.
    static const AlbanianCollator collator;
    return collator;
}

int AlbanianCollator::compare(const QString &a, const QString &b) const
{
    return compare(reinterpret_cast<const char16_t *>(a.utf16()), int(a.size()),
                   reinterpret_cast<const char16_t *>(b.utf16()), int(b.size()));
}

int AlbanianCollator::compare(const char16_t *a, int aLength, const char16_t *b, int bLength) const
{
    UErrorCode status = U_ZERO_ERROR;
    return int(d->collator->compare(a, aLength, b, bLength, status));
}

QByteArray AlbanianCollator::sortKey(const QString &text) const
{
    const auto *s = reinterpret_cast<const char16_t *>(text.utf16());
    // Starts at four bytes per UTF-16 unit, never under 32: 5 letters get 32 bytes, 20 letters get
    // 80.
    QByteArray key(qMax<qsizetype>(32, text.size() * 4), Qt::Uninitialized);
    int length =
        sortKey(s, int(text.size()), reinterpret_cast<quint8 *>(key.data()), int(key.size()));
    // A length not below the capacity means ICU cut the key short. With capacity 32 and 40 bytes
    // needed, length is 39, so the buffer grows to 40 and the second call fits.
    if (length >= key.size()) {
        key.resize(length + 1);
        length =
            sortKey(s, int(text.size()), reinterpret_cast<quint8 *>(key.data()), int(key.size()));
    }
    key.resize(length);
    return key;
}

int AlbanianCollator::sortKey(const char16_t *text, int length, quint8 *key, int capacity) const
{
    // getSortKey reports the full length, terminator included, even when the key did not fit, and
    // 0 on error, which stays 0 here.
    const int32_t needed = d->collator->getSortKey(text, length, key, capacity);
    return qMax(0, needed - 1); // without ICU's terminating zero byte
}

QByteArray AlbanianCollator::version() const
{
    UVersionInfo info;
    d->collator->getVersion(info);
    // The raw bytes of ICU's version info as hex text, so equal versions give equal strings.
    return QByteArray(reinterpret_cast<const char *>(info), sizeof(info)).toHex();
}

namespace {

// Registered as UTF-8, so both lengths are byte counts; the user-data pointer is unused.
int albanianCollation(void *, int aLength, const void *a, int bLength, const void *b)
{
    return AlbanianCollator::instance().compareUtf8(static_cast<const char *>(a), aLength,
                                                    static_cast<const char *>(b), bLength);
}

// The compiled pattern of one statement's LIKE, kept by SQLite between rows.
struct CachedPattern
{
    char16_t escape = 0;
    LikePattern pattern;
};

void deleteCachedPattern(void *p)
{
    delete static_cast<CachedPattern *>(p);
}

void likeFunction(sqlite3_context *context, int argc, sqlite3_value **argv)
{
    for (int i = 0; i < argc; ++i) {
        // Returning with no result set makes SQLite return NULL.
        if (sqlite3_value_type(argv[i]) == SQLITE_NULL)
            return; // NULL, as SQL's LIKE
    }
    char16_t escape = 0;
    if (argc == 3) {
        const auto *e = static_cast<const char16_t *>(sqlite3_value_text16(argv[2]));
        const int bytes = sqlite3_value_bytes16(argv[2]);
        // Two bytes are exactly one UTF-16 unit, so an empty escape or one outside the basic plane
        // is refused.
        if (bytes != 2 || !e) {
            sqlite3_result_error(context, "ESCAPE expression must be a single character", -1);
            return;
        }
        escape = e[0];
    }

    // The text is fetched before its byte count, the order SQLite needs for the count to describe
    // that text.
    const auto *text = reinterpret_cast<const char *>(sqlite3_value_text(argv[1]));
    const int length = sqlite3_value_bytes(argv[1]);

    auto *cached = static_cast<CachedPattern *>(sqlite3_get_auxdata(context, 0));
    // SQLite keeps auxiliary data on argument 0 only while that argument keeps its value, so only
    // the escape still needs comparing.
    if (cached && cached->escape == escape) {
        sqlite3_result_int(context, cached->pattern.matchesUtf8(text, length) ? 1 : 0);
        return;
    }
    const auto *p = reinterpret_cast<const char *>(sqlite3_value_text(argv[0]));
    auto fresh = std::make_unique<CachedPattern>();
    fresh->escape = escape;
    DataError error;
    if (!LikePattern::compile(QString::fromUtf8(p, sqlite3_value_bytes(argv[0])), &fresh->pattern,
                              &error, escape)) {
        const QByteArray message = error.text.toUtf8();
        sqlite3_result_error(context, message.constData(), int(message.size()));
        return;
    }
    sqlite3_result_int(context, fresh->pattern.matchesUtf8(text, length) ? 1 : 0);
    // Kept for the next rows while the pattern stays the same; SQLite may also
    // drop it at once, so it is handed over last.
    sqlite3_set_auxdata(context, 0, fresh.release(), deleteCachedPattern);
}

} // namespace

int AlbanianCollator::compareUtf8(const char *a, int aLength, const char *b, int bLength) const
{
    UErrorCode status = U_ZERO_ERROR;
    return int(d->collator->compareUTF8(icu::StringPiece(a, aLength), icu::StringPiece(b, bLength),
                                        status));
}

void registerDictionaryFunctions(sqlite3 *db)
{
    const int flags = SQLITE_UTF8 | SQLITE_DETERMINISTIC | SQLITE_INNOCUOUS;
    // Replaces SQLite's built-in like() for two and three arguments on this connection; SQL's a
    // LIKE b arrives as like(b, a), pattern first.
    sqlite3_create_function_v2(db, "like", 2, flags, nullptr, likeFunction, nullptr, nullptr,
                               nullptr);
    sqlite3_create_function_v2(db, "like", 3, flags, nullptr, likeFunction, nullptr, nullptr,
                               nullptr);
    // The name that the Planner's COLLATE ALBANIAN clauses use.
    sqlite3_create_collation_v2(db, "ALBANIAN", SQLITE_UTF8, nullptr, albanianCollation, nullptr);
}

} // namespace data
