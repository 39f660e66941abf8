#pragma once

#include <QList>
#include <QString>
#include <QTemporaryDir>

namespace testsupport {

struct WordPair
{
    QString english;
    QString albanian;
    bool operator==(const WordPair &) const = default;
};

// Three pairs, in this order of row ids: enough to move first, next and last.
inline const QList<WordPair> kThreeWords{{QStringLiteral("apple"), QStringLiteral("mollë")},
                                         {QStringLiteral("book"), QStringLiteral("libër")},
                                         {QStringLiteral("cat"), QStringLiteral("mace")}};

struct Lesson
{
    QString title;
    QString text;
    bool operator==(const Lesson &) const = default;
};

// A temporary working folder holding a TERVAK.mdb with the given word pairs and
// lessons (in that order of row ids). While it lives it is the working folder;
// the one before comes back when it goes.
class DictionaryFolder
{
public:
    explicit DictionaryFolder(const QList<WordPair> &words = {},
                              const QList<Lesson> &lessons = {});
    ~DictionaryFolder();
    DictionaryFolder(const DictionaryFolder &) = delete;
    DictionaryFolder &operator=(const DictionaryFolder &) = delete;

    bool isValid() const { return m_error.isEmpty(); }
    QString error() const { return m_error; }
    QString path() const { return m_dir.path(); }
    QString databasePath() const;

    // What the file holds now, read with plain SQLite in row-id order.
    QList<WordPair> words() const;
    QList<Lesson> lessons() const;

private:
    QTemporaryDir m_dir;
    QString m_previous;
    QString m_error;
};

} // namespace testsupport
