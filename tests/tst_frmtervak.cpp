/*
 * Tests the frmTERVAK word editor: its layout, focus and selection behaviour, the 50-character
 * limit, adding and saving with a duplicate check, deleting, the record-number caption, rereading,
 * the grid button, the mouse pointer around data events, failing data actions and where the window
 * is placed. Before each test, init opens an 800 x 600 pixel frame, and cleanup closes everything
 * afterwards. Each test builds a dictionary folder with makeFolder, opens the editor with
 * showEditor and drives it through step. It then compares the stored pairs (folder.words()), the
 * box texts, the data bar caption and any messages caught by MsgBoxAnswerer.
 */
#include "editors/frmtervak.h"

#include "app/ui/controls.h"
#include "data/names.h"
#include "editorharness.h"

#include <QFile>
#include <QLineEdit>
#include <QMdiSubWindow>
#include <QScrollBar>
#include <QSignalSpy>

using namespace editortest;
using testsupport::DictionaryFolder;
using testsupport::kThreeWords;
using testsupport::MsgBoxAnswerer;
using testsupport::WordPair;

namespace {

// Every data error message starts with this prefix. The tests check it with startsWith, followed
// by the part of the text that names the failure.
const QString kDataError = QStringLiteral("Data error event hit err:");
// A refused save must show this as its only message, together with one beep.
const QString kDuplicate = QStringLiteral("Gjendet nje kompje !!!");

// The data bar caption expected at the given 1-based record number. For example, caption(2) is
// what the bar shows after one "next" from the first pair. A pending new pair and an empty table
// both show caption(0).
QString caption(int number)
{
    // QString::number adds no group separators, so 12346 is written as plain digits, which
    // positionCaption checks.
    return QStringLiteral("Numri i fjales : ") + QString::number(number);
}

ui::TextBox *box(QWidget *w, int i)
{
    // Index 0 is the upper (English) box. Any other index maps to the lower (Albanian) box.
    return child<ui::TextBox>(w, i == 0 ? "txtFields(0)" : "txtFields(1)");
}

ui::CommandButton *button(QWidget *w, const char *name)
{
    return child<ui::CommandButton>(w, name);
}

// Runs one step of a sequence: "add", "save", "delete", "reread", an arrow
// ("first", "previous", "next", "last") or "0=text" / "1=text" typed into a box.
void step(QWidget *w, const QString &s)
{
    // Button and arrow names are tried first. Only when clickNamed reports nothing clicked is the
    // step read as typed text.
    if (clickNamed(w, s))
        return;
    // The character before '=' picks the box, with '0' meaning the upper one. The text after it
    // may be empty, so "0=" empties a box. An unknown step records a failure through QFAIL, which
    // returns only from this helper, not from the calling test.
    if (s.size() >= 2 && s.at(1) == QLatin1Char('='))
        typeInto(box(w, s.at(0) == QLatin1Char('0') ? 0 : 1), s.mid(2));
    else
        QFAIL(qPrintable(QStringLiteral("unknown step ") + s));
}

} // namespace

// QtTest runs the private slots as test functions in their declared order, with init before and
// cleanup after each one. The EditorFixture base supplies the frame, the folder and the helpers
// used below.
class TestWordEditor : public QObject, public EditorFixture<frmTERVAK>
{
    Q_OBJECT

public:
    // Called by QTEST_MAIN before the application object exists. An 800 x 600 pixel screen is
    // 12000 x 9000 twips (15 twips per pixel), the size placedOnTheScreen expects.
    static void initMain() { useHeadlessScreen(800, 600); }

private Q_SLOTS:
    void init();
    void cleanup();

    void design();
    void opensOnTheFirstPairWithTheFocusInTheUpperBox();
    void tabOrderBoldCueAndSelection();
    void focusByCodeSelectsTheLowerBox();
    void fiftyFirstCharacterRefused_data();
    void fiftyFirstCharacterRefused();
    void addSaveDuplicate_data();
    void addSaveDuplicate();
    void addInAnEmptyTable();
    void deleteMovesOn_data();
    void deleteMovesOn();
    void deleteOfTheOnlyPairIsRefused();
    void deleteDropsAPendingNewPair();
    void positionCaption_data();
    void positionCaption();
    void rereadShowsTheFileAnew();
    void gridButtonShowsTheGridAndKeepsTheEditor();
    void pointerAroundValidateRepositionAndUnload();
    void failedActionsLeaveEverythingAsItWas_data();
    void failedActionsLeaveEverythingAsItWas();
    void failedArrowSaveShowsOneMessage();
    void buttonsAfterAFailedOpen_data();
    void buttonsAfterAFailedOpen();
    void placementRule_data();
    void placementRule();
    void placedOnTheScreen();
    void partlyOutsideTheClientAreaIsReachable();
};

void TestWordEditor::init()
{
    // Each test starts in a fresh 800 x 600 pixel frame. partlyOutsideTheClientAreaIsReachable
    // shrinks it afterwards.
    openFrame(800, 600);
}

void TestWordEditor::cleanup()
{
    // Unloads everything, so the next test starts with no editor loaded.
    closeAll();
}

void TestWordEditor::design()
{
    DictionaryFolder &folder = makeFolder(kThreeWords);
    QVERIFY2(folder.isValid(), qPrintable(folder.error()));
    frmTERVAK &w = showEditor();

    QCOMPARE(w.windowTitle(), QStringLiteral("TERVAK - Pasurimi"));
    // The inner size 6930 x 3480 twips is the same one placementRule feeds to the placement check.
    QCOMPARE(w.ScaleWidth(), 6930.0);
    QCOMPARE(w.ScaleHeight(), 3480.0);
    auto *frame = qobject_cast<QMdiSubWindow *>(w.parentWidget());
    QVERIFY(frame);
    // The MDI frame offers only a close button, not minimize or maximize.
    QVERIFY(!(frame->windowFlags() & Qt::WindowMinimizeButtonHint));
    QVERIFY(!(frame->windowFlags() & Qt::WindowMaximizeButtonHint));
    QVERIFY(frame->windowFlags() & Qt::WindowCloseButtonHint);
    QVERIFY(!w.windowIcon().isNull());

    const struct
    {
        int index;
        QRect place;
        QString toolTip;
    } boxes[] = {
        {0, twips(2340, 755, 3390, 360), QStringLiteral(" Vendi ku shkruhen fjalet ne Anglisht")},
        {1, twips(2340, 1110, 3390, 360), QStringLiteral(" Vendi ku shkruhen fjalet ne shqip")},
    };
    for (const auto &b : boxes) {
        ui::TextBox *t = box(&w, b.index);
        QVERIFY(t);
        QCOMPARE(t->geometry(), b.place);
        QCOMPARE(t->toolTip(), b.toolTip);
        QVERIFY(!t->accessibleName().isEmpty());
        // The 50-character limit is exercised by fiftyFirstCharacterRefused.
        QCOMPARE(t->maxLength(), 50);
        QVERIFY(t->font().bold());
        QCOMPARE(t->font().pointSizeF(), 9.75);
        QCOMPARE(t->palette().color(QPalette::Base), QColor(0xFF, 0xFF, 0xC0));
    }
    // Each box is bound to one column of the TERVAK table: the upper one to the English word, the
    // lower one to the Albanian word.
    QCOMPARE(box(&w, 0)->dataField(), QStringLiteral("FJALETNEANGLISHT"));
    QCOMPARE(box(&w, 1)->dataField(), QStringLiteral("FJALETNESHQIP"));

    const struct
    {
        const char *name;
        QString caption;
        QString toolTip;
        double left;
    } buttons[] = {
        {"cmdUpdate", QStringLiteral("&Ruaj"), QStringLiteral(" Regjistrimi i informacioneve"),
         4080},
        {"cmdAdd", QStringLiteral("&I ri"), QStringLiteral(" Krijimi i nje shkrimi te ri"), 840},
        {"cmdDelete", QStringLiteral("&Anulone"), QStringLiteral(" Anulimi i nje fjale"), 1920},
        {"cmdRefresh", QStringLiteral("&Lexone"), QStringLiteral(" Rileximi i nje fjale"), 3000},
        {"cmdGrid", QStringLiteral("&Tabela"), QStringLiteral(" Pamja e tabeles se fjaleve"), 5160},
    };
    for (const auto &b : buttons) {
        ui::CommandButton *c = button(&w, b.name);
        QVERIFY2(c, b.name);
        QCOMPARE(c->text(), b.caption);
        QCOMPARE(c->toolTip(), b.toolTip);
        QCOMPARE(c->geometry(), twips(b.left, 2160, 975, 360));
        // No button starts bold. Boldness is a focus cue that tabOrderBoldCueAndSelection follows.
        QVERIFY(!c->FontBold());
        QCOMPARE(c->font().pointSizeF(), 8.25);
        QVERIFY(!c->isDefault());
        QVERIFY(!c->autoDefault());
    }

    auto *label1 = child<QLabel>(&w, "Label1");
    auto *label2 = child<QLabel>(&w, "Label2");
    QVERIFY(label1 && label2);
    // The labels stay hidden, but their texts change. Label1 later holds the English word of the
    // pair copied by "add", as gridButtonShowsTheGridAndKeepsTheEditor shows.
    QVERIFY(label1->isHidden() && label2->isHidden());
    QCOMPARE(label1->text(), QStringLiteral("Label1"));
    QCOMPARE(label2->text(), QStringLiteral("Label2"));
    QCOMPARE(label1->geometry(), twips(480, 3000, 2595, 255));
    QCOMPARE(label2->geometry(), twips(2220, 3240, 2235, 255));

    QVERIFY(dataBar(&w)->isVisible());
    QCOMPARE(dataBar(&w)->geometry(), twips(840, 2580, 5325, 405));
    // The data control on the bar reads the TERVAK table of Tervak.mdb.
    QCOMPARE(dataBar(&w)->control()->RecordSource(), QStringLiteral("TERVAK"));
    QCOMPARE(dataBar(&w)->control()->DatabaseName(), QStringLiteral("Tervak.mdb"));
    QCOMPARE(child<QLabel>(&w, "Image1")->geometry(), twips(120, 300, 480, 480));
}

void TestWordEditor::opensOnTheFirstPairWithTheFocusInTheUpperBox()
{
    DictionaryFolder &folder = makeFolder(kThreeWords);
    QVERIFY2(folder.isValid(), qPrintable(folder.error()));
    // The answerer is created before the editor opens, so any message raised while loading would
    // be counted.
    MsgBoxAnswerer noMessage;
    frmTERVAK &w = showEditor();
    QCOMPARE(box(&w, 0)->text(), QStringLiteral("apple"));
    QCOMPARE(box(&w, 1)->text(), QStringLiteral("mollë"));
    QCOMPARE(dataBar(&w)->Caption(), caption(1));
    QCOMPARE(focusName(), QStringLiteral("txtFields(0)"));
    // The upper box got the focus: the lower box's text is selected behind it.
    QCOMPARE(box(&w, 1)->selectedText(), QStringLiteral("mollë"));
    QCOMPARE(child<QLabel>(&w, "Label1")->text(), QStringLiteral("Label1"));
    QCOMPARE(child<QLabel>(&w, "Label2")->text(), QStringLiteral("Label2"));
    // The pointer is back to the default once loading has finished.
    QCOMPARE(ui::Screen.MousePointer(), int(ui::vbDefault));
    QCOMPARE(noMessage.count(), 0);
}

// The Tab chain runs from the upper box through the lower box, cmdUpdate, cmdAdd, cmdDelete,
// cmdRefresh and cmdGrid, then back to the upper box. cmdUpdate is bold only while it holds the
// focus. cmdAdd turns bold when the focus reaches it and stays bold for the rest of the round,
// even back in the boxes.
void TestWordEditor::tabOrderBoldCueAndSelection()
{
    DictionaryFolder &folder = makeFolder(kThreeWords);
    QVERIFY2(folder.isValid(), qPrintable(folder.error()));
    frmTERVAK &w = showEditor();
    QCOMPARE(focusName(), QStringLiteral("txtFields(0)"));

    const struct
    {
        const char *focus;
        bool updateBold;
        bool addBold;
    } expected[] = {
        {"txtFields(1)", false, false}, {"cmdUpdate", true, false},    {"cmdAdd", false, true},
        {"cmdDelete", false, true},     {"cmdRefresh", false, true},   {"cmdGrid", false, true},
        {"txtFields(0)", false, true},  {"txtFields(1)", false, true},
    };
    for (const auto &e : expected) {
        // Clearing the selection before every Tab proves that entering a box selects again, rather
        // than leaving an old selection in place.
        box(&w, 1)->deselect();
        // The key goes to whichever widget has the focus, so the real tab chain is followed.
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        QCOMPARE(focusName(), QString::fromLatin1(e.focus));
        QCOMPARE(button(&w, "cmdUpdate")->FontBold(), e.updateBold);
        QCOMPARE(button(&w, "cmdAdd")->FontBold(), e.addBold);
        // Entering either box selects the lower box's whole text.
        if (focusName().startsWith(QLatin1String("txtFields")))
            QCOMPARE(box(&w, 1)->selectedText(), QStringLiteral("mollë"));
    }
}

// Setting the focus from code must trigger the same selection of the lower box as tabbing into it.
void TestWordEditor::focusByCodeSelectsTheLowerBox()
{
    DictionaryFolder &folder = makeFolder(kThreeWords);
    QVERIFY2(folder.isValid(), qPrintable(folder.error()));
    frmTERVAK &w = showEditor();
    button(&w, "cmdRefresh")->setFocus();
    box(&w, 1)->deselect();
    // Selects characters 1 and 2 of "apple", that is "pp", which must survive the focus change.
    box(&w, 0)->setSelection(1, 2);
    box(&w, 0)->setFocus();
    QCOMPARE(box(&w, 1)->selectedText(), QStringLiteral("mollë"));
    // The upper box keeps its own selection.
    QCOMPARE(box(&w, 0)->selectedText(), QStringLiteral("pp"));
}

void TestWordEditor::fiftyFirstCharacterRefused_data()
{
    QTest::addColumn<int>("index");
    QTest::newRow("upper box") << 0;
    QTest::newRow("lower box") << 1;
}

// With 49 'a' already typed, "ë" is the 50th character and is kept, while "ç" would be the 51st
// and is refused. Each non-ASCII letter counts as one character.
void TestWordEditor::fiftyFirstCharacterRefused()
{
    QFETCH(int, index);
    DictionaryFolder &folder = makeFolder(kThreeWords);
    QVERIFY2(folder.isValid(), qPrintable(folder.error()));
    frmTERVAK &w = showEditor();
    typeInto(box(&w, index), QString(49, QLatin1Char('a')) + QStringLiteral("ëç"));
    QCOMPARE(box(&w, index)->text(), QString(49, QLatin1Char('a')) + QStringLiteral("ë"));
}

void TestWordEditor::addSaveDuplicate_data()
{
    // "refused" means one duplicate message, one beep and the pending state kept. "file" is the
    // stored table afterwards. "position" is the caption number, with 0 for a pending new pair.
    QTest::addColumn<QStringList>("steps");
    QTest::addColumn<bool>("refused");
    QTest::addColumn<QList<WordPair>>("file");
    QTest::addColumn<QString>("english");
    QTest::addColumn<QString>("albanian");
    QTest::addColumn<int>("position");
    QTest::addColumn<QString>("focus");
    QTest::addColumn<bool>("addBold");
    QTest::addColumn<bool>("updateBold");

    const QString upper = QStringLiteral("txtFields(0)");
    const QString add = QStringLiteral("cmdAdd");
    // A pair saved from "add" is appended after the three stored ones, so it shows as position 4.
    auto plus = [](const WordPair &pair) { return kThreeWords + QList<WordPair>{pair}; };

    // "add" copies the current pair into a pending new record. Saving that copy unchanged matches
    // the remembered pair, so nothing is written, the caption stays at 0 and the focus returns to
    // the upper box.
    QTest::newRow("copy saved unchanged: refused, still pending")
        << QStringList{"add", "save"} << true << kThreeWords << "apple"
        << "mollë" << 0 << upper << false << true;
    // The comparison is case-sensitive: "Apple" differs from "apple", so the save goes through and
    // focus lands on cmdAdd.
    QTest::newRow("case of the English word changed: saved, current")
        << QStringList{"add", "0=Apple", "save"} << false << plus({"Apple", "mollë"}) << "Apple"
        << "mollë" << 4 << add << true << false;
    // A trailing blank is kept as typed and makes the pair differ.
    QTest::newRow("one trailing blank in the Albanian word: saved")
        << QStringList{"add", "1=mollë ", "save"} << false << plus({"apple", "mollë "}) << "apple"
        << "mollë " << 4 << add << true << false;
    // Before any add, the remembered pair is the labels' starting texts, so typing exactly
    // "Label1" and "Label2" into a stored record is refused.
    QTest::newRow("Label1 and Label2 before any add: refused")
        << QStringList{"0=Label1", "1=Label2", "save"} << true << kThreeWords << "Label1"
        << "Label2" << 1 << upper << false << true;
    // Editing a stored record and saving it rewrites that record in place at position 1.
    QTest::newRow("another pair before any add: saved in place")
        << QStringList{"0=apricot", "save"} << false
        << QList<WordPair>{{"apricot", "mollë"}, kThreeWords[1], kThreeWords[2]} << "apricot"
        << "mollë" << 1 << add << true << false;
    // After the save, the remembered pair is still apple/mollë. Going back to the first record and
    // saving it unchanged is therefore refused, and both buttons end up bold.
    QTest::newRow("after a save the pair copied from is still refused")
        << QStringList{"add", "0=Apple", "save", "first", "save"} << true
        << plus({"Apple", "mollë"}) << "apple"
        << "mollë" << 1 << upper << true << true;
    // Editing the saved fourth record back to the copied pair is refused. The file keeps "Apple",
    // while the box still shows the typed "apple".
    QTest::newRow("a record edited back to the copied pair is refused")
        << QStringList{"add", "0=Apple", "save", "0=apple", "save"} << true
        << plus({"Apple", "mollë"}) << "apple"
        << "mollë" << 4 << upper << true << true;
    // Emptying the boxes is a change the data control saves before it adds.
    QTest::newRow("both boxes empty: two empty words remembered and refused")
        << QStringList{"0=", "1=", "add", "save"} << true
        << QList<WordPair>{{"", ""}, kThreeWords[1], kThreeWords[2]} << ""
        << "" << 0 << upper << false << true;
    // Moving with an arrow stores the pending copy as the fourth pair without the duplicate check.
    // The move is taken from the record the copy came from, landing on book at position 2.
    QTest::newRow("an arrow saves the copy unchecked")
        << QStringList{"add", "next"} << false << plus({"apple", "mollë"}) << "book"
        << "libër" << 2 << upper << false << false;
}

void TestWordEditor::addSaveDuplicate()
{
    QFETCH(QStringList, steps);
    QFETCH(bool, refused);
    DictionaryFolder &folder = makeFolder(kThreeWords);
    QVERIFY2(folder.isValid(), qPrintable(folder.error()));
    frmTERVAK &w = showEditor();
    // The spy starts after the editor has opened, so only beeps from the steps are counted.
    QSignalSpy beeps(&ui::Services::instance(), &ui::Services::beeped);
    MsgBoxAnswerer answer;
    for (const QString &s : steps)
        step(&w, s);
    // Processes pending events, so queued work from the last step is finished before the checks.
    flush();

    // An exact list comparison: a save that is not refused must show no message at all.
    QCOMPARE(answer.texts(), refused ? QStringList{kDuplicate} : QStringList{});
    if (refused) {
        QCOMPARE(answer.title(), QStringLiteral("tervak"));
        QCOMPARE(answer.buttons(), QMessageBox::StandardButtons(QMessageBox::Ok));
    }
    QCOMPARE(beeps.count(), refused ? 1 : 0);
    QTEST(folder.words(), "file");
    QTEST(box(&w, 0)->text(), "english");
    QTEST(box(&w, 1)->text(), "albanian");
    QFETCH(int, position);
    QCOMPARE(dataBar(&w)->Caption(), caption(position));
    // The window's focus control: the frame may get the activation back from
    // the message box only later.
    QTEST(w.focusWidget()->objectName(), "focus");
    QTEST(button(&w, "cmdAdd")->FontBold(), "addBold");
    QTEST(button(&w, "cmdUpdate")->FontBold(), "updateBold");
}

void TestWordEditor::addInAnEmptyTable()
{
    DictionaryFolder &folder = makeFolder();
    QVERIFY2(folder.isValid(), qPrintable(folder.error()));
    MsgBoxAnswerer answer;
    frmTERVAK &w = showEditor();
    // An empty table shows position 0 until the first pair is saved, after which it shows 1.
    QCOMPARE(dataBar(&w)->Caption(), caption(0));
    for (const char *s : {"add", "0=dog", "1=qen", "save"})
        step(&w, QString::fromLatin1(s));
    QCOMPARE(answer.count(), 0);
    QCOMPARE(folder.words(), (QList<WordPair>{{"dog", "qen"}}));
    QCOMPARE(dataBar(&w)->Caption(), caption(1));
    QCOMPARE(box(&w, 0)->text(), QStringLiteral("dog"));
}

void TestWordEditor::deleteMovesOn_data()
{
    QTest::addColumn<QStringList>("arrows");
    QTest::addColumn<QList<WordPair>>("file");
    QTest::addColumn<QString>("english");
    QTest::addColumn<int>("position");

    // Deleting the first pair leaves book as the new first. Deleting the middle one moves to cat,
    // now second. Deleting the last one moves to book, which becomes the new last.
    QTest::newRow("first: the second becomes current")
        << QStringList{} << QList<WordPair>{kThreeWords[1], kThreeWords[2]} << "book" << 1;
    QTest::newRow("middle: the next becomes current")
        << QStringList{"next"} << QList<WordPair>{kThreeWords[0], kThreeWords[2]} << "cat" << 2;
    QTest::newRow("last: the new last becomes current")
        << QStringList{"last"} << QList<WordPair>{kThreeWords[0], kThreeWords[1]} << "book" << 2;
}

void TestWordEditor::deleteMovesOn()
{
    QFETCH(QStringList, arrows);
    DictionaryFolder &folder = makeFolder(kThreeWords);
    QVERIFY2(folder.isValid(), qPrintable(folder.error()));
    frmTERVAK &w = showEditor();
    for (const QString &s : arrows)
        step(&w, s);
    // Created after the arrows, so only messages from the delete are counted. None are expected,
    // meaning no confirmation is asked.
    MsgBoxAnswerer noQuestion;
    step(&w, QStringLiteral("delete"));
    QCOMPARE(noQuestion.count(), 0);
    QTEST(folder.words(), "file");
    QTEST(box(&w, 0)->text(), "english");
    QFETCH(int, position);
    QCOMPARE(dataBar(&w)->Caption(), caption(position));
    QCOMPARE(ui::Screen.MousePointer(), int(ui::vbDefault));
}

// The table's last remaining pair cannot be deleted. The data error is shown, and the file, the
// box and the caption all stay unchanged.
void TestWordEditor::deleteOfTheOnlyPairIsRefused()
{
    const QList<WordPair> one{kThreeWords[0]};
    DictionaryFolder &folder = makeFolder(one);
    QVERIFY2(folder.isValid(), qPrintable(folder.error()));
    frmTERVAK &w = showEditor();
    MsgBoxAnswerer answer;
    step(&w, QStringLiteral("delete"));
    QCOMPARE(answer.count(), 1);
    QVERIFY2(answer.text().startsWith(kDataError + QStringLiteral("The last record")),
             qPrintable(answer.text()));
    QCOMPARE(folder.words(), one);
    QCOMPARE(box(&w, 0)->text(), QStringLiteral("apple"));
    QCOMPARE(dataBar(&w)->Caption(), caption(1));
    QCOMPARE(ui::Screen.MousePointer(), int(ui::vbDefault));
}

void TestWordEditor::deleteDropsAPendingNewPair()
{
    // The pair shown after "I ri" is the new one: deleting it must not delete
    // the stored pair hidden behind it.
    DictionaryFolder &folder = makeFolder(kThreeWords);
    QVERIFY2(folder.isValid(), qPrintable(folder.error()));
    frmTERVAK &w = showEditor();
    MsgBoxAnswerer answer;
    // Moves to book, copies it, edits the copy, then deletes it.
    for (const char *s : {"next", "add", "0=bookcase", "delete"})
        step(&w, QString::fromLatin1(s));
    QCOMPARE(answer.count(), 0);
    QCOMPARE(folder.words(), kThreeWords);
    QCOMPARE(box(&w, 0)->text(), QStringLiteral("book"));
    QCOMPARE(box(&w, 1)->text(), QStringLiteral("libër"));
    QCOMPARE(dataBar(&w)->Caption(), caption(2));
    // The delete also ends the adding state, so nothing is left pending.
    QVERIFY(!dataBar(&w)->Recordset()->isAdding());
    // Nothing of the dropped pair is saved by the next move.
    step(&w, QStringLiteral("next"));
    QCOMPARE(folder.words(), kThreeWords);
}

void TestWordEditor::positionCaption_data()
{
    QTest::addColumn<int>("rows");
    QTest::addColumn<QString>("arrow");
    QTest::addColumn<QString>("expected");

    // Row names give the 0-based position, while the caption counts from 1. With 12346 rows,
    // "last" reaches position 12345, which shows as 12346.
    QTest::newRow("position 0") << 3 << QString() << caption(1);
    QTest::newRow("position 1") << 3 << "next" << caption(2);
    QTest::newRow("position 12345, no separator")
        << 12346 << "last" << QStringLiteral("Numri i fjales : 12346");
    QTest::newRow("no current record") << 0 << QString() << caption(0);
}

void TestWordEditor::positionCaption()
{
    QFETCH(int, rows);
    QFETCH(QString, arrow);
    DictionaryFolder &folder = makeFolder();
    QVERIFY2(folder.isValid(), qPrintable(folder.error()));
    if (rows > 0) {
        // A recursive CTE inserts the rows w1/f1 through wN/fN. The comparison expects execSql to
        // return no text.
        QCOMPARE(execSql(folder.databasePath(),
                         QStringLiteral("WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 "
                                        "FROM n WHERE i < %1) INSERT INTO TERVAK "
                                        "SELECT 'w' || i, 'f' || i FROM n")
                             .arg(rows)),
                 QString());
    }
    frmTERVAK &w = showEditor();
    if (!arrow.isEmpty())
        step(&w, arrow);
    QTEST(dataBar(&w)->Caption(), "expected");
}

// Changes are written to the file behind the editor's back. Reread must show them, returning to
// position 1 with the changed Albanian word, and "last" must then reach the new fourth pair.
void TestWordEditor::rereadShowsTheFileAnew()
{
    DictionaryFolder &folder = makeFolder(kThreeWords);
    QVERIFY2(folder.isValid(), qPrintable(folder.error()));
    frmTERVAK &w = showEditor();
    MsgBoxAnswerer noMessage;
    step(&w, QStringLiteral("last"));
    QCOMPARE(execSql(folder.databasePath(),
                     QStringLiteral("UPDATE TERVAK SET FJALETNESHQIP = 'mollë e kuqe' "
                                    "WHERE rowid = 1; INSERT INTO TERVAK VALUES('dog', 'qen')")),
             QString());
    step(&w, QStringLiteral("reread"));
    QCOMPARE(box(&w, 1)->text(), QStringLiteral("mollë e kuqe"));
    QCOMPARE(dataBar(&w)->Caption(), caption(1));
    step(&w, QStringLiteral("last"));
    QCOMPARE(box(&w, 0)->text(), QStringLiteral("dog"));
    QCOMPARE(dataBar(&w)->Caption(), caption(4));
    QCOMPARE(noMessage.count(), 0);
}

void TestWordEditor::gridButtonShowsTheGridAndKeepsTheEditor()
{
    DictionaryFolder &folder = makeFolder(kThreeWords);
    QVERIFY2(folder.isValid(), qPrintable(folder.error()));
    frmTERVAK &w = showEditor();
    step(&w, QStringLiteral("next"));
    step(&w, QStringLiteral("add"));
    clickGridButton(w);
    // A failed check inside clickGridButton only returns from that helper, so the test stops here
    // itself.
    if (QTest::currentTestFailed())
        return;
    // The editor keeps its state: the pending copy is still there.
    QVERIFY(dataBar(&w)->Recordset()->isAdding());
    QCOMPARE(box(&w, 0)->text(), QStringLiteral("book"));
    // Label1 holds the English word of the pair copied by "add".
    QCOMPARE(child<QLabel>(&w, "Label1")->text(), QStringLiteral("book"));
}

void TestWordEditor::pointerAroundValidateRepositionAndUnload()
{
    DictionaryFolder &folder = makeFolder(kThreeWords);
    QVERIFY2(folder.isValid(), qPrintable(folder.error()));
    frmTERVAK &w = showEditor();
    QCOMPARE(ui::Screen.MousePointer(), int(ui::vbDefault));

    // Seen right after the editor's own handlers have run.
    QList<QPair<int, int>> seen; // (action or -1 for Reposition, pointer)
    // Connected after showEditor, so these slots run after the editor's own handlers, since Qt
    // calls slots in connection order.
    data::DataControl *control = dataBar(&w)->control();
    // The lambda takes both arguments by reference to match the Validate signal, and changes
    // neither.
    connect(control, &data::DataControl::Validate, this, [&seen](int &Action, int &) {
        seen.append({Action, ui::Screen.MousePointer()});
    });
    connect(control, &data::DataControl::Reposition, this, [&seen] {
        seen.append({-1, ui::Screen.MousePointer()});
    });

    step(&w, QStringLiteral("next"));
    // The hourglass is up during validation of a move, and the default pointer is back by the time
    // the Reposition follows.
    QCOMPARE(seen, (QList<QPair<int, int>>{{data::Recordset::ActionMoveNext, ui::vbHourglass},
                                           {-1, ui::vbDefault}}));
    QCOMPARE(ui::Screen.MousePointer(), int(ui::vbDefault));

    seen.clear();
    // A delete may raise more events in between, so only the first Validate and the last
    // Reposition are checked.
    step(&w, QStringLiteral("delete"));
    QCOMPARE(seen.first(), qMakePair(int(data::Recordset::ActionDelete), int(ui::vbHourglass)));
    QCOMPARE(seen.last(), qMakePair(-1, int(ui::vbDefault)));

    seen.clear();
    // Unloading raises a Validate for the close with the hourglass shown, but no Reposition.
    // Afterwards the pointer is back to default and no override cursor is left.
    ui::Forms::Unload<frmTERVAK>();
    QCOMPARE(seen, (QList<QPair<int, int>>{{data::Recordset::ActionClose, ui::vbHourglass}}));
    QCOMPARE(ui::Screen.MousePointer(), int(ui::vbDefault));
    QVERIFY(!QApplication::overrideCursor());
}

void TestWordEditor::failedActionsLeaveEverythingAsItWas_data()
{
    // "fault" names what breakFile does to the database: empty, read-only, trigger, not a
    // database, gone or no table. "before" is the set of steps run ahead of it.
    QTest::addColumn<QString>("fault");
    QTest::addColumn<QStringList>("before");
    QTest::addColumn<QString>("action");
    QTest::addColumn<QString>("text"); // part of the message after the prefix

    const QString noRecord = QStringLiteral("No current record.");
    const QString readOnly = QStringLiteral("is read-only; the change was not saved.");
    QTest::newRow("empty table, save") << "empty" << QStringList{"0=dog"} << "save" << noRecord;
    QTest::newRow("empty table, delete") << "empty" << QStringList{} << "delete" << noRecord;
    QTest::newRow("read-only, save of a corrected pair")
        << "read-only" << QStringList{"next", "0=books"} << "save" << readOnly;
    QTest::newRow("read-only, save of a new pair")
        << "read-only" << QStringList{"add", "1=mollë e kuqe"} << "save" << readOnly;
    QTest::newRow("read-only, delete")
        << "read-only" << QStringList{"next"} << "delete" << readOnly;
    QTest::newRow("writes refused by the database")
        << "trigger" << QStringList{"0=applesauce"} << "save"
        << "refused by the test";
    QTest::newRow("file replaced by a non-database, reread")
        << "not a database" << QStringList{"next"} << "reread"
        << "is not a dictionary database";
    QTest::newRow("file gone, reread") << "gone" << QStringList{"next"} << "reread"
                                       << "Could not find";
    QTest::newRow("table gone, reread") << "no table" << QStringList{"next"} << "reread"
                                        << "There is no table 'TERVAK'";
}

void TestWordEditor::failedActionsLeaveEverythingAsItWas()
{
    QFETCH(QString, fault);
    QFETCH(QStringList, before);
    QFETCH(QString, action);
    QFETCH(QString, text);

    // Only the "empty" fault starts from an empty table. All others start from the three pairs.
    DictionaryFolder &folder =
        makeFolder(fault == QLatin1String("empty") ? QList<WordPair>{} : kThreeWords);
    QVERIFY2(folder.isValid(), qPrintable(folder.error()));
    const QString path = folder.databasePath();
    frmTERVAK &w = showEditor();
    for (const QString &s : before)
        step(&w, s);

    // The fault is applied after the steps, so the pending edits or the pending new pair are what
    // the failing action meets.
    breakFile(&w, fault, path, QStringLiteral("TERVAK"));
    // A failure inside breakFile only returns from that helper, so the test stops here itself.
    if (QTest::currentTestFailed())
        return;

    // Snapshot of everything the failing action must leave exactly as it was.
    const QList<WordPair> file = folder.words();
    const QString english = box(&w, 0)->text();
    const QString albanian = box(&w, 1)->text();
    const QString position = dataBar(&w)->Caption();
    const bool adding = dataBar(&w)->Recordset()->isAdding();
    const QString label1 = child<QLabel>(&w, "Label1")->text();

    MsgBoxAnswerer answer;
    step(&w, action);
    // Expects exactly one message: the data error prefix followed by the given text.
    checkOneDataError(answer, kDataError, text);
    if (QTest::currentTestFailed())
        return;

    QVERIFY(ui::Forms::isLoaded<frmTERVAK>());
    QCOMPARE(folder.words(), file);
    QCOMPARE(box(&w, 0)->text(), english);
    QCOMPARE(box(&w, 1)->text(), albanian);
    QCOMPARE(dataBar(&w)->Caption(), position);
    QCOMPARE(dataBar(&w)->Recordset()->isAdding(), adding);
    QCOMPARE(child<QLabel>(&w, "Label1")->text(), label1);
    QCOMPARE(ui::Screen.MousePointer(), int(ui::vbDefault));
}

void TestWordEditor::failedArrowSaveShowsOneMessage()
{
    DictionaryFolder &folder = makeFolder(kThreeWords);
    QVERIFY2(folder.isValid(), qPrintable(folder.error()));
    frmTERVAK &w = showEditor();
    // The connection becomes read-only after opening, so the arrow's save of the edit fails while
    // the move is attempted.
    QVERIFY(makeConnectionReadOnly(&w));
    step(&w, QStringLiteral("0=apricot"));
    MsgBoxAnswerer answer;
    step(&w, QStringLiteral("next"));
    // The editor's message only: the data control adds none of its own.
    QCOMPARE(answer.count(), 1);
    // The editor's message starts with the prefix followed by a quote. The record does not move,
    // so the caption stays 1 and the edit stays in the box.
    QVERIFY2(answer.text().startsWith(kDataError + QLatin1Char('\'')), qPrintable(answer.text()));
    QCOMPARE(folder.words(), kThreeWords);
    QCOMPARE(box(&w, 0)->text(), QStringLiteral("apricot"));
    QCOMPARE(dataBar(&w)->Caption(), caption(1));
}

void TestWordEditor::buttonsAfterAFailedOpen_data()
{
    QTest::addColumn<QString>("action");
    QTest::addColumn<QString>("text");
    const QString notRead = QStringLiteral("The records could not be read; nothing was changed.");
    QTest::newRow("add") << "add" << notRead;
    QTest::newRow("save") << "save" << notRead;
    QTest::newRow("delete") << "delete" << notRead;
    QTest::newRow("reread") << "reread"
                            << "Could not find";
}

void TestWordEditor::buttonsAfterAFailedOpen()
{
    QFETCH(QString, action);
    DictionaryFolder &folder = makeFolder(kThreeWords);
    QVERIFY2(folder.isValid(), qPrintable(folder.error()));
    // The database file is removed before the editor opens, so the opening itself fails with one
    // "Could not find" message.
    QVERIFY(QFile::remove(folder.databasePath()));
    MsgBoxAnswerer answer;
    frmTERVAK &w = showEditor();
    // The window stays open with empty boxes.
    QCOMPARE(answer.count(), 1);
    QVERIFY2(answer.text().startsWith(kDataError + QStringLiteral("Could not find")),
             qPrintable(answer.text()));
    QVERIFY(w.isVisible());
    QVERIFY(box(&w, 0)->text().isEmpty() && box(&w, 1)->text().isEmpty());

    step(&w, action);
    // Each action adds exactly one more message. Add, save and delete report that the records were
    // never read, while reread tries the file again and cannot find it.
    QCOMPARE(answer.count(), 2);
    QFETCH(QString, text);
    QVERIFY2(answer.text().startsWith(kDataError + text), qPrintable(answer.text()));
    QVERIFY(ui::Forms::isLoaded<frmTERVAK>());
    // No action recreates the removed file.
    QVERIFY(!QFile::exists(folder.databasePath()));
    QCOMPARE(child<QLabel>(&w, "Label1")->text(), QStringLiteral("Label1"));
    QCOMPARE(ui::Screen.MousePointer(), int(ui::vbDefault));
}

void TestWordEditor::placementRule_data()
{
    QTest::addColumn<double>("screenWidth");
    QTest::addColumn<double>("screenHeight");
    QTest::addColumn<double>("left");
    QTest::addColumn<double>("top");

    // Screen size in twips and the expected left and top. Left is (screen width - 6930) / 2, and
    // top is (screen height - 2 x 3480) / 2. For example, (12000 - 6930) / 2 = 2535 and (9000 -
    // 6960) / 2 = 1020. A 6000-twip-high screen gives (6000 - 6960) / 2 = -480.
    QTest::newRow("800 x 600 pixels") << 12000.0 << 9000.0 << 2535.0 << 1020.0;
    QTest::newRow("1024 x 768 pixels") << 15360.0 << 11520.0 << 4215.0 << 2280.0;
    QTest::newRow("less than twice the inner height: above the client area")
        << 12000.0 << 6000.0 << 2535.0 << -480.0;
}

void TestWordEditor::placementRule()
{
    // The inner size from design is passed to the placement check.
    checkPlacementRule(6930, 3480, 1.0);
}

void TestWordEditor::placedOnTheScreen()
{
    // The headless 800 x 600 screen gives these twip sizes, and the placement rule then yields
    // 2535 and 1020.
    QCOMPARE(ui::Screen.Width(), 12000.0);
    QCOMPARE(ui::Screen.Height(), 9000.0);
    DictionaryFolder &folder = makeFolder(kThreeWords);
    QVERIFY2(folder.isValid(), qPrintable(folder.error()));
    frmTERVAK &w = showEditor();
    QCOMPARE(w.Left(), 2535.0);
    QCOMPARE(w.Top(), 1020.0);
    // Moving raises no Resize: the window stays where it was put.
    w.setLeft(300);
    flush();
    QCOMPARE(w.Left(), 300.0);
    QCOMPARE(w.Top(), 1020.0);
}

void TestWordEditor::partlyOutsideTheClientAreaIsReachable()
{
    // At 15 twips per pixel, the editor's inner width alone is 6930 / 15 = 462 pixels. That is
    // wider than this 420-pixel frame, so the MDI area must offer scroll bars.
    m_frame->resize(420, 260);
    flush();
    DictionaryFolder &folder = makeFolder(kThreeWords);
    QVERIFY2(folder.isValid(), qPrintable(folder.error()));
    showEditor();
    QMdiArea *area = m_frame->mdiArea();
    QVERIFY(area->horizontalScrollBar()->isVisible());
    QVERIFY(area->verticalScrollBar()->isVisible());
    QVERIFY(area->horizontalScrollBar()->maximum() > 0);
    QVERIFY(area->verticalScrollBar()->maximum() > 0);
}

// Creates the application, calls initMain first, and runs every private slot.
QTEST_MAIN(TestWordEditor)
#include "tst_frmtervak.moc"
