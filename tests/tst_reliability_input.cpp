// Hostile and unusual text at every place the user types: the search box, the
// boxes of both editors and the grid's cells. Nothing crashes, no text changes
// what a statement does, and what is stored reads back exactly as it was shown.
#include "app/ui/controls.h"
#include "app/ui/databar.h"
#include "app/ui/dbgrid.h"
#include "data/database.h"
#include "data/names.h"
#include "data/recordset.h"
#include "editors/frmmesimet.h"
#include "editors/frmtervak.h"
#include "lookup/frmdatagrid.h"
#include "lookup/kerko1.h"
#include "lookup/searchstatement.h"
#include "reliability.h"
#include "support/dictionaryfolder.h"
#include "support/msgboxanswerer.h"

#include <QApplication>
#include <QRadioButton>
#include <QTest>
#include <QToolButton>

using testsupport::DictionaryFolder;
using testsupport::Lesson;
using testsupport::MsgBoxAnswerer;
using testsupport::WordPair;
using namespace reliability;

namespace {

// The seeded dictionary. Its English words hold quotes, wildcard and bracket characters, digits,
// right-to-left script and an emoji, so the counts in addCases are fixed by these eight words.
const QList<WordPair> kWords{
    {QStringLiteral("about"), QStringLiteral("rreth")},
    {QStringLiteral("don't"), QStringLiteral("mos")},
    {QStringLiteral("say \"hi\""), QStringLiteral("thuaj")},
    {QStringLiteral("100%"), QStringLiteral("plot")},
    {QStringLiteral("a_b"), QStringLiteral("a b")},
    {QStringLiteral("[x]"), QStringLiteral("kllapa")},
    {QStringLiteral("مرحبا"), QStringLiteral("përshëndetje")},
    {QStringLiteral("smile 😀"), QStringLiteral("buzëqeshje")},
};
// One lesson, so a lesson added by lessonEditorBoxes is expected to come second.
const QList<Lesson> kLessons{{QStringLiteral("Mesimi 1"), QStringLiteral("The first lesson.")}};

// Rows the English contains search should find for a text: -1 when the text is
// a malformed pattern (one message says so), -2 when the count is not checked.
constexpr int kMalformed = -1;
// Both markers are negative, so the `found >= 0` check in searchBox skips the row count for either
// of them.
constexpr int kAny = -2;

// The cases every entry point gets.
void addCases()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("found");
    // Every test takes the same table. Only searchBox reads `found`; the editor and grid tests use
    // just the text.
    QTest::newRow("apostrophe") << QStringLiteral("don't") << 1;
    QTest::newRow("apostrophes only") << QStringLiteral("''''") << 0;
    QTest::newRow("double quotes") << QStringLiteral("\"hi\"") << 1;
    QTest::newRow("statement in quotes") << QStringLiteral("'; DROP TABLE TERVAK; --") << 0;
    // The star matches every word, so it expects all eight.
    QTest::newRow("star") << QStringLiteral("*") << int(kWords.size());
    QTest::newRow("question marks") << QStringLiteral("???") << kAny;
    QTest::newRow("hash") << QStringLiteral("#") << 1;
    QTest::newRow("percent") << QStringLiteral("%") << 1;
    QTest::newRow("underscore") << QStringLiteral("_") << 1;
    QTest::newRow("every wildcard") << QStringLiteral("a*b?c#d%e_f") << 0;
    QTest::newRow("bracket set") << QStringLiteral("[xyz]") << kAny;
    QTest::newRow("bracket range") << QStringLiteral("[a-c]") << kAny;
    QTest::newRow("negated set") << QStringLiteral("[!a]") << kAny;
    QTest::newRow("empty brackets") << QStringLiteral("[]") << int(kWords.size());
    // "[[]" is a set holding only "[", so this pattern reads as the literal text "[x]". That text
    // is in one word.
    QTest::newRow("bracket as text") << QStringLiteral("[[]x]") << 1;
    QTest::newRow("lone [") << QStringLiteral("[") << kMalformed;
    QTest::newRow("unclosed set") << QStringLiteral("[ab") << kMalformed;
    QTest::newRow("unclosed negation") << QStringLiteral("[!") << kMalformed;
    QTest::newRow("reversed range") << QStringLiteral("[z-a]") << kMalformed;
    QTest::newRow("lone ]") << QStringLiteral("]") << 1;
    // Ten letters repeated 1000 times makes 10000 characters, far over every box limit except the
    // search box and the lesson body.
    QTest::newRow("10000 characters") << QStringLiteral("abcdefghij").repeated(1000) << 0;
    QTest::newRow("NUL") << QStringLiteral("a") + QChar(0) + QStringLiteral("b") << 0;
    QTest::newRow("control characters")
        << QStringLiteral("a\tb") + QChar(1) + QChar(0x1b) + QChar(0x7f) << 0;
    QTest::newRow("right to left") << QStringLiteral("مرحبا") << 1;
    QTest::newRow("direction overrides")
        << QString(QChar(0x202e)) + QStringLiteral("abc") + QChar(0x202c) << 0;
    QTest::newRow("emoji") << QStringLiteral("😀") << 1;
    QTest::newRow("emoji sequences") << QStringLiteral("👍🏽👨‍👩‍👧") << 0;
    QTest::newRow("combining marks") << QStringLiteral("e\u0308 n\u0303 a\u030a") << 0;
    QTest::newRow("no-break space") << QStringLiteral("a\u00a0b") << 0;
    // One unit over the 50 the single-line boxes keep. Editors cut it to 50; the grid refuses it.
    QTest::newRow("51 characters") << QStringLiteral("x").repeated(51) << 0;
    // One letter plus 25 two-unit emoji makes 51 UTF-16 units. The 50-unit limit falls inside the
    // last emoji.
    QTest::newRow("emoji across the 50th place")
        << QStringLiteral("a") + QStringLiteral("😀").repeated(25) << 0;
}

// What a box limited to `limit` UTF-16 units keeps of a paste: the text cut at
// the limit, never inside a character made of two units.
QString cut(const QString &text, int limit)
{
    if (text.size() <= limit)
        return text;
    int n = limit;
    // Cuts at the limit but steps back one unit when the last kept unit opens a surrogate pair.
    // For example, "a" followed by 25 emoji is 51 units; unit 50 is the first half of the 25th
    // emoji, so 49 units are kept.
    if (text.at(n - 1).isHighSurrogate())
        --n;
    return text.left(n);
}

} // namespace

// Each data row of each test runs against a fresh dictionary folder made by init. cleanup checks
// the file after the row.
class TestReliabilityInput : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    // Builds the folder from the seeded words and lesson, then snapshots the database bytes.
    void init();
    void cleanup();

    void searchBox_data() { addCases(); }
    void searchBox();
    void wordEditorBoxes_data() { addCases(); }
    void wordEditorBoxes();
    void lessonEditorBoxes_data() { addCases(); }
    void lessonEditorBoxes();
    void gridCells_data() { addCases(); }
    void gridCells();
    void the51stCharacterIsRefused();

private:
    // Owns the temporary folder for one row; cleanup resets it.
    std::unique_ptr<DictionaryFolder> m_folder;
    // Byte snapshot of the database file. searchBox compares against it to prove searching wrote
    // nothing.
    QByteArray m_bytes;
};

void TestReliabilityInput::init()
{
    m_folder = std::make_unique<DictionaryFolder>(kWords, kLessons);
    QVERIFY2(m_folder->isValid(), qPrintable(m_folder->error()));
    m_bytes = fileBytes(m_folder->databasePath());
}

void TestReliabilityInput::cleanup()
{
    // Every form is unloaded first. The integrity check then runs with no form left, and the
    // folder is deleted last.
    unloadAll();
    QVERIFY(ui::Forms::loaded().isEmpty());
    QCOMPARE(integrity(m_folder->databasePath()), QStringLiteral("ok"));
    m_folder.reset();
}

void TestReliabilityInput::searchBox()
{
    QFETCH(QString, text);
    QFETCH(int, found);
    // The first search of a file makes its search keys; from then on searching
    // only reads.
    {
        data::DataError error;
        auto db = data::Database::OpenDatabase(QString::fromLatin1(data::kDatabaseFile), &error);
        QVERIFY2(db, qPrintable(error.text));
        // A prefix search for "*" runs once in each direction before the snapshot.
        for (auto direction : {search::Direction::EnglishToAlbanian,
                               search::Direction::AlbanianToEnglish})
            QVERIFY(db->OpenRecordset(search::statement(direction, search::Kind::Prefix,
                                                        QStringLiteral("*")),
                                      &error));
    }
    // The snapshot is retaken after the search keys exist. The final comparison then sees only
    // writes made by the searches below.
    m_bytes = fileBytes(m_folder->databasePath());
    auto &search = ui::Forms::get<KERKO1>();
    // Selecting all before inserting replaces any earlier text, as a paste over the box would.
    search.Text1->selectAll();
    search.Text1->insert(text);
    QCOMPARE(search.Text1->text(), text); // the search box has no limit

    // Both directions times both buttons make four searches. Each must raise exactly one "Invalid
    // pattern" message for a malformed text, and none otherwise.
    for (QRadioButton *direction : {search.Option1, search.Option2}) {
        direction->setChecked(true);
        for (ui::CommandButton *button : {search.Command1, search.Command2}) {
            // A new answerer per click, so its count covers only this search.
            MsgBoxAnswerer answer;
            button->click();
            if (found == kMalformed) {
                QCOMPARE(answer.count(), 1);
                QVERIFY2(answer.text().contains(QLatin1String("Invalid pattern")),
                         qPrintable(answer.text()));
            } else {
                QCOMPARE(answer.count(), 0);
            }
            // The text stays as typed, whole, for the next search.
            QCOMPARE(search.Text1->text(), text);
        }
    }
    // The expected count belongs to the first direction with the first button. Its result is read
    // from the record count of the data grid form.
    if (found >= 0) {
        search.Option1->setChecked(true);
        search.Command1->click();
        QCOMPARE(ui::Forms::get<frmDataGrid>().Data1->Recordset()->RecordCount(), found);
    }
    // Searching reads only.
    unloadAll();
    QCOMPARE(fileBytes(m_folder->databasePath()), m_bytes);
}

void TestReliabilityInput::wordEditorBoxes()
{
    QFETCH(QString, text);
    auto &editor = ui::Forms::get<frmTERVAK>();
    MsgBoxAnswerer answer;
    editor.cmdAdd->click();
    // The Albanian box gets a "1 " prefix. This makes it differ from the English and run two units
    // longer, so it may be cut sooner.
    paste(editor, "txtFields(0)", text);
    paste(editor, "txtFields(1)", QStringLiteral("1 ") + text);
    // The expected values apply the same cut as the box. For the emoji row, both the English and
    // the "1 " Albanian keep 49 units.
    const QString english = cut(text, data::kWordMaxLength);
    const QString albanian = cut(QStringLiteral("1 ") + text, data::kWordMaxLength);
    QCOMPARE(child(editor, "txtFields(0)")->text(), english);
    QCOMPARE(child(editor, "txtFields(1)")->text(), albanian);
    editor.cmdUpdate->click();
    QCOMPARE(answer.count(), 0);

    // The new pair is expected after the eight seeded ones.
    QList<WordPair> expected = kWords;
    expected.append({english, albanian});
    QCOMPARE(m_folder->words(), expected);
    // Shown again from the file exactly as stored.
    editor.cmdRefresh->click();
    editor.Data1->findChild<QToolButton *>(QStringLiteral("moveLast"))->click();
    QCOMPARE(child(editor, "txtFields(0)")->text(), english);
    QCOMPARE(child(editor, "txtFields(1)")->text(), albanian);
}

void TestReliabilityInput::lessonEditorBoxes()
{
    QFETCH(QString, text);
    auto &editor = ui::Forms::get<frmMESIMET>();
    MsgBoxAnswerer answer;
    editor.cmdAdd->click();
    paste(editor, "txtFields(0)", text);
    auto *lesson = child<ui::MultiLineTextBox>(editor, "txtFields(1)");
    // The body holds the text twice around a newline, and must come back whole.
    const QString body = text + QStringLiteral("\n") + text; // the lesson box has no limit
    lesson->setPlainText(body);
    const QString title = cut(text, data::kTitleMaxLength);
    QCOMPARE(child(editor, "txtFields(0)")->text(), title);
    editor.cmdUpdate->click();
    QCOMPARE(answer.count(), 0);

    QList<Lesson> expected = kLessons;
    expected.append({title, body});
    QCOMPARE(m_folder->lessons(), expected);
    editor.cmdRefresh->click();
    editor.Data1->findChild<QToolButton *>(QStringLiteral("moveLast"))->click();
    QCOMPARE(child(editor, "txtFields(0)")->text(), title);
    QCOMPARE(lesson->Text(), body);
}

void TestReliabilityInput::gridCells()
{
    QFETCH(QString, text);
    auto &grid = ui::Forms::get<frmDataGrid>();
    auto *model = grid.grdDataGrid->model();
    // Answers the grid's question with Yes. Any later message counts too.
    MsgBoxAnswerer answer(QMessageBox::Yes);
    // Edits the first word's English and Albanian cells; commitPendingRow then writes the row.
    QVERIFY(model->setData(model->index(0, 0), text));
    QVERIFY(model->setData(model->index(0, 1), text + QStringLiteral("!")));
    grid.grdDataGrid->commitPendingRow();

    QList<WordPair> expected = kWords;
    if (text.size() + 1 > data::kWordMaxLength) {
        // The question, then one message that the text is too long; nothing written.
        QCOMPARE(answer.count(), 2);
        QVERIFY2(answer.text().contains(QLatin1String("at most 50")), qPrintable(answer.text()));
    } else {
        QCOMPARE(answer.count(), 1);
        expected[0] = {text, text + QStringLiteral("!")};
    }
    QCOMPARE(m_folder->words(), expected);
    // The grid must show what the file holds. A refused edit leaves "about" and "rreth" in place.
    QCOMPARE(model->index(0, 0).data().toString(), expected[0].english);
    QCOMPARE(model->index(0, 1).data().toString(), expected[0].albanian);
}

// Typing differs from pasting. Keys past the 50th are dropped by single-line boxes, while the
// lesson body keeps all 51.
void TestReliabilityInput::the51stCharacterIsRefused()
{
    auto &words = ui::Forms::get<frmTERVAK>();
    auto &lessons = ui::Forms::get<frmMESIMET>();
    for (ui::TextBox *box : {child(words, "txtFields(0)"), child(words, "txtFields(1)"),
                             child(lessons, "txtFields(0)")}) {
        box->clear();
        QTest::keyClicks(box, QStringLiteral("y").repeated(51));
        QCOMPARE(box->text(), QStringLiteral("y").repeated(50));
    }
    auto *lesson = child<ui::MultiLineTextBox>(lessons, "txtFields(1)");
    lesson->clear();
    QTest::keyClicks(lesson, QStringLiteral("y").repeated(51));
    QCOMPARE(lesson->Text(), QStringLiteral("y").repeated(51));
}

QTEST_MAIN(TestReliabilityInput)
#include "tst_reliability_input.moc"
