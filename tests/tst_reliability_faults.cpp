// Faults around the dictionary file and the settings, met through the windows:
// each gives one message that names the file, the program goes on, and the
// file keeps every pair and lesson that was committed.
#include "app/frmmain.h"
#include "app/module1.h"
#include "app/placement.h"
#include "app/ui/controls.h"
#include "app/ui/databar.h"
#include "app/ui/dbgrid.h"
#include "app/ui/services.h"
#include "data/database.h"
#include "data/names.h"
#include "data/recordset.h"
#include "editors/frmmesimet.h"
#include "editors/frmtervak.h"
#include "lookup/frmdatagrid.h"
#include "lookup/kerko1.h"
#include "reliability.h"
#include "support/dictionaryfolder.h"
#include "support/msgboxanswerer.h"
#include "support/temporarysettings.h"

#include <QApplication>
#include <QDir>
#include <QProcess>
#include <QRandomGenerator>
#include <QSettings>
#include <QTest>

#include <csignal>
#include <cstdio>
#include <iostream>
#include <string>
#include <sys/types.h>

using testsupport::DictionaryFolder;
using testsupport::Lesson;
using testsupport::MsgBoxAnswerer;
using testsupport::WordPair;
using namespace reliability;

namespace {

// Fixture pairs that include ç, ë and an apostrophe; each test builds a folder from them and
// checks afterwards that they are still there.
const QList<WordPair> kWords{
    {QStringLiteral("about"), QStringLiteral("rreth")},
    {QStringLiteral("book"), QStringLiteral("libër")},
    {QStringLiteral("key"), QStringLiteral("çelës")},
    {QStringLiteral("don't"), QStringLiteral("mos")},
    {QStringLiteral("dream"), QStringLiteral("ëndërr")},
};
const QList<Lesson> kLessons{
    {QStringLiteral("Mesimi 1"), QStringLiteral("The first lesson.\nTwo lines.")},
    {QStringLiteral("Mesimi 2"), QStringLiteral("The second lesson.")},
};

// ---------------------------------------------------------------------------
// A disk that fills up: a VFS over the system's own that lets a given number
// of bytes through and then fails every write with SQLITE_FULL, after writing
// what still fits of the write that overflows, as a full disk does.
namespace fullDisk {

// The default VFS from before install(); every file call is forwarded to it.
sqlite3_vfs *g_system = nullptr;
// A copy of the system VFS with its own name, file size and xOpen.
sqlite3_vfs g_vfs;
// The method table handed to each file this VFS opens; only xWrite does more than forward the
// call.
sqlite3_io_methods g_methods;
qint64 g_budget = -1; // bytes left; -1: no limit
// Counts the writes refused since a test last reset it, which tells the test whether the budget
// was actually reached.
int g_refused = 0;

// base must stay the first member: SQLite hands the File over as a sqlite3_file pointer, and the
// casts below rely on that layout.
struct File
{
    sqlite3_file base;
    // The system's own file object, stored right after this struct in the same block.
    sqlite3_file *real;
};

sqlite3_file *real(sqlite3_file *f)
{
    return reinterpret_cast<File *>(f)->real;
}

int xWrite(sqlite3_file *f, const void *data, int amount, sqlite3_int64 offset)
{
    // For example, with a budget of 100 and a 4096-byte page write, the first 100 bytes reach the
    // file, the budget drops to 0 and SQLITE_FULL is returned. After that, every write of one byte
    // or more writes nothing and is refused too.
    if (g_budget >= 0 && amount > g_budget) {
        const int part = int(g_budget);
        g_budget = 0;
        ++g_refused;
        if (part > 0)
            real(f)->pMethods->xWrite(real(f), data, part, offset);
        return SQLITE_FULL;
    }
    // A budget of -1 is never decreased, so writes stay unlimited until a test arms it.
    if (g_budget >= 0)
        g_budget -= amount;
    return real(f)->pMethods->xWrite(real(f), data, amount, offset);
}

int xClose(sqlite3_file *f)
{
    // This method and the ones below pass the call unchanged to the real file.
    return real(f)->pMethods->xClose(real(f));
}
int xRead(sqlite3_file *f, void *data, int amount, sqlite3_int64 offset)
{
    return real(f)->pMethods->xRead(real(f), data, amount, offset);
}
int xTruncate(sqlite3_file *f, sqlite3_int64 size)
{
    return real(f)->pMethods->xTruncate(real(f), size);
}
int xSync(sqlite3_file *f, int flags)
{
    return real(f)->pMethods->xSync(real(f), flags);
}
int xFileSize(sqlite3_file *f, sqlite3_int64 *size)
{
    return real(f)->pMethods->xFileSize(real(f), size);
}
int xLock(sqlite3_file *f, int level)
{
    return real(f)->pMethods->xLock(real(f), level);
}
int xUnlock(sqlite3_file *f, int level)
{
    return real(f)->pMethods->xUnlock(real(f), level);
}
int xCheckReservedLock(sqlite3_file *f, int *out)
{
    return real(f)->pMethods->xCheckReservedLock(real(f), out);
}
int xFileControl(sqlite3_file *f, int op, void *arg)
{
    return real(f)->pMethods->xFileControl(real(f), op, arg);
}
int xSectorSize(sqlite3_file *f)
{
    return real(f)->pMethods->xSectorSize(real(f));
}
int xDeviceCharacteristics(sqlite3_file *f)
{
    return real(f)->pMethods->xDeviceCharacteristics(real(f));
}
int xShmMap(sqlite3_file *f, int region, int size, int extend, void volatile **out)
{
    return real(f)->pMethods->xShmMap(real(f), region, size, extend, out);
}
int xShmLock(sqlite3_file *f, int offset, int n, int flags)
{
    return real(f)->pMethods->xShmLock(real(f), offset, n, flags);
}
void xShmBarrier(sqlite3_file *f)
{
    real(f)->pMethods->xShmBarrier(real(f));
}
int xShmUnmap(sqlite3_file *f, int deleteFlag)
{
    return real(f)->pMethods->xShmUnmap(real(f), deleteFlag);
}
int xFetch(sqlite3_file *f, sqlite3_int64 offset, int amount, void **out)
{
    return real(f)->pMethods->xFetch(real(f), offset, amount, out);
}
int xUnfetch(sqlite3_file *f, sqlite3_int64 offset, void *p)
{
    return real(f)->pMethods->xUnfetch(real(f), offset, p);
}

int xOpen(sqlite3_vfs *, sqlite3_filename name, sqlite3_file *f, int flags, int *outFlags)
{
    auto *file = reinterpret_cast<File *>(f);
    // SQLite gives each file szOsFile bytes, which install() sets to sizeof(File) plus the
    // system's own size, so the real file fits just past the wrapper.
    file->real = reinterpret_cast<sqlite3_file *>(file + 1);
    const int rc = g_system->xOpen(g_system, name, file->real, flags, outFlags);
    // When the real open fails it sets no methods, and the wrapper then sets none either, so
    // SQLite does not call close on a file that never opened.
    file->base.pMethods = file->real->pMethods ? &g_methods : nullptr;
    return rc;
}

// Becomes the default VFS of the process, letting everything through until armed.
void install()
{
    // A second call would copy this VFS over itself, so only the first call acts.
    if (g_system)
        return;
    g_system = sqlite3_vfs_find(nullptr);
    g_vfs = *g_system;
    g_vfs.zName = "fulldisk";
    // Leaves room for the wrapper and the real file in one allocation.
    g_vfs.szOsFile = int(sizeof(File)) + g_system->szOsFile;
    g_vfs.xOpen = xOpen;
    g_vfs.pNext = nullptr;
    // A version 3 table, so the shared-memory and fetch calls are forwarded too.
    g_methods = sqlite3_io_methods{3,
                                   xClose,
                                   xRead,
                                   xWrite,
                                   xTruncate,
                                   xSync,
                                   xFileSize,
                                   xLock,
                                   xUnlock,
                                   xCheckReservedLock,
                                   xFileControl,
                                   xSectorSize,
                                   xDeviceCharacteristics,
                                   xShmMap,
                                   xShmLock,
                                   xShmBarrier,
                                   xShmUnmap,
                                   xFetch,
                                   xUnfetch};
    // The 1 makes it the default, so every connection opened from now on, the program's own
    // included, goes through it.
    sqlite3_vfs_register(&g_vfs, 1);
}

} // namespace fullDisk

// ---------------------------------------------------------------------------
// Helper modes of this program, run as separate processes by the tests.

// The text of lesson `i` in a stream of saves: long enough to span pages.
QString streamLesson(int i)
{
    return QStringLiteral("Mesimi %1 i plote. ").arg(i).repeated(500);
}

// Saves through the data layer without end, one save a transaction, and
// prints the number of each save once it returned: a word added (i % 3 == 0),
// the first lesson rewritten (1), the first pair rewritten (2).
int saveStream(const char *path)
{
    data::DataError error;
    auto db = data::Database::OpenDatabase(QString::fromLocal8Bit(path), &error);
    auto words = db ? db->OpenRecordset(QLatin1String(data::kWordTable), &error) : nullptr;
    auto lessons = db ? db->OpenRecordset(QLatin1String(data::kLessonTable), &error) : nullptr;
    // Runs until a save fails; each pass makes one save chosen by i % 3. For example, 4 rewrites
    // the lesson as t4, 5 rewrites the first pair as u5/v5, and 6 adds w6/s6.
    for (int i = 1; words && lessons && !error; ++i) {
        const QString n = QString::number(i);
        switch (i % 3) {
        case 0:
            if (!(error = words->AddNew()))
                error = words->Update({QLatin1Char('w') + n, QLatin1Char('s') + n});
            break;
        case 1:
            if (!(error = lessons->MoveFirst()))
                error = lessons->Update({QLatin1Char('t') + n, streamLesson(i)});
            break;
        default:
            if (!(error = words->MoveFirst()))
                error = words->Update({QLatin1Char('u') + n, QLatin1Char('v') + n});
            break;
        }
        if (!error) {
            // Printed and flushed only after the save returned without error, so any number the
            // parent has read belongs to a committed save.
            std::printf("%d\n", i);
            std::fflush(stdout);
        }
    }
    // The failure text goes to standard error, which the parent shows if it stops hearing from the
    // stream.
    std::fprintf(stderr, "%s\n", qPrintable(error.text));
    // Reaching this line means a save failed; a healthy stream only ever ends by being killed.
    return 1;
}

// Holds a write transaction on the file with a row of its own in it, says
// "locked", and commits or rolls back as told on its input.
int holdLock(const char *path)
{
    sqlite3 *db = nullptr;
    // BEGIN IMMEDIATE takes the write lock at once; the inserted row shows up in the file only if
    // the transaction is committed.
    if (sqlite3_open_v2(path, &db, SQLITE_OPEN_READWRITE, nullptr) != SQLITE_OK ||
        sqlite3_exec(db, "BEGIN IMMEDIATE; INSERT INTO TERVAK VALUES('held', 'mbajtur');", nullptr,
                     nullptr, nullptr) != SQLITE_OK)
        return 1;
    // The parent waits for this line before it acts, so the lock is known to be held.
    std::printf("locked\n");
    std::fflush(stdout);
    std::string answer;
    std::getline(std::cin, answer);
    // Any answer other than "commit", including the end of input, rolls back.
    const int rc =
        sqlite3_exec(db, answer == "commit" ? "COMMIT" : "ROLLBACK", nullptr, nullptr, nullptr);
    sqlite3_close(db);
    // Exits with 0 when the commit or rollback succeeded and 2 when it failed; 1 comes earlier,
    // when the file could not be opened or locked.
    return rc == SQLITE_OK ? 0 : 2;
}

// ---------------------------------------------------------------------------

enum class Window { Grid, Search, WordEditor, LessonEditor };

// Loads `window` as the user meets it, with the file as it is, and returns the
// messages that came up.
QStringList openAsTheUserDoes(Window window)
{
    // Collects every box raised while the window loads; their texts are the result.
    MsgBoxAnswerer answer;
    switch (window) {
    case Window::Grid:
        ui::Forms::get<frmDataGrid>();
        break;
    case Window::Search: {
        auto &search = ui::Forms::get<KERKO1>();
        search.Text1->setText(QStringLiteral("ab"));
        // Both buttons are pressed, so the search window yields two messages when the file is
        // unusable.
        search.Command1->click();
        search.Command2->click();
        break;
    }
    case Window::WordEditor:
        ui::Forms::get<frmTERVAK>();
        break;
    case Window::LessonEditor:
        ui::Forms::get<frmMESIMET>();
        break;
    }
    return answer.texts();
}

bool namesTheFile(const QString &message)
{
    // Case is ignored, so the file name matches however the message spells it.
    return message.contains(QLatin1String(data::kDatabaseFile), Qt::CaseInsensitive);
}

} // namespace

// Lets Window be used as a QFETCH column.
Q_DECLARE_METATYPE(Window)

class TestReliabilityFaults : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase();
    void cleanup();

    void missingAtStart_data();
    void missingAtStart();
    void deletedWhileRunning();
    void notADatabase_data();
    void notADatabase();
    void lockedByAnotherProgram_data();
    void lockedByAnotherProgram();
    void diskFullDuringASave_data();
    void diskFullDuringASave();
    void killedInAStreamOfSaves();
    void settingsStoreHoldsGarbage_data();
    void settingsStoreHoldsGarbage();
};

void TestReliabilityFaults::initTestCase()
{
    QLocale::setDefault(QLocale::c());
    // Installed before any database is opened, so every connection goes through the wrapping VFS.
    fullDisk::install();
}

void TestReliabilityFaults::cleanup()
{
    // A test that stops early must not leave the disk full for the next one.
    fullDisk::g_budget = -1;
    unloadAll();
    // The main window, when a test created it, is unloaded too, so the check below sees no forms
    // at all.
    if (Module1::frmMainInstance)
        Module1::frmMainInstance->Unload();
    QVERIFY(ui::Forms::loaded().isEmpty());
}

void TestReliabilityFaults::missingAtStart_data()
{
    QTest::addColumn<Window>("window");
    QTest::newRow("grid window") << Window::Grid;
    QTest::newRow("search") << Window::Search;
    QTest::newRow("word editor") << Window::WordEditor;
    QTest::newRow("lesson editor") << Window::LessonEditor;
}

void TestReliabilityFaults::missingAtStart()
{
    QFETCH(Window, window);
    DictionaryFolder folder(kWords, kLessons);
    QVERIFY2(folder.isValid(), qPrintable(folder.error()));
    const QString kept = folder.path() + QStringLiteral("/kept.mdb");
    // Renamed rather than deleted, so the same file can be put back later.
    QVERIFY(QFile::rename(folder.databasePath(), kept));

    const QStringList messages = openAsTheUserDoes(window);
    // The search runs twice and says so each time; a window says it once.
    QCOMPARE(messages.size(), window == Window::Search ? 2 : 1);
    for (const QString &message : messages) {
        QVERIFY2(namesTheFile(message), qPrintable(message));
        // Each message must say that the file could not be found.
        QVERIFY2(message.contains(QLatin1String("find")), qPrintable(message));
    }
    // Nothing made an empty dictionary in its place.
    QVERIFY(QDir(folder.path()).entryList(QDir::Files) == QStringList{QStringLiteral("kept.mdb")});

    // The program goes on: with the file back, the same windows work.
    QVERIFY(QFile::rename(kept, folder.databasePath()));
    // Windows loaded while the file was missing are dropped, so the second attempt opens the file
    // afresh.
    unloadAll();
    QCOMPARE(openAsTheUserDoes(window), QStringList());
    if (window == Window::Search)
        QCOMPARE(ui::Forms::get<frmDataGrid>().Data1->Recordset()->RecordCount(), 1);
    // The file's contents are intact after the failed attempts.
    QCOMPARE(folder.words(), kWords);
}

void TestReliabilityFaults::deletedWhileRunning()
{
    DictionaryFolder folder(kWords, kLessons);
    QVERIFY2(folder.isValid(), qPrintable(folder.error()));
    // The windows are loaded while the file still exists, before it is removed under them.
    auto &editor = ui::Forms::get<frmTERVAK>();
    auto &lessons = ui::Forms::get<frmMESIMET>();
    auto &grid = ui::Forms::get<frmDataGrid>();
    // The bytes are kept so the file can be restored later.
    const QByteArray saved = fileBytes(folder.databasePath());
    QVERIFY(QFile::remove(folder.databasePath()));

    {
        // A save must not go to the deleted file and report success.
        MsgBoxAnswerer answer;
        paste(editor, "txtFields(0)", QStringLiteral("changed"));
        editor.cmdUpdate->click();
        QCOMPARE(answer.count(), 1);
        QVERIFY2(namesTheFile(answer.text()), qPrintable(answer.text()));
        QVERIFY2(answer.text().contains(QLatin1String("deleted")), qPrintable(answer.text()));
    }
    {
        MsgBoxAnswerer answer;
        paste(lessons, "txtFields(0)", QStringLiteral("changed"));
        lessons.cmdUpdate->click();
        QCOMPARE(answer.count(), 1);
        QVERIFY2(namesTheFile(answer.text()), qPrintable(answer.text()));
    }
    {
        MsgBoxAnswerer answer(QMessageBox::Yes);
        auto *model = grid.grdDataGrid->model();
        // Row 1 is edited through the grid's model and then committed, as leaving the row would
        // do.
        QVERIFY(model->setData(model->index(1, 0), QStringLiteral("changed")));
        grid.grdDataGrid->commitPendingRow();
        QCOMPARE(answer.count(), 2); // the question, then the failure
        QVERIFY2(namesTheFile(answer.text()), qPrintable(answer.text()));
    }
    {
        MsgBoxAnswerer answer;
        auto &search = ui::Forms::get<KERKO1>();
        search.Text1->setText(QStringLiteral("a"));
        search.Command1->click();
        QCOMPARE(answer.count(), 1);
        QVERIFY2(namesTheFile(answer.text()), qPrintable(answer.text()));
    }
    // Nothing was written in its place, and a copy put back is read again.
    QVERIFY(QDir(folder.path()).entryList(QDir::Files | QDir::Hidden).isEmpty());
    {
        QFile restore(folder.databasePath());
        QVERIFY(restore.open(QIODevice::WriteOnly));
        restore.write(saved);
    }
    MsgBoxAnswerer answer;
    // Refresh reads the restored file again; no box and the first pair on show prove it was read.
    editor.cmdRefresh->click();
    QCOMPARE(answer.count(), 0);
    QCOMPARE(child(editor, "txtFields(0)")->text(), kWords[0].english);
    QCOMPARE(integrity(folder.databasePath()), QStringLiteral("ok"));
    // None of the failed saves reached the restored copy: every pair and lesson is as it was at
    // the start.
    QCOMPARE(folder.words(), kWords);
    QCOMPARE(folder.lessons(), kLessons);
}

void TestReliabilityFaults::notADatabase_data()
{
    QTest::addColumn<QByteArray>("damage"); // what is done to the file
    QTest::addColumn<Window>("window");
    const struct
    {
        const char *name;
        const char *damage;
    } damages[] = {{"text file", "text"},
                   {"empty file", "empty"},
                   {"truncated", "truncated"},
                   {"pages overwritten", "overwritten"}};
    for (const auto &d : damages) {
        QTest::addRow("%s, grid window", d.name) << QByteArray(d.damage) << Window::Grid;
        QTest::addRow("%s, search", d.name) << QByteArray(d.damage) << Window::Search;
        QTest::addRow("%s, word editor", d.name) << QByteArray(d.damage) << Window::WordEditor;
    }
}

void TestReliabilityFaults::notADatabase()
{
    QFETCH(QByteArray, damage);
    QFETCH(Window, window);
    QList<WordPair> many;
    // 1500 long pairs make the file larger than 16 × 4096 bytes, so there is data past the first
    // two blocks of 4096 bytes to damage.
    for (int i = 0; i < 1500; ++i)
        many.append(
            {QStringLiteral("word %1 ").arg(i).repeated(3), QStringLiteral("fjale %1").arg(i)});
    DictionaryFolder folder(many, kLessons);
    QVERIFY2(folder.isValid(), qPrintable(folder.error()));
    QByteArray bytes = fileBytes(folder.databasePath());
    QVERIFY(bytes.size() > 16 * 4096);
    // Four kinds of damage: plain text, no bytes at all, only the first half, or every byte from 2
    // × 4096 onwards overwritten with one fixed value, which keeps the header.
    if (damage == "text")
        bytes = "about\trreth\nbook\tlibër\n";
    else if (damage == "empty")
        bytes.clear();
    else if (damage == "truncated")
        bytes.truncate(bytes.size() / 2);
    else
        std::fill(bytes.begin() + 2 * 4096, bytes.end(), char(0x5a));
    {
        QFile file(folder.databasePath());
        // Truncating the file means shorter contents leave nothing of the old file behind.
        QVERIFY(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
        QCOMPARE(file.write(bytes), bytes.size());
    }

    const QStringList messages = openAsTheUserDoes(window);
    QCOMPARE(messages.size(), window == Window::Search ? 2 : 1);
    for (const QString &message : messages) {
        QVERIFY2(namesTheFile(message), qPrintable(message));
        QVERIFY2(message.contains(QLatin1String("not a dictionary database")), qPrintable(message));
    }
    // The program goes on, and leaves the file exactly as it found it.
    unloadAll();
    // Equal byte for byte, so opening did not repair, rewrite or truncate the file.
    QCOMPARE(fileBytes(folder.databasePath()), bytes);
    // Still one file only, so no journal or other side file was left behind.
    QCOMPARE(QDir(folder.path()).entryList(QDir::Files | QDir::Hidden).size(), 1);
}

void TestReliabilityFaults::lockedByAnotherProgram_data()
{
    QTest::addColumn<QString>("action");
    QTest::newRow("word editor, save") << QStringLiteral("save word");
    QTest::newRow("word editor, delete") << QStringLiteral("delete word");
    QTest::newRow("lesson editor, save") << QStringLiteral("save lesson");
    QTest::newRow("grid, correction") << QStringLiteral("grid");
}

void TestReliabilityFaults::lockedByAnotherProgram()
{
    QFETCH(QString, action);
    DictionaryFolder folder(kWords, kLessons);
    QVERIFY2(folder.isValid(), qPrintable(folder.error()));

    // Each action once with the lock held (it waits, then says so and changes
    // nothing), and once more after the other program committed.
    auto act = [&]() {
        if (action == QLatin1String("save word")) {
            auto &editor = ui::Forms::get<frmTERVAK>();
            paste(editor, "txtFields(0)", QStringLiteral("changed"));
            editor.cmdUpdate->click();
        } else if (action == QLatin1String("delete word")) {
            ui::Forms::get<frmTERVAK>().cmdDelete->click();
        } else if (action == QLatin1String("save lesson")) {
            auto &editor = ui::Forms::get<frmMESIMET>();
            paste(editor, "txtFields(0)", QStringLiteral("changed"));
            editor.cmdUpdate->click();
        } else {
            auto &grid = ui::Forms::get<frmDataGrid>();
            auto *model = grid.grdDataGrid->model();
            QVERIFY(model->setData(model->index(0, 0), QStringLiteral("changed")));
            grid.grdDataGrid->commitPendingRow();
        }
    };
    QList<WordPair> words = kWords;
    QList<Lesson> lessons = kLessons;

    QProcess other;
    // Runs this same test program in its --hold-lock mode, which main dispatches before any test
    // runs.
    other.start(QCoreApplication::applicationFilePath(),
                {QStringLiteral("--hold-lock"), folder.databasePath()});
    QVERIFY(other.waitForStarted());
    QVERIFY(other.waitForReadyRead(30000));
    // The action starts only once the other process holds the lock.
    QCOMPARE(other.readLine(), QByteArray("locked\n"));
    {
        MsgBoxAnswerer answer(QMessageBox::Yes);
        act();
        const QString failure = answer.text();
        // The grid shows its question and then the failure; the editors show only the failure.
        QCOMPARE(answer.count(), action == QLatin1String("grid") ? 2 : 1);
        QVERIFY2(namesTheFile(failure), qPrintable(failure));
        QVERIFY2(failure.contains(QLatin1String("locked")), qPrintable(failure));
    }
    other.write("commit\n");
    // Closing the input after the commit line does no harm, since holdLock reads one line only.
    other.closeWriteChannel();
    QVERIFY(other.waitForFinished(30000));
    QCOMPARE(other.exitCode(), 0);
    // The other program's committed row is now part of the file.
    words.append({QStringLiteral("held"), QStringLiteral("mbajtur")});
    QCOMPARE(folder.words(), words);
    QCOMPARE(folder.lessons(), lessons);

    MsgBoxAnswerer answer(QMessageBox::Yes);
    act();
    // This time only the grid's question comes up, and the editors say nothing.
    QCOMPARE(answer.count(), action == QLatin1String("grid") ? 1 : 0);
    // The expected effect of the second, successful action on the pairs or the lessons.
    if (action == QLatin1String("delete word"))
        words.removeFirst();
    else if (action == QLatin1String("save lesson"))
        lessons[0].title = QStringLiteral("changed");
    else
        words[0].english = QStringLiteral("changed");
    QCOMPARE(folder.words(), words);
    QCOMPARE(folder.lessons(), lessons);
    QCOMPARE(integrity(folder.databasePath()), QStringLiteral("ok"));
}

void TestReliabilityFaults::diskFullDuringASave_data()
{
    QTest::addColumn<QString>("action");
    QTest::addColumn<qint64>("budget"); // bytes the disk still takes
    const QStringList actions{QStringLiteral("new word"), QStringLiteral("new lesson"),
                              QStringLiteral("grid")};
    for (const QString &action : actions) {
        // Budgets range from no room at all to room for several whole pages, so a refusal can fall
        // before, inside or after the save's writes. A large budget may let the save through, and
        // the test accepts that outcome too.
        for (qint64 budget : {0, 100, 1000, 4096, 5000, 9000, 20000, 40000})
            QTest::addRow("%s, %lld bytes left", qPrintable(action), budget) << action << budget;
    }
}

void TestReliabilityFaults::diskFullDuringASave()
{
    QFETCH(QString, action);
    QFETCH(qint64, budget);
    DictionaryFolder folder(kWords, kLessons);
    QVERIFY2(folder.isValid(), qPrintable(folder.error()));
    // A long lesson spans pages, so a write can stop half-way through it.
    const QString longText = QStringLiteral("Një mësim i gjatë. ").repeated(1200);

    QList<WordPair> words = kWords;
    QList<Lesson> lessons = kLessons;
    auto act = [&]() {
        if (action == QLatin1String("new word")) {
            auto &editor = ui::Forms::get<frmTERVAK>();
            editor.cmdAdd->click();
            paste(editor, "txtFields(0)", QStringLiteral("new"));
            editor.cmdUpdate->click();
        } else if (action == QLatin1String("new lesson")) {
            auto &editor = ui::Forms::get<frmMESIMET>();
            editor.cmdAdd->click();
            paste(editor, "txtFields(0)", QStringLiteral("Mesimi 3"));
            child<ui::MultiLineTextBox>(editor, "txtFields(1)")->setPlainText(longText);
            editor.cmdUpdate->click();
        } else {
            auto &grid = ui::Forms::get<frmDataGrid>();
            auto *model = grid.grdDataGrid->model();
            // Row 2 holds the key/çelës pair, and its Albanian side becomes çelësi.
            QVERIFY(model->setData(model->index(2, 1), QStringLiteral("çelësi")));
            grid.grdDataGrid->commitPendingRow();
        }
    };
    if (action == QLatin1String("new word"))
        words.append({QStringLiteral("new"), kWords[0].albanian}); // a copy of the pair shown
    else if (action == QLatin1String("new lesson"))
        lessons.append({QStringLiteral("Mesimi 3"), longText});
    else
        words[2].albanian = QStringLiteral("çelësi");

    // The counters are reset just before the action, so any refusal comes from this save alone.
    fullDisk::g_refused = 0;
    fullDisk::g_budget = budget;
    int messages = 0;
    QString failure;
    {
        MsgBoxAnswerer answer(QMessageBox::Yes);
        act();
        // The grid's question, answered Yes, is not counted as a message.
        messages = answer.count() - (action == QLatin1String("grid") ? 1 : 0);
        failure = answer.text();
    }
    const bool refused = fullDisk::g_refused > 0;
    // The disk is unlimited again before the checks, so the integrity read and the retry below are
    // not refused.
    fullDisk::g_budget = -1;

    QCOMPARE(integrity(folder.databasePath()), QStringLiteral("ok"));
    // A refusal must roll back the whole save, leaving the file equal to the fixture.
    if (refused) {
        // One message that says so; the save is absent as a whole.
        QCOMPARE(messages, 1);
        QVERIFY2(namesTheFile(failure), qPrintable(failure));
        QVERIFY2(failure.contains(QLatin1String("full")), qPrintable(failure));
        QCOMPARE(folder.words(), kWords);
        QCOMPARE(folder.lessons(), kLessons);
    } else {
        // The budget was never reached, so the save is there whole and no message came up.
        QCOMPARE(messages, 0);
        QCOMPARE(folder.words(), words);
        QCOMPARE(folder.lessons(), lessons);
        return;
    }

    // With room again the same save goes through.
    MsgBoxAnswerer answer(QMessageBox::Yes);
    if (action == QLatin1String("grid")) {
        act();
    } else {
        auto *editor = action == QLatin1String("new word")
                           ? static_cast<RecordEditor *>(&ui::Forms::get<frmTERVAK>())
                           : static_cast<RecordEditor *>(&ui::Forms::get<frmMESIMET>());
        editor->cmdUpdate->click();
    }
    QCOMPARE(answer.count(), action == QLatin1String("grid") ? 1 : 0);
    QCOMPARE(folder.words(), words);
    QCOMPARE(folder.lessons(), lessons);
    QCOMPARE(integrity(folder.databasePath()), QStringLiteral("ok"));
}

void TestReliabilityFaults::killedInAStreamOfSaves()
{
    DictionaryFolder folder(kWords, kLessons);
    QVERIFY2(folder.isValid(), qPrintable(folder.error()));
    // A fixed seed makes every run of the test kill the stream at the same points.
    QRandomGenerator random(20240917);
    constexpr int kRuns = 40;
    QList<WordPair> words = kWords;
    Lesson lesson = kLessons[0];
    int killedMidSave = 0;
    for (int run = 0; run < kRuns; ++run) {
        QProcess stream;
        stream.start(QCoreApplication::applicationFilePath(),
                     {QStringLiteral("--save-stream"), folder.databasePath()});
        QVERIFY(stream.waitForStarted());
        // Let it run for a varying number of saves, then kill it where it stands.
        const int wanted = 1 + int(random.bounded(12));
        int done = 0;
        QByteArray pending;
        while (done < wanted) {
            // Standard error goes into the failure text to show why the stream stopped, if it did.
            QVERIFY2(stream.waitForReadyRead(30000), stream.readAllStandardError().constData());
            pending += stream.readAllStandardOutput();
            // Each line is one save reported as done.
            done = int(pending.count('\n'));
        }
        ::kill(pid_t(stream.processId()), SIGKILL);
        // SIGKILL gives the stream no chance to finish, or tidy up after, the save it is in.
        QVERIFY(stream.waitForFinished(30000));
        // Lines written before the kill but not yet read are collected too.
        pending += stream.readAllStandardOutput();
        const QList<QByteArray> lines = pending.trimmed().split('\n');
        const int last = lines.last().toInt(); // the last save known to be done
        QVERIFY(last >= wanted);

        QCOMPARE(integrity(folder.databasePath()), QStringLiteral("ok"));
        // Every save done is there; the one in flight is there whole or not at all.
        const QList<WordPair> now = folder.words();
        QList<WordPair> expected = words;
        int firstRewrite = 0, lessonRewrite = 0;
        // Replays saves 1 to last. For last = 5 this adds w3/s3, makes the first pair u5/v5 (the
        // later of 2 and 5) and makes the lesson t5? No: the lesson becomes t4, the later of 1 and
        // 4.
        for (int i = 1; i <= last; ++i) {
            const QString n = QString::number(i);
            if (i % 3 == 0)
                expected.append({QLatin1Char('w') + n, QLatin1Char('s') + n});
            else if (i % 3 == 2)
                firstRewrite = i;
            else
                lessonRewrite = i;
        }
        if (firstRewrite)
            expected[0] = {QStringLiteral("u%1").arg(firstRewrite),
                           QStringLiteral("v%1").arg(firstRewrite)};
        Lesson expectedLesson = lesson;
        if (lessonRewrite)
            expectedLesson = {QStringLiteral("t%1").arg(lessonRewrite),
                              streamLesson(lessonRewrite)};

        // The save in flight at the kill; with last = 5 it would be 6, which adds w6/s6.
        const int next = last + 1;
        const QString n = QString::number(next);
        QList<WordPair> withNext = expected;
        Lesson nextLesson = expectedLesson;
        if (next % 3 == 0)
            withNext.append({QLatin1Char('w') + n, QLatin1Char('s') + n});
        else if (next % 3 == 2)
            withNext[0] = {QLatin1Char('u') + n, QLatin1Char('v') + n};
        else
            nextLesson = {QLatin1Char('t') + n, streamLesson(next)};

        const QList<Lesson> lessonsNow = folder.lessons();
        QCOMPARE(lessonsNow.size(), kLessons.size());
        // The stream never touches the second lesson.
        QCOMPARE(lessonsNow[1], kLessons[1]);
        const bool asDone = now == expected && lessonsNow[0] == expectedLesson;
        const bool withInFlight = now == withNext && lessonsNow[0] == nextLesson;
        QVERIFY2(
            asDone || withInFlight,
            qPrintable(
                QStringLiteral("run %1, last save %2: the file holds neither").arg(run).arg(last)));
        // Counts the runs where the kill fell after a save committed but before its number was
        // printed.
        if (withInFlight && !asDone)
            ++killedMidSave;
        // Lesson rewrites persist in the file, so the next run starts from what is there now.
        lesson = lessonsNow[0];
        // The next run starts its numbers again: clear what this one added.
        sqlite3 *db = nullptr;
        QCOMPARE(sqlite3_open(folder.databasePath().toUtf8().constData(), &db), SQLITE_OK);
        // Removes the added w-pairs, because the next run numbers from 1 again and would add w3 a
        // second time.
        QCOMPARE(sqlite3_exec(db, "DELETE FROM TERVAK WHERE FJALETNEANGLISHT GLOB 'w[0-9]*'",
                              nullptr, nullptr, nullptr),
                 SQLITE_OK);
        sqlite3_close(db);
        // The first pair keeps its rewrite and becomes the starting point for the next run's
        // expectation.
        words = folder.words();
    }
    qInfo("%d of %d runs were killed after a save was written but before it was reported",
          killedMidSave, kRuns);
    // After every run, each fixture pair except the rewritten first one is unchanged.
    QCOMPARE(words.mid(1), kWords.mid(1));
}

void TestReliabilityFaults::settingsStoreHoldsGarbage_data()
{
    QTest::addColumn<QByteArray>("content"); // of the settings file; "<folder>" makes it a folder
    QByteArray binary;
    // 4096 bytes of a fixed pattern that forms no text format.
    for (int i = 0; i < 4096; ++i)
        binary.append(char((i * 151 + 7) & 0xff));
    QTest::newRow("binary bytes") << binary;
    // An empty value, letters, a number with a unit and a variant, none of them a plain number.
    QTest::newRow("not numbers") << QByteArray(
        "[Settings]\nMainLeft=abc\nMainTop=\nMainWidth=12px\n"
        "MainHeight=@Variant(\\0\\0\\0\\x7f\\0\\0\\0\\x18)\n");
    // nan, both infinities, and 1e39, which lies beyond the range of a float.
    QTest::newRow("not finite") << QByteArray("[Settings]\nMainLeft=nan\nMainTop=inf\n"
                                              "MainWidth=-inf\nMainHeight=1e39\n");
    // Lists, array syntax and broken sections, keys and quotes.
    QTest::newRow("lists and sections") << QByteArray("[Settings]\nMainLeft=1, 2, 3\nMainTop[]=4\n"
                                                      "[[[\n=\nMainWidth=\"\nMainHeight=\\\n");
    // Made into a folder, so the settings file can be neither read nor written.
    QTest::newRow("unreadable") << QByteArray("<folder>");
}

namespace {

// Starts the program as its user does, closes the search dialog as soon as it
// is up, and returns the main window's place and size (twips); then closes.
QRectF startAndClose(int *messages)
{
    // Closes the modal search dialog the program shows at start as soon as it becomes modal.
    testsupport::WhenModal closeSearch(QStringLiteral("KERKO1"), [](QWidget *w) { w->close(); });
    MsgBoxAnswerer answer;
    Module1::Main();
    // On failure QTRY_VERIFY returns from the enclosing function, which must return void, and the
    // lambda provides one.
    [&] { QTRY_VERIFY(closeSearch.done()); }();
    frmMain *main = Module1::frmMainInstance;
    // With no main window the result is an empty rectangle, and *messages is left as it was.
    if (!main)
        return {};
    // Read before unloading, in twips.
    const QRectF placed(main->Left(), main->Top(), main->Width(), main->Height());
    // Closing writes the placement where it can and goes on where it cannot.
    main->Unload();
    *messages = answer.count();
    return placed;
}

} // namespace

void TestReliabilityFaults::settingsStoreHoldsGarbage()
{
    QFETCH(QByteArray, content);
    DictionaryFolder folder(kWords, kLessons);
    QVERIFY2(folder.isValid(), qPrintable(folder.error()));
    int messages = -1;
    QRectF defaults;
    {
        // A fresh, empty settings store gives the default placement to compare against.
        testsupport::TemporarySettings empty;
        defaults = startAndClose(&messages);
        QCOMPARE(messages, 0);
    }

    testsupport::TemporarySettings settings;
    const QString file =
        QSettings(QSettings::NativeFormat, QSettings::UserScope, QString::fromLatin1(ui::kAppTitle),
                  QString::fromLatin1(ui::kAppTitle))
            .fileName();
    // The settings file lies inside the temporary store, so the test never touches the user's real
    // settings.
    QVERIFY(file.startsWith(settings.path()));
    // The parent folder must exist before the file, or the folder that replaces it, is made.
    QVERIFY(QDir().mkpath(QFileInfo(file).path()));
    if (content == "<folder>") {
        QVERIFY(QDir().mkpath(file));
    } else {
        QFile f(file);
        QVERIFY(f.open(QIODevice::WriteOnly));
        f.write(content);
    }
    // Every value that is no usable number gives way to its default.
    QCOMPARE(startAndClose(&messages), defaults);
    // Neither reading nor writing the bad store raised a box.
    QCOMPARE(messages, 0);
    QVERIFY(ui::Forms::loaded().isEmpty());
    // The dictionary is untouched by the trouble with the settings.
    QCOMPARE(folder.words(), kWords);
}

int main(int argc, char **argv)
{
    // Helper modes are handled before any QApplication exists, so the child processes start no GUI
    // and run no tests.
    if (argc == 3 && qstrcmp(argv[1], "--save-stream") == 0)
        return saveStream(argv[2]);
    if (argc == 3 && qstrcmp(argv[1], "--hold-lock") == 0)
        return holdLock(argv[2]);
    QApplication app(argc, argv);
    TestReliabilityFaults test;
    QTEST_SET_MAIN_SOURCE_PATH
    return QTest::qExec(&test, argc, argv);
}

#include "tst_reliability_faults.moc"
