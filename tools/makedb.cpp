// tervak-makedb: makes a dictionary file from a word list and a folder of lessons.
//
//   tervak-makedb <output.mdb> <words.tsv> <lessons-folder>
//
// words.tsv holds one pair a line, English<TAB>Albanian, UTF-8. Each NN.txt in
// the lessons folder holds a title on its first line and the lesson below it.
// An existing dictionary is never touched: the tool then says so and succeeds.

#include "data/database.h"
#include "data/names.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QList>
#include <QStringDecoder>
#include <QStringList>

#include <cstdio>
#include <sqlite3.h>

namespace {

// One non-empty line of the word list, split at its single tab.
struct Pair
{
    QString english;
    QString albanian;
};

// One lesson file: the trimmed first line as the title and the trimmed rest as the text.
struct Lesson
{
    QString title;
    QString text;
};

void say(const QString &line)
{
    std::fputs(qPrintable(line + QLatin1Char('\n')), stdout);
}

void fail(const QString &line)
{
    std::fputs(qPrintable(line + QLatin1Char('\n')), stderr);
}

// Decoding is strict: any invalid UTF-8 byte sequence fails the whole file. Carriage returns are
// removed so that files with CRLF line ends split into lines just as LF files do.
bool readUtf8(const QString &path, QString *text, QString *error)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        *error = QStringLiteral("%1: %2").arg(path, file.errorString());
        return false;
    }
    QStringDecoder decoder(QStringDecoder::Utf8);
    *text = decoder(file.readAll());
    if (decoder.hasError()) {
        *error = QStringLiteral("%1: not valid UTF-8").arg(path);
        return false;
    }
    text->remove(QLatin1Char('\r'));
    return true;
}

// Stops at the first bad line and reports it with a 1-based line number. Blank lines, including
// the empty piece after a final newline, are skipped. A line with a second tab has three fields
// and is rejected.
bool readWords(const QString &path, QList<Pair> *pairs, QString *error)
{
    QString text;
    if (!readUtf8(path, &text, error))
        return false;
    const QStringList lines = text.split(QLatin1Char('\n'));
    for (qsizetype i = 0; i < lines.size(); ++i) {
        const QString &line = lines[i];
        if (line.isEmpty())
            continue;
        const QStringList fields = line.split(QLatin1Char('\t'));
        const auto where = QStringLiteral("%1:%2: ").arg(path).arg(i + 1);
        if (fields.size() != 2 || fields[0].isEmpty() || fields[1].isEmpty()) {
            *error = where + QStringLiteral("expected English<TAB>Albanian");
            return false;
        }
        if (fields[0].size() > data::kWordMaxLength || fields[1].size() > data::kWordMaxLength) {
            *error = where + QStringLiteral("a word is longer than %1 characters")
                                 .arg(data::kWordMaxLength);
            return false;
        }
        pairs->append({fields[0], fields[1]});
    }
    return true;
}

// Files are read in name order, so lessons are inserted in that order, and only regular files
// ending in .txt count. An empty folder gives no lessons and still succeeds.
bool readLessons(const QString &folder, QList<Lesson> *lessons, QString *error)
{
    const QDir dir(folder);
    if (!dir.exists()) {
        *error = QStringLiteral("%1: no such folder").arg(folder);
        return false;
    }
    const QStringList names =
        dir.entryList({QStringLiteral("*.txt")}, QDir::Files, QDir::Name);
    for (const QString &name : names) {
        const QString path = dir.filePath(name);
        QString text;
        if (!readUtf8(path, &text, error))
            return false;
        // A file with no newline is all title and has an empty text.
        const qsizetype end = text.indexOf(QLatin1Char('\n'));
        const QString title = (end < 0 ? text : text.left(end)).trimmed();
        const QString body = end < 0 ? QString() : text.mid(end + 1).trimmed();
        // The length is checked after trimming, so a first line made only of spaces counts as
        // empty.
        if (title.isEmpty() || title.size() > data::kTitleMaxLength) {
            *error = QStringLiteral("%1: the first line must be a title of 1 to %2 characters")
                         .arg(path)
                         .arg(data::kTitleMaxLength);
            return false;
        }
        lessons->append({title, body});
    }
    return true;
}

// The statement is reset after each row so that it can be bound again for the next row. The return
// value is the result of the step, which is SQLITE_DONE for a completed insert.
int step(sqlite3_stmt *statement)
{
    const int rc = sqlite3_step(statement);
    sqlite3_reset(statement);
    return rc;
}

// SQLITE_TRANSIENT makes SQLite copy the bytes, since utf8 is destroyed when this returns. The
// length passed is in UTF-8 bytes, not in characters.
int bindText(sqlite3_stmt *statement, int index, const QString &text)
{
    const QByteArray utf8 = text.toUtf8();
    return sqlite3_bind_text(statement, index, utf8.constData(), int(utf8.size()),
                             SQLITE_TRANSIENT);
}

// Inserts everything in one transaction; on failure nothing is left behind in it.
bool insertAll(const QString &path, const QList<Pair> &pairs, const QList<Lesson> &lessons,
               QString *error)
{
    // The file is opened without SQLITE_OPEN_CREATE, so it must already exist, as made by
    // createDictionary.
    sqlite3 *db = nullptr;
    int rc = sqlite3_open_v2(QFile::encodeName(path).constData(), &db, SQLITE_OPEN_READWRITE,
                             nullptr);
    sqlite3_stmt *insertWord = nullptr;
    sqlite3_stmt *insertLesson = nullptr;
    const QByteArray wordSql = QStringLiteral("INSERT INTO %1 (%2, %3) VALUES (?1, ?2)")
                                   .arg(QLatin1String(data::kWordTable),
                                        QLatin1String(data::kEnglishColumn),
                                        QLatin1String(data::kAlbanianColumn))
                                   .toUtf8();
    const QByteArray lessonSql = QStringLiteral("INSERT INTO %1 (%2, %3) VALUES (?1, ?2)")
                                     .arg(QLatin1String(data::kLessonTable),
                                          QLatin1String(data::kTitleColumn),
                                          QLatin1String(data::kLessonColumn))
                                     .toUtf8();
    // Each step runs only while rc is still SQLITE_OK, so the first failure skips the rest and
    // leaves its code in rc for the error message.
    if (rc == SQLITE_OK)
        rc = sqlite3_exec(db, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr);
    if (rc == SQLITE_OK)
        rc = sqlite3_prepare_v2(db, wordSql.constData(), -1, &insertWord, nullptr);
    if (rc == SQLITE_OK)
        rc = sqlite3_prepare_v2(db, lessonSql.constData(), -1, &insertLesson, nullptr);
    for (qsizetype i = 0; rc == SQLITE_OK && i < pairs.size(); ++i) {
        rc = bindText(insertWord, 1, pairs[i].english);
        if (rc == SQLITE_OK)
            rc = bindText(insertWord, 2, pairs[i].albanian);
        // SQLITE_DONE is turned into SQLITE_OK so that the loop goes on; any other code ends the
        // loop and is kept as the failure.
        if (rc == SQLITE_OK && (rc = step(insertWord)) == SQLITE_DONE)
            rc = SQLITE_OK;
    }
    for (qsizetype i = 0; rc == SQLITE_OK && i < lessons.size(); ++i) {
        rc = bindText(insertLesson, 1, lessons[i].title);
        if (rc == SQLITE_OK)
            rc = bindText(insertLesson, 2, lessons[i].text);
        if (rc == SQLITE_OK && (rc = step(insertLesson)) == SQLITE_DONE)
            rc = SQLITE_OK;
    }
    // Both statements are finalized before COMMIT, whether or not they were prepared;
    // sqlite3_finalize does nothing with a null pointer.
    sqlite3_finalize(insertWord);
    sqlite3_finalize(insertLesson);
    if (rc == SQLITE_OK)
        rc = sqlite3_exec(db, "COMMIT", nullptr, nullptr, nullptr);
    if (rc != SQLITE_OK) {
        *error = QStringLiteral("%1: %2").arg(path, QString::fromUtf8(sqlite3_errmsg(db)));
        if (db)
            sqlite3_exec(db, "ROLLBACK", nullptr, nullptr, nullptr);
    }
    // sqlite3_close does nothing with a null pointer.
    sqlite3_close(db);
    return rc == SQLITE_OK;
}

} // namespace

// Exits with 2 for wrong usage, 1 for bad input or a failed write, and 0 when the dictionary is
// made or already exists.
int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    const QStringList args = app.arguments();
    if (args.size() != 4) {
        fail(QStringLiteral("usage: tervak-makedb <output.mdb> <words.tsv> <lessons-folder>"));
        return 2;
    }
    const QString output = args[1];

    // Letter case ignored, as the program finds its dictionary.
    if (const QFileInfo existing(data::resolveDatabaseFile(output)); existing.exists()) {
        // The message names the file as found on disk, which may differ in letter case from the
        // name typed.
        say(QStringLiteral("%1 exists; left as it is").arg(existing.fileName()));
        return 0;
    }

    // Everything is read and checked before the file is made, so bad input
    // leaves no half-made dictionary behind.
    QList<Pair> pairs;
    QList<Lesson> lessons;
    QString error;
    if (!readWords(args[2], &pairs, &error) || !readLessons(args[3], &lessons, &error)) {
        fail(error);
        return 1;
    }

    // A DataError tests true when creating failed; the file is removed in case it was partly made.
    if (const data::DataError created = data::createDictionary(output)) {
        fail(QStringLiteral("%1: %2").arg(output, created.text));
        QFile::remove(output);
        return 1;
    }
    // The file already exists at this point, so insertAll only adds rows and never creates the
    // file.
    if (!insertAll(output, pairs, lessons, &error)) {
        fail(error);
        // The file is new and holds no data of anyone's: remove it so that the
        // next run makes it again instead of keeping an empty dictionary.
        QFile::remove(output);
        return 1;
    }
    // The counts are the rows just inserted: one for each word line and one for each lesson file.
    say(QStringLiteral("%1: %2 words and %3 lessons")
            .arg(QFileInfo(output).fileName())
            .arg(pairs.size())
            .arg(lessons.size()));
    return 0;
}
