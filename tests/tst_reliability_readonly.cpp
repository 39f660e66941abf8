// A dictionary the user may read but not write (the file or its folder is
// read-only): lookups work, and every save, delete and grid correction says it
// could not write, names the file and changes nothing.
//
// Root writes through any permission, so run as root this program gives up
// root for the unprivileged user "nobody" before it starts.
#include "app/ui/controls.h"
#include "app/ui/databar.h"
#include "app/ui/dbgrid.h"
#include "data/names.h"
#include "data/recordset.h"
#include "editors/frmmesimet.h"
#include "editors/frmtervak.h"
#include "lookup/frmdatagrid.h"
#include "lookup/kerko1.h"
#include "reliability.h"
#include "support/dictionaryfolder.h"
#include "support/msgboxanswerer.h"

#include <QApplication>
#include <QTest>
#include <QToolButton>

#include <cstdio>
#include <cstdlib>
#include <grp.h>
#include <sys/prctl.h>
#include <unistd.h>

using testsupport::DictionaryFolder;
using testsupport::Lesson;
using testsupport::MsgBoxAnswerer;
using testsupport::WordPair;
using namespace reliability;

namespace {

const QList<WordPair> kWords{
    {QStringLiteral("about"), QStringLiteral("rreth")},
    {QStringLiteral("abandon"), QStringLiteral("braktis")},
    {QStringLiteral("key"), QStringLiteral("çelës")},
};
const QList<Lesson> kLessons{
    {QStringLiteral("Mesimi 1"), QStringLiteral("The first lesson.")},
    {QStringLiteral("Mesimi 2"), QStringLiteral("The second lesson.")},
};

constexpr QFile::Permissions kReadOnlyFile = QFile::ReadOwner | QFile::ReadGroup | QFile::ReadOther;
constexpr QFile::Permissions kReadOnlyFolder =
    kReadOnlyFile | QFile::ExeOwner | QFile::ExeGroup | QFile::ExeOther;
constexpr QFile::Permissions kWritableFile = kReadOnlyFile | QFile::WriteOwner;
constexpr QFile::Permissions kWritableFolder = kReadOnlyFolder | QFile::WriteOwner;

} // namespace

class TestReliabilityReadOnly : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase();
    void init();
    void cleanup();

    void lookupsWork_data();
    void lookupsWork();
    void writesAreRefused_data();
    void writesAreRefused();

private:
    std::unique_ptr<DictionaryFolder> m_folder;
};

void TestReliabilityReadOnly::initTestCase()
{
    QVERIFY2(geteuid() != 0, "still root: permissions would not hold");
}

void TestReliabilityReadOnly::init()
{
    m_folder = std::make_unique<DictionaryFolder>(kWords, kLessons);
    QVERIFY2(m_folder->isValid(), qPrintable(m_folder->error()));
    const QByteArray what = QTest::currentDataTag();
    const bool folder = what.startsWith("folder");
    QVERIFY(
        QFile::setPermissions(m_folder->databasePath(), folder ? kWritableFile : kReadOnlyFile));
    QVERIFY(QFile::setPermissions(m_folder->path(), folder ? kReadOnlyFolder : kWritableFolder));
}

void TestReliabilityReadOnly::cleanup()
{
    unloadAll();
    QVERIFY(ui::Forms::loaded().isEmpty());
    QFile::setPermissions(m_folder->path(), kWritableFolder);
    QFile::setPermissions(m_folder->databasePath(), kWritableFile);
    // Nothing changed, and nothing was left beside the file.
    QCOMPARE(integrity(m_folder->databasePath()), QStringLiteral("ok"));
    QCOMPARE(m_folder->words(), kWords);
    QCOMPARE(m_folder->lessons(), kLessons);
    QCOMPARE(QDir(m_folder->path()).entryList(QDir::Files | QDir::Hidden).size(), 1);
    m_folder.reset();
}

void TestReliabilityReadOnly::lookupsWork_data()
{
    QTest::addColumn<int>("unused");
    QTest::newRow("file read-only") << 0;
    QTest::newRow("folder read-only") << 0;
}

void TestReliabilityReadOnly::lookupsWork()
{
    MsgBoxAnswerer answer;
    auto &search = ui::Forms::get<KERKO1>();
    search.Text1->setText(QStringLiteral("ab"));
    search.Command2->click();
    auto &grid = ui::Forms::get<frmDataGrid>();
    QCOMPARE(grid.Data1->Recordset()->RecordCount(), 2);
    QCOMPARE(grid.grdDataGrid->model()->index(0, 0).data().toString(), QStringLiteral("abandon"));
    auto &editor = ui::Forms::get<frmTERVAK>();
    editor.Data1->findChild<QToolButton *>(QStringLiteral("moveLast"))->click();
    QCOMPARE(child(editor, "txtFields(1)")->text(), QStringLiteral("çelës"));
    auto &lessons = ui::Forms::get<frmMESIMET>();
    QCOMPARE(child(lessons, "txtFields(0)")->text(), QStringLiteral("Mesimi 1"));
    QCOMPARE(answer.count(), 0);
}

void TestReliabilityReadOnly::writesAreRefused_data()
{
    QTest::addColumn<QString>("action");
    QTest::addColumn<int>("messages"); // a question first, for the grid
    for (const char *where : {"file", "folder"}) {
        const struct
        {
            const char *name;
            int messages;
        } actions[] = {{"save word", 1},          {"new word", 1},       {"delete word", 1},
                       {"arrow after typing", 1}, {"save lesson", 1},    {"new lesson", 1},
                       {"delete lesson", 1},      {"grid correction", 2}};
        for (const auto &a : actions)
            QTest::addRow("%s read-only, %s", where, a.name)
                << QString::fromLatin1(a.name) << a.messages;
    }
}

void TestReliabilityReadOnly::writesAreRefused()
{
    QFETCH(QString, action);
    QFETCH(int, messages);
    MsgBoxAnswerer answer(QMessageBox::Yes);
    if (action.endsWith(QLatin1String("word")) || action.startsWith(QLatin1String("arrow"))) {
        auto &editor = ui::Forms::get<frmTERVAK>();
        if (action == QLatin1String("new word"))
            editor.cmdAdd->click();
        if (action != QLatin1String("delete word"))
            paste(editor, "txtFields(0)", QStringLiteral("changed"));
        if (action == QLatin1String("delete word"))
            editor.cmdDelete->click();
        else if (action.startsWith(QLatin1String("arrow")))
            editor.Data1->findChild<QToolButton *>(QStringLiteral("moveNext"))->click();
        else
            editor.cmdUpdate->click();
    } else if (action.endsWith(QLatin1String("lesson"))) {
        auto &editor = ui::Forms::get<frmMESIMET>();
        if (action == QLatin1String("new lesson"))
            editor.cmdAdd->click();
        if (action == QLatin1String("delete lesson")) {
            editor.cmdDelete->click();
        } else {
            paste(editor, "txtFields(0)", QStringLiteral("changed"));
            editor.cmdUpdate->click();
        }
    } else {
        auto &grid = ui::Forms::get<frmDataGrid>();
        auto *model = grid.grdDataGrid->model();
        QVERIFY(model->setData(model->index(1, 1), QStringLiteral("changed")));
        grid.grdDataGrid->commitPendingRow();
        QCOMPARE(model->index(1, 1).data().toString(), kWords[1].albanian);
    }
    QCOMPARE(answer.count(), messages);
    QVERIFY2(answer.text().contains(QLatin1String(data::kDatabaseFile), Qt::CaseInsensitive),
             qPrintable(answer.text()));
    QVERIFY2(answer.text().contains(QLatin1String("read-only")), qPrintable(answer.text()));
}

int main(int argc, char **argv)
{
    char home[] = "/tmp/tervak-nobody-XXXXXX";
    bool ownHome = false;
    if (geteuid() == 0) {
        constexpr uid_t kNobody = 65534;
        if (setgroups(0, nullptr) != 0 || setgid(kNobody) != 0 || setuid(kNobody) != 0) {
            std::perror("giving up root");
            return 1;
        }
        // Keeps the process open to the leak checker, which reads it as a tracer.
        prctl(PR_SET_DUMPABLE, 1);
        if (!mkdtemp(home))
            return 1;
        ownHome = true;
        setenv("HOME", home, 1);
        setenv("XDG_RUNTIME_DIR", home, 1);
    }
    QApplication app(argc, argv);
    TestReliabilityReadOnly test;
    QTEST_SET_MAIN_SOURCE_PATH
    const int failed = QTest::qExec(&test, argc, argv);
    if (ownHome)
        QDir(QString::fromLocal8Bit(home)).removeRecursively();
    return failed;
}

#include "tst_reliability_readonly.moc"
