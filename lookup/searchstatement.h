#pragma once

#include <QString>

// The statements of the search dialog: four fixed pieces with the search text
// between the third and the fourth. The text is quoted (each apostrophe
// doubled), so it can change the pattern but never the statement's structure;
// "*" and the other pattern characters typed by the user keep their meaning.
namespace search {

enum class Direction { EnglishToAlbanian, AlbanianToEnglish };
enum class Kind { Contains, Prefix };

QString statement(Direction direction, Kind kind, const QString &text);

} // namespace search
