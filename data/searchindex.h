#pragma once

// Internal to data/: what lets the searches of the word table skip ICU at query
// time. Helper tables inside the dictionary file hold, for every row of the
// word table, each word column's Albanian sort key (ICU's, so memcmp order is
// the collation's order) and its folded form (case and accents dropped, the way
// LIKE compares a plain letter), each indexed.
//
// The program fills them itself; the schema names no custom collation or
// function, so the sqlite3 tool keeps working on the file. Plain SQL triggers on
// the word table log the rowids any program changes; the next search remakes the
// keys of those rows. A schema change (VACUUM among them) or another ICU makes
// the next search rebuild everything. Both happen in one write transaction that
// touches nothing but the helper tables.

#include <QByteArray>
#include <QString>
#include <functional>

struct sqlite3;

namespace data::searchindex {

enum Word { English = 0, Albanian = 1 };

// The helper table: one row per row of the word table, `id` = its rowid.
inline constexpr char kKeysTable[] = "tervak_search_keys";
inline constexpr char kIdColumn[] = "id";

// The key columns of word column `word`: its sort key and its folded form.
QString orderColumn(Word word);
QString foldedColumn(Word word);
// Its indexes: (sort key, id, folded form), read in order and searched by
// instr() without the table; (folded form, sort key), for prefix ranges.
QString orderIndex(Word word);
QString foldedIndex(Word word);

// Which word column `column` of `table` is, ignoring case; false when `table`
// is not the word table or `column` not one of its word columns.
bool wordColumn(const QString &table, const QString &column, Word *word);

// The folded form of a LIKE pattern's literal text: every text that "text*"
// matches has a folded form that begins with it, and every text that "*text*"
// matches one that holds it. Never empty for a non-empty text.
QByteArray foldedText(const QString &text);
// A bound above every folded form that begins with `folded` (they are UTF-8,
// which never holds the byte 0xFF).
QByteArray foldedUpperBound(const QByteArray &folded);

// Runs `read` inside one transaction in which the keys of the words in `words`
// (a set of 1 << Word bits) are complete and current, bringing them up to date
// first when the file allows it. Returns false, having run nothing, when they
// cannot be used: a read-only file or folder without current keys, a lock held
// by another program, a value the keys cannot order (not text, not UTF-8), or a
// transaction already open on `db`. The caller then reads the plain way.
bool readWithKeys(sqlite3 *db, unsigned words, const std::function<void()> &read);

} // namespace data::searchindex
