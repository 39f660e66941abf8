/*
 * Drives the lesson editor form through its buttons, arrow keys and two text boxes over a
 * temporary lesson store, and checks the boxes, the position caption, the stored lessons and any
 * message box after each action. Each test builds its store with makeFolder, opens the editor with
 * showEditor and then runs a scripted sequence of steps. The small helpers in the anonymous
 * namespace turn step names into clicks or typing. The fixture opens a fresh frame before every
 * test and closes everything afterwards, so no editor or store is shared between tests.
 */
#include "editors/frmmesimet.h"

#include "app/ui/controls.h"
#include "data/names.h"
#include "editorharness.h"

#include <QFile>
#include <QMdiSubWindow>
#include <QScrollBar>

using namespace editortest;
using testsupport::DictionaryFolder;
using testsupport::Lesson;
using testsupport::MsgBoxAnswerer;

namespace {

// Three stored lessons used by most tests. The first text holds an embedded newline and non-ASCII
// letters, so the round-trip of both through the boxes and the store is covered by the plain open
// and compare tests.
const QList<Lesson> kLessons{
    {QStringLiteral("Mesimi 1"), QStringLiteral("Pershendetjet.\nHello = Përshëndetje.")},
    {QStringLiteral("Mesimi 2"), QStringLiteral("Numrat: one, two, three.")},
    {QStringLiteral("Mesimi 3"), QStringLiteral("Ngjyrat: red = e kuqe.")},
};

// Prefix expected at the start of every data error message; the tests compare only what follows
// it.
const QString kDataError = QStringLiteral("Baza e leximit ne gabim:");

// Expected data bar caption for a one-based position, for example caption(4) after a fourth lesson
// is saved. An empty table shows position 0.
QString caption(int number)
{
    return QStringLiteral("NUMRI I LEKSIONIT : ") + QString::number(number);
}

// Title box, looked up by its object name with the child helper.
ui::TextBox *titleBox(QWidget *w)
{
    return child<ui::TextBox>(w, "txtFields(0)");
}

// Multi-line lesson box, looked up the same way as the title box.
ui::MultiLineTextBox *lessonBox(QWidget *w)
{
    return child<ui::MultiLineTextBox>(w, "txtFields(1)");
}

// One step: "add", "delete", "reread", "save", an arrow ("first", "previous",
// "next", "last"), or "title=text" / "lesson=text" typed into a box.
void step(QWidget *w, const QString &s)
{
    // A name that clickNamed recognises is handled as a click. Only the remaining strings are
    // parsed as typing, so a button name never reaches the prefix checks.
    if (clickNamed(w, s))
        return;
    // The prefix lengths 6 and 7 strip "title=" and "lesson=" and leave exactly the text to type.
    if (s.startsWith(QLatin1String("title=")))
        typeInto(titleBox(w), s.mid(6));
    else if (s.startsWith(QLatin1String("lesson=")))
        typeInto(lessonBox(w), s.mid(7));
    else
        QFAIL(qPrintable(QStringLiteral("unknown step ") + s));
}

} // namespace

// The QObject base gives Qt Test its slot-based test functions. EditorFixture, templated on the
// form class, supplies helpers such as showEditor, dataBar and m_frame.
class TestLessonEditor : public QObject, public EditorFixture<frmMESIMET>
{
    Q_OBJECT

public:
    // 480 pixels high, 7200 twips: the window starts above the client area.
    static void initMain() { useHeadlessScreen(800, 480); }

private Q_SLOTS:
    // Runs before each test function and opens a new 780 by 440 frame, so every test starts
    // without any editor left over from the last one.
    void init();
    // Runs after each test, including failed ones, and closes all forms so that the next init
    // starts empty.
    void cleanup();

    void design();
    void opensOnTheFirstLessonWithTheFocusInTheTitle();
    void tabOrder();
    void enterStartsANewLine();
    void fiftyFirstTitleCharacterRefused();
    void addTypeSave();
    void addTypeThenAnArrowSavesFirst();
    void addThenDeleteDropsTheNewLesson();
    void saveTwice();
    void deleteMovesOn_data();
    void deleteMovesOn();
    void deleteOfTheOnlyLessonIsRefused();
    void positionCaption_data();
    void positionCaption();
    void longLessonRoundTrips();
    void storedLessonSaved_data();
    void storedLessonSaved();
    void rereadShowsTheFileAnew();
    void gridButtonShowsTheGrid();
    void pointerAroundValidateRepositionAndUnload();
    void failedActionsLeaveEverythingAsItWas_data();
    void failedActionsLeaveEverythingAsItWas();
    void failedArrowSaveShowsOneMessage();
    void placementRule_data();
    void placementRule();
    void placedAboveTheClientAreaAndReachable();
};

void TestLessonEditor::init()
{
    openFrame(780, 440);
}

void TestLessonEditor::cleanup()
{
    closeAll();
}

void TestLessonEditor::design()
{
    // Every test checks isValid first and shows error() on failure, so a broken store setup is
    // reported as such and not as a wrong editor state.
    DictionaryFolder &folder = makeFolder(kLessons);
    QVERIFY2(folder.isValid(), qPrintable(folder.error()));
    frmMESIMET &w = showEditor();

    QCOMPARE(w.windowTitle(),
             QStringLiteral("MESIMET - Metoda pa mesues per mesimin e Anglishtes"));
    // The scale size is in twips. With the headless screen at 15 twips per pixel (480 pixels for
    // 7200), 7350 by 6210 twips is 490 by 414 pixels.
    QCOMPARE(w.ScaleWidth(), 7350.0);
    QCOMPARE(w.ScaleHeight(), 6210.0);
    auto *frame = qobject_cast<QMdiSubWindow *>(w.parentWidget());
    QVERIFY(frame);
    // The frame is checked for having neither a minimize nor a maximize button.
    QVERIFY(!(frame->windowFlags() & Qt::WindowMinimizeButtonHint));
    QVERIFY(!(frame->windowFlags() & Qt::WindowMaximizeButtonHint));
    QVERIFY(!w.windowIcon().isNull());
    QCOMPARE(w.palette().color(QPalette::Window), QColor(0xC0, 0xC0, 0x00));

    ui::TextBox *title = titleBox(&w);
    // The twips helper converts left, top, width and height in twips to the pixel rectangle that
    // geometry() returns.
    QCOMPARE(title->geometry(), twips(1020, 300, 5535, 345));
    QCOMPARE(title->dataField(), QStringLiteral("TITULLI"));
    // The limit of 50 is what fiftyFirstTitleCharacterRefused later tests from the keyboard.
    QCOMPARE(title->maxLength(), 50);
    QVERIFY(title->font().bold());
    QCOMPARE(title->font().pointSizeF(), 9.75);
    QVERIFY(title->toolTip().isEmpty());
    QVERIFY(!title->accessibleName().isEmpty());

    ui::MultiLineTextBox *lesson = lessonBox(&w);
    QCOMPARE(lesson->geometry(), twips(180, 780, 6975, 4035));
    QCOMPARE(lesson->dataField(), QStringLiteral("MESIMI"));
    // The lesson box wraps at its width and never scrolls sideways, but it keeps a vertical scroll
    // bar for long text.
    QCOMPARE(lesson->lineWrapMode(), QPlainTextEdit::WidgetWidth);
    QCOMPARE(lesson->horizontalScrollBarPolicy(), Qt::ScrollBarAlwaysOff);
    QVERIFY(lesson->verticalScrollBarPolicy() != Qt::ScrollBarAlwaysOff);
    QVERIFY(lesson->font().bold());
    QCOMPARE(lesson->font().pointSizeF(), 9.0);
    QVERIFY(lesson->toolTip().isEmpty());
    QVERIFY(!lesson->accessibleName().isEmpty());
    for (QWidget *box : {static_cast<QWidget *>(title), static_cast<QWidget *>(lesson)})
        QCOMPARE(box->palette().color(QPalette::Base), QColor(Qt::white));

    // One row per command button: the object name, the caption with its '&' mnemonic, and the left
    // edge in twips. All five share the top edge 5040 and the size 975 by 360, and their left
    // edges step by 1080.
    const struct
    {
        const char *name;
        QString caption;
        double left;
    } buttons[] = {
        {"cmdAdd", QStringLiteral("&I ri"), 1020},
        {"cmdDelete", QStringLiteral("&Anulone"), 2100},
        {"cmdRefresh", QStringLiteral("&Rrilexone"), 3180},
        {"cmdUpdate", QStringLiteral("&Ruane"), 4260},
        {"cmdGrid", QStringLiteral("&Rrjeta"), 5340},
    };
    for (const auto &b : buttons) {
        auto *c = child<ui::CommandButton>(&w, b.name);
        QVERIFY2(c, b.name);
        QCOMPARE(c->text(), b.caption);
        QVERIFY(c->toolTip().isEmpty());
        QCOMPARE(c->geometry(), twips(b.left, 5040, 975, 360));
        QVERIFY(!c->FontBold());
        QCOMPARE(c->font().pointSizeF(), 8.25);
        // A default or auto-default button would take Return from the text boxes, which
        // enterStartsANewLine relies on not happening.
        QVERIFY(!c->isDefault() && !c->autoDefault());
        QVERIFY(c->isEnabled() && c->isVisible());
    }

    auto *label = child<QLabel>(&w, "lblLabels(0)");
    QCOMPARE(label->text(), QStringLiteral("TITULLI:"));
    QCOMPARE(label->geometry(), twips(360, 360, 735, 255));
    QCOMPARE(label->focusPolicy(), Qt::NoFocus);

    ui::DataBar *bar = dataBar(&w);
    QVERIFY(bar->isVisible());
    QCOMPARE(bar->geometry(), twips(1020, 5460, 5295, 345));
    QCOMPARE(bar->control()->DatabaseName(), QStringLiteral("TERVAK.MDB"));
    QCOMPARE(bar->control()->RecordSource(), QStringLiteral("MESIMET"));

    QCOMPARE(child<QLabel>(&w, "Image2")->geometry(), twips(180, 195, 6975, 585));
    QCOMPARE(child<QLabel>(&w, "Image1")->geometry(), twips(180, 4800, 6975, 1185));
    QCOMPARE(child<QLabel>(&w, "Image3")->geometry(), twips(360, 5160, 480, 480));

    // Layering, back to front: the lower banner, the upper banner, the label,
    // the icon, then every box, button and the data control.
    const QObjectList &layers = w.children();
    // A widget's index in children() follows stacking order because raise and lower reorder that
    // list, so a smaller index means further back.
    auto layer = [&](const char *name) { return layers.indexOf(w.findChild<QWidget *>(name)); };
    QVERIFY(layer("Image1") < layer("Image2"));
    QVERIFY(layer("Image2") < layer("lblLabels(0)"));
    QVERIFY(layer("lblLabels(0)") < layer("Image3"));
    for (const char *front : {"txtFields(0)", "txtFields(1)", "cmdAdd", "cmdDelete", "cmdRefresh",
                              "cmdUpdate", "cmdGrid", "Data1"})
        QVERIFY2(layer("Image3") < layer(front), front);
}

void TestLessonEditor::opensOnTheFirstLessonWithTheFocusInTheTitle()
{
    DictionaryFolder &folder = makeFolder(kLessons);
    QVERIFY2(folder.isValid(), qPrintable(folder.error()));
    // The answerer exists before the form is shown, so any message raised while the form loads is
    // also counted.
    MsgBoxAnswerer noMessage;
    frmMESIMET &w = showEditor();
    QCOMPARE(titleBox(&w)->text(), kLessons[0].title);
    QCOMPARE(lessonBox(&w)->toPlainText(), kLessons[0].text);
    QCOMPARE(dataBar(&w)->Caption(), caption(1));
    QCOMPARE(focusName(), QStringLiteral("txtFields(0)"));
    // The mouse pointer must be back to the default once loading is done.
    QCOMPARE(ui::Screen.MousePointer(), int(ui::vbDefault));
    QCOMPARE(noMessage.count(), 0);
}

void TestLessonEditor::tabOrder()
{
    DictionaryFolder &folder = makeFolder(kLessons);
    QVERIFY2(folder.isValid(), qPrintable(folder.error()));
    showEditor();
    QStringList order{focusName()};
    // Seven Tab presses from the title visit the other six focusable controls and then wrap back
    // to the title. The label, the images and the data control never take focus.
    for (int i = 0; i < 7; ++i) {
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        order << focusName();
    }
    QCOMPARE(order, (QStringList{"txtFields(0)", "txtFields(1)", "cmdAdd", "cmdDelete",
                                 "cmdRefresh", "cmdUpdate", "cmdGrid", "txtFields(0)"}));
}

void TestLessonEditor::enterStartsANewLine()
{
    DictionaryFolder &folder = makeFolder(kLessons);
    QVERIFY2(folder.isValid(), qPrintable(folder.error()));
    frmMESIMET &w = showEditor();
    MsgBoxAnswerer noMessage;
    lessonBox(&w)->setFocus();
    lessonBox(&w)->moveCursor(QTextCursor::End);
    QTest::keyClick(lessonBox(&w), Qt::Key_Return);
    QTest::keyClick(lessonBox(&w), Qt::Key_Enter);
    // Return and Enter each add one newline at the cursor, which the move to End placed after the
    // stored text.
    QCOMPARE(lessonBox(&w)->toPlainText(), kLessons[0].text + QStringLiteral("\n\n"));
    QCOMPARE(focusName(), QStringLiteral("txtFields(1)"));
    // No button was pressed.
    QCOMPARE(folder.lessons(), kLessons);
    QCOMPARE(dataBar(&w)->Caption(), caption(1));
    QCOMPARE(noMessage.count(), 0);
}

void TestLessonEditor::fiftyFirstTitleCharacterRefused()
{
    DictionaryFolder &folder = makeFolder(kLessons);
    QVERIFY2(folder.isValid(), qPrintable(folder.error()));
    frmMESIMET &w = showEditor();
    // The 49 'a' characters plus 'ë' make 50, the limit, so 'ç' as the 51st character is dropped.
    // Each of these letters counts as one character.
    typeInto(titleBox(&w), QString(49, QLatin1Char('a')) + QStringLiteral("ëç"));
    QCOMPARE(titleBox(&w)->text(), QString(49, QLatin1Char('a')) + QStringLiteral("ë"));
    // The lesson box has no limit.
    const QString longText(10000, QLatin1Char('b'));
    // setPlainText skips the keyboard, but this box has no maximum length anyway, so all 10000
    // characters stay.
    lessonBox(&w)->setPlainText(longText);
    QCOMPARE(lessonBox(&w)->toPlainText(), longText);
}

void TestLessonEditor::addTypeSave()
{
    DictionaryFolder &folder = makeFolder(kLessons);
    QVERIFY2(folder.isValid(), qPrintable(folder.error()));
    frmMESIMET &w = showEditor();
    MsgBoxAnswerer noMessage;
    // Moving to lesson 2 first shows that a new lesson is still appended at the end and not
    // inserted after the current one.
    step(&w, QStringLiteral("next"));
    step(&w, QStringLiteral("add"));
    // An empty new lesson; the focus stays on the button.
    QVERIFY(titleBox(&w)->text().isEmpty());
    QVERIFY(lessonBox(&w)->toPlainText().isEmpty());
    QCOMPARE(focusName(), QStringLiteral("cmdAdd"));
    for (const char *s : {"title=Mesimi 4", "lesson=Kafshët: dog = qen.", "save"})
        step(&w, QString::fromUtf8(s));
    const Lesson added{QStringLiteral("Mesimi 4"), QStringLiteral("Kafshët: dog = qen.")};
    // The new lesson is appended as the fourth lesson, so the caption becomes 4 and the other
    // three are unchanged.
    QCOMPARE(folder.lessons(), kLessons + QList<Lesson>{added});
    QCOMPARE(titleBox(&w)->text(), added.title);
    QCOMPARE(lessonBox(&w)->toPlainText(), added.text);
    QCOMPARE(dataBar(&w)->Caption(), caption(4));
    QCOMPARE(focusName(), QStringLiteral("cmdUpdate"));
    QCOMPARE(noMessage.count(), 0);
}

void TestLessonEditor::addTypeThenAnArrowSavesFirst()
{
    DictionaryFolder &folder = makeFolder(kLessons);
    QVERIFY2(folder.isValid(), qPrintable(folder.error()));
    frmMESIMET &w = showEditor();
    MsgBoxAnswerer noMessage;
    // An arrow pressed while adding saves the new lesson first, here with an empty title.
    for (const char *s : {"add", "lesson=Pa titull.", "next"})
        step(&w, QString::fromUtf8(s));
    QCOMPARE(folder.lessons(), (kLessons + QList<Lesson>{{"", "Pa titull."}}));
    // The move goes on from the lesson current before the new one.
    QCOMPARE(titleBox(&w)->text(), kLessons[1].title);
    QCOMPARE(dataBar(&w)->Caption(), caption(2));
    QCOMPARE(noMessage.count(), 0);
}

void TestLessonEditor::addThenDeleteDropsTheNewLesson()
{
    // After "I ri" the boxes show the new, empty lesson: "Anulone" must not
    // delete the stored lesson hidden behind it.
    DictionaryFolder &folder = makeFolder(kLessons);
    QVERIFY2(folder.isValid(), qPrintable(folder.error()));
    frmMESIMET &w = showEditor();
    MsgBoxAnswerer noMessage;
    // The delete is pressed while a new lesson is being added. The editor drops the unsaved lesson
    // and returns to lesson 2, and the store keeps all three lessons.
    for (const char *s : {"next", "add", "delete"})
        step(&w, QString::fromUtf8(s));
    QCOMPARE(folder.lessons(), kLessons);
    QCOMPARE(titleBox(&w)->text(), kLessons[1].title);
    QCOMPARE(dataBar(&w)->Caption(), caption(2));
    QCOMPARE(noMessage.count(), 0);
}

void TestLessonEditor::saveTwice()
{
    DictionaryFolder &folder = makeFolder(kLessons);
    QVERIFY2(folder.isValid(), qPrintable(folder.error()));
    frmMESIMET &w = showEditor();
    MsgBoxAnswerer noMessage;
    // The second save has nothing new to write. It must leave the store as the first save did,
    // show no message and restore the pointer.
    for (const char *s : {"next", "lesson=Numrat: one = një.", "save", "save"})
        step(&w, QString::fromUtf8(s));
    QList<Lesson> expected = kLessons;
    expected[1].text = QStringLiteral("Numrat: one = një.");
    QCOMPARE(folder.lessons(), expected);
    QCOMPARE(lessonBox(&w)->toPlainText(), expected[1].text);
    QCOMPARE(dataBar(&w)->Caption(), caption(2));
    QCOMPARE(noMessage.count(), 0);
    QCOMPARE(ui::Screen.MousePointer(), int(ui::vbDefault));
}

// Each row names the arrow pressed before deleting, the lessons left in the store, the title shown
// afterwards and the caption position.
void TestLessonEditor::deleteMovesOn_data()
{
    QTest::addColumn<QString>("arrow");
    QTest::addColumn<QList<Lesson>>("file");
    QTest::addColumn<QString>("title");
    QTest::addColumn<int>("position");

    // Deleting lesson 2 of 3 moves on to lesson 3, which is now second, so the position is 2.
    QTest::newRow("middle: the next becomes current")
        << "next" << QList<Lesson>{kLessons[0], kLessons[2]} << kLessons[2].title << 2;
    // Deleting the last lesson, lesson 3, leaves lesson 2 as the new last, again at position 2.
    QTest::newRow("last: the new last becomes current")
        << "last" << QList<Lesson>{kLessons[0], kLessons[1]} << kLessons[1].title << 2;
}

void TestLessonEditor::deleteMovesOn()
{
    QFETCH(QString, arrow);
    DictionaryFolder &folder = makeFolder(kLessons);
    QVERIFY2(folder.isValid(), qPrintable(folder.error()));
    frmMESIMET &w = showEditor();
    step(&w, arrow);
    // Created after the arrow, so it counts only what the delete raises. A count of zero means the
    // delete asks no confirmation.
    MsgBoxAnswerer noQuestion;
    step(&w, QStringLiteral("delete"));
    QCOMPARE(noQuestion.count(), 0);
    QTEST(folder.lessons(), "file");
    QTEST(titleBox(&w)->text(), "title");
    QFETCH(int, position);
    QCOMPARE(dataBar(&w)->Caption(), caption(position));
}

void TestLessonEditor::deleteOfTheOnlyLessonIsRefused()
{
    const QList<Lesson> one{kLessons[0]};
    DictionaryFolder &folder = makeFolder(one);
    QVERIFY2(folder.isValid(), qPrintable(folder.error()));
    frmMESIMET &w = showEditor();
    MsgBoxAnswerer answer;
    // A delete on a store holding a single lesson is refused with one data error message, and the
    // lesson, the boxes and the caption all stay.
    step(&w, QStringLiteral("delete"));
    QCOMPARE(answer.count(), 1);
    QVERIFY2(answer.text().startsWith(kDataError + QStringLiteral("The last record")),
             qPrintable(answer.text()));
    QCOMPARE(folder.lessons(), one);
    QCOMPARE(titleBox(&w)->text(), one[0].title);
    QCOMPARE(lessonBox(&w)->toPlainText(), one[0].text);
    QCOMPARE(dataBar(&w)->Caption(), caption(1));
}

void TestLessonEditor::positionCaption_data()
{
    QTest::addColumn<int>("rows");
    QTest::addColumn<int>("nexts");
    QTest::addColumn<QString>("expected");

    // Twelve one-line lessons with nine "next" steps reach the tenth: the caption is the start
    // position 1 plus the number of steps.
    QTest::newRow("first lesson") << 12 << 0 << caption(1);
    QTest::newRow("tenth lesson") << 12 << 9 << caption(10);
    // With no rows there is no current lesson, and the caption shows position 0.
    QTest::newRow("no current lesson") << 0 << 0 << caption(0);
}

void TestLessonEditor::positionCaption()
{
    QFETCH(int, rows);
    QFETCH(int, nexts);
    QList<Lesson> lessons;
    for (int i = 1; i <= rows; ++i)
        lessons.append({QStringLiteral("Mesimi %1").arg(i), QString()});
    DictionaryFolder &folder = makeFolder(lessons);
    QVERIFY2(folder.isValid(), qPrintable(folder.error()));
    frmMESIMET &w = showEditor();
    for (int i = 0; i < nexts; ++i)
        step(&w, QStringLiteral("next"));
    QTEST(dataBar(&w)->Caption(), "expected");
}

void TestLessonEditor::longLessonRoundTrips()
{
    DictionaryFolder &folder = makeFolder(kLessons);
    QVERIFY2(folder.isValid(), qPrintable(folder.error()));
    frmMESIMET &w = showEditor();
    MsgBoxAnswerer noMessage;
    QString text;
    // Forty lines with non-ASCII letters. After every seventh line (7, 14, 21, 28 and 35) an extra
    // newline adds a blank line, so the text has 45 line breaks.
    for (int i = 1; i <= 40; ++i) {
        text += QStringLiteral("Rreshti %1: çelësi është në derë, ëndrra e çuditshme.").arg(i);
        text += i % 7 == 0 ? QStringLiteral("\n\n") : QStringLiteral("\n");
    }
    // Leading and trailing spaces at the very end check that the store does not trim the text.
    text += QStringLiteral("  Fundi me hapësira  ");
    step(&w, QStringLiteral("add"));
    typeInto(titleBox(&w), QStringLiteral("Çështje të gjata ë"));
    typeInto(lessonBox(&w), text);
    QCOMPARE(lessonBox(&w)->toPlainText(), text);
    step(&w, QStringLiteral("save"));
    // value(3) is the fourth lesson, the one just added after the three from kLessons.
    QCOMPARE(folder.lessons().value(3), (Lesson{QStringLiteral("Çështje të gjata ë"), text}));

    // Read back from the file: the same text, and saving it again changes nothing.
    step(&w, QStringLiteral("reread"));
    step(&w, QStringLiteral("last"));
    QCOMPARE(lessonBox(&w)->toPlainText(), text);
    step(&w, QStringLiteral("save"));
    QCOMPARE(folder.lessons().value(3).text, text);
    QCOMPARE(noMessage.count(), 0);
}

void TestLessonEditor::storedLessonSaved_data()
{
    QTest::addColumn<QString>("text");
    // The typed text is entered at the end of the stored text, and only when it is non-empty.
    QTest::addColumn<QString>("typed"); // at the end of the text
    QTest::addColumn<QString>("saved");

    const QString lines = QStringLiteral("Hyrje\n\nçka? ëmbël\n   e dhëmbë\n");
    QTest::newRow("lines, blank lines, ë and ç") << lines << QString() << lines;
    QTest::newRow("a tab") << "one\ttwo" << QString() << "one\ttwo";
    // A no-break space must be kept as it is and not turned into an ordinary space.
    QTest::newRow("a no-break space") << "10\u00A0km" << QString() << "10\u00A0km";
    QTest::newRow("Windows line ends") << "rreshti 1\r\nrreshti 2\r\n"
                                       << QString() << "rreshti 1\r\nrreshti 2\r\n";
    // The stored text uses CRLF line ends, and the newline typed before "fund" is saved as CRLF as
    // well. The no-break space is unchanged.
    QTest::newRow("edited: its line ends and no-break spaces kept")
        << "10\u00A0km\r\nrruge"
        << "\nfund"
        << "10\u00A0km\r\nrruge\r\nfund";
}

void TestLessonEditor::storedLessonSaved()
{
    QFETCH(QString, text);
    QFETCH(QString, typed);
    DictionaryFolder &folder = makeFolder(QList<Lesson>{{QStringLiteral("Mesimi"), text}});
    QVERIFY2(folder.isValid(), qPrintable(folder.error()));
    frmMESIMET &w = showEditor();
    MsgBoxAnswerer noMessage;
    if (!typed.isEmpty()) {
        lessonBox(&w)->setFocus();
        lessonBox(&w)->moveCursor(QTextCursor::End);
        // Unlike setPlainText, this types key by key, so the box sees the same input as from a
        // user.
        testsupport::typeText(lessonBox(&w), typed);
    }
    step(&w, QStringLiteral("save"));
    QFETCH(QString, saved);
    QCOMPARE(folder.lessons(), (QList<Lesson>{{QStringLiteral("Mesimi"), saved}}));
    QCOMPARE(noMessage.count(), 0);
}

void TestLessonEditor::rereadShowsTheFileAnew()
{
    DictionaryFolder &folder = makeFolder(kLessons);
    QVERIFY2(folder.isValid(), qPrintable(folder.error()));
    frmMESIMET &w = showEditor();
    step(&w, QStringLiteral("last"));
    // The title of row 1 is changed straight in the database while the editor shows the last
    // lesson. An empty string from execSql means the statement ran.
    QCOMPARE(
        execSql(folder.databasePath(),
                QStringLiteral("UPDATE MESIMET SET TITULLI = 'Mesimi i pare' WHERE rowid = 1")),
        QString());
    // Reread shows the changed title and returns to position 1.
    step(&w, QStringLiteral("reread"));
    QCOMPARE(titleBox(&w)->text(), QStringLiteral("Mesimi i pare"));
    QCOMPARE(dataBar(&w)->Caption(), caption(1));
}

void TestLessonEditor::gridButtonShowsTheGrid()
{
    DictionaryFolder &folder = makeFolder(kLessons);
    QVERIFY2(folder.isValid(), qPrintable(folder.error()));
    frmMESIMET &w = showEditor();
    step(&w, QStringLiteral("next"));
    // clickGridButton can fail with its own check and return. Only the test's own return stops it,
    // which is why the failure flag is checked next.
    clickGridButton(w);
    if (QTest::currentTestFailed())
        return;
    // Showing the grid does not move the current lesson, which stays at position 2.
    QCOMPARE(dataBar(&w)->Caption(), caption(2));
}

void TestLessonEditor::pointerAroundValidateRepositionAndUnload()
{
    DictionaryFolder &folder = makeFolder(kLessons);
    QVERIFY2(folder.isValid(), qPrintable(folder.error()));
    frmMESIMET &w = showEditor();
    // Validate comes before a move and Reposition after it. The editor is checked for showing the
    // hourglass during Validate and the default pointer again by the time Reposition fires.
    QList<int> seen; // the pointer right after each Validate and each Reposition
    data::DataControl *control = dataBar(&w)->control();
    // Validate's two int reference arguments are ignored; the lambda only records the pointer.
    connect(control, &data::DataControl::Validate, this,
            [&seen](int &, int &) { seen.append(ui::Screen.MousePointer()); });
    connect(control, &data::DataControl::Reposition, this,
            [&seen] { seen.append(ui::Screen.MousePointer()); });
    step(&w, QStringLiteral("last"));
    QCOMPARE(seen, (QList<int>{ui::vbHourglass, ui::vbDefault}));
    step(&w, QStringLiteral("lesson=x"));
    seen.clear();
    // Unloading with typed text raises a single Validate, with no Reposition after it. The typed
    // "x" is saved into lesson 3, value(2), and the pointer and the override cursor are both
    // cleared afterwards.
    ui::Forms::Unload<frmMESIMET>();
    // Closing validates (and saves the typing) like any other action.
    QCOMPARE(seen, QList<int>{ui::vbHourglass});
    QCOMPARE(ui::Screen.MousePointer(), int(ui::vbDefault));
    QVERIFY(!QApplication::overrideCursor());
    QCOMPARE(folder.lessons().value(2).text, QStringLiteral("x"));
}

void TestLessonEditor::failedActionsLeaveEverythingAsItWas_data()
{
    // Each row names how the store is broken, the steps run before that, the action that must fail
    // and the message text after kDataError.
    QTest::addColumn<QString>("fault");
    QTest::addColumn<QStringList>("before");
    QTest::addColumn<QString>("action");
    QTest::addColumn<QString>("text"); // part of the message after the prefix

    const QString noRecord = QStringLiteral("No current record.");
    const QString readOnly = QStringLiteral("is read-only; the change was not saved.");
    // An empty table has no current record, so both save and delete fail with the same message.
    QTest::newRow("empty table, save")
        << "empty" << QStringList{"title=Mesimi"} << "save" << noRecord;
    QTest::newRow("empty table, delete") << "empty" << QStringList{} << "delete" << noRecord;
    QTest::newRow("read-only, save")
        << "read-only" << QStringList{"next", "lesson=Numrat."} << "save" << readOnly;
    QTest::newRow("read-only, save of a new lesson")
        << "read-only" << QStringList{"add", "title=Mesimi 4"} << "save" << readOnly;
    QTest::newRow("read-only, delete")
        << "read-only" << QStringList{"next"} << "delete" << readOnly;
    QTest::newRow("file replaced by a non-database, reread")
        << "not a database" << QStringList{"next"} << "reread"
        << "is not a dictionary database";
    QTest::newRow("table gone, reread") << "no table" << QStringList{"next"} << "reread"
                                        << "There is no table 'MESIMET'";
}

void TestLessonEditor::failedActionsLeaveEverythingAsItWas()
{
    QFETCH(QString, fault);
    QFETCH(QStringList, before);
    QFETCH(QString, action);
    QFETCH(QString, text);

    // The empty rows start from a store with no lessons, and every other row starts from the three
    // in kLessons.
    DictionaryFolder &folder =
        makeFolder(fault == QLatin1String("empty") ? QList<Lesson>{} : kLessons);
    QVERIFY2(folder.isValid(), qPrintable(folder.error()));
    const QString path = folder.databasePath();
    frmMESIMET &w = showEditor();
    for (const QString &s : before)
        step(&w, s);

    // The file is broken after the steps run, so those steps work on a sound store and only the
    // checked action meets the fault.
    breakFile(&w, fault, path, QStringLiteral("MESIMET"));
    if (QTest::currentTestFailed())
        return;

    // Snapshot of the store, the boxes, the caption and the adding flag, taken after the fault and
    // before the action. The action must leave all of them exactly as they were.
    const QList<Lesson> file = folder.lessons();
    const QString title = titleBox(&w)->text();
    const QString lesson = lessonBox(&w)->toPlainText();
    const QString position = dataBar(&w)->Caption();
    const bool adding = dataBar(&w)->Recordset()->isAdding();

    MsgBoxAnswerer answer;
    step(&w, action);
    // Checks that exactly one message appears and that its text starts with the prefix followed by
    // the row's text.
    checkOneDataError(answer, kDataError, text);
    if (QTest::currentTestFailed())
        return;

    // The failure must not unload the form, and the pointer must be back to the default.
    QVERIFY(ui::Forms::isLoaded<frmMESIMET>());
    QCOMPARE(folder.lessons(), file);
    QCOMPARE(titleBox(&w)->text(), title);
    QCOMPARE(lessonBox(&w)->toPlainText(), lesson);
    QCOMPARE(dataBar(&w)->Caption(), position);
    QCOMPARE(dataBar(&w)->Recordset()->isAdding(), adding);
    QCOMPARE(ui::Screen.MousePointer(), int(ui::vbDefault));
}

void TestLessonEditor::failedArrowSaveShowsOneMessage()
{
    DictionaryFolder &folder = makeFolder(kLessons);
    QVERIFY2(folder.isValid(), qPrintable(folder.error()));
    frmMESIMET &w = showEditor();
    // The connection is made read-only before the edit, so the save that the "next" step triggers
    // fails.
    QVERIFY(makeConnectionReadOnly(&w));
    step(&w, QStringLiteral("lesson=Ndryshuar."));
    MsgBoxAnswerer answer;
    step(&w, QStringLiteral("next"));
    QCOMPARE(answer.count(), 1);
    // Only one message appears, not one per failed step. It starts with the prefix and a quote,
    // and the editor stays on lesson 1 with the typed text still in the box.
    QVERIFY2(answer.text().startsWith(kDataError + QLatin1Char('\'')), qPrintable(answer.text()));
    QCOMPARE(answer.title(), QStringLiteral("tervak"));
    QCOMPARE(folder.lessons(), kLessons);
    QCOMPARE(lessonBox(&w)->toPlainText(), QStringLiteral("Ndryshuar."));
    QCOMPARE(dataBar(&w)->Caption(), caption(1));
}

void TestLessonEditor::placementRule_data()
{
    QTest::addColumn<double>("screenWidth");
    QTest::addColumn<double>("screenHeight");
    QTest::addColumn<double>("left");
    QTest::addColumn<double>("top");

    // Left is half of what the screen width leaves beside the 7350 twips form: (15360 − 7350) / 2
    // = 4005, and (12000 − 7350) / 2 = 2325.
    QTest::newRow("15360 x 11520") << 15360.0 << 11520.0 << 4005.0 << 1620.0;
    // Top drops by half of any drop in height: 11520 high gives 1620, 8280 gives 0 and 7200 gives
    // (7200 − 8280) / 2 = −540, above the client area.
    QTest::newRow("7200 high: above the client area") << 15360.0 << 7200.0 << 4005.0 << -540.0;
    QTest::newRow("8280 high: at its top edge") << 12000.0 << 8280.0 << 2325.0 << 0.0;
}

void TestLessonEditor::placementRule()
{
    // Reads the rows of placementRule_data and checks each against the form's 7350 by 6210 size,
    // with 1.5 passed as the third argument.
    checkPlacementRule(7350, 6210, 1.5);
}

void TestLessonEditor::placedAboveTheClientAreaAndReachable()
{
    // The headless screen from initMain is 800 by 480 pixels, or 12000 by 7200 twips, which
    // matches the −540 top in placementRule_data.
    QCOMPARE(ui::Screen.Width(), 12000.0);
    QCOMPARE(ui::Screen.Height(), 7200.0);
    DictionaryFolder &folder = makeFolder(kLessons);
    QVERIFY2(folder.isValid(), qPrintable(folder.error()));
    frmMESIMET &w = showEditor();
    QCOMPARE(w.Left(), 2325.0);
    QCOMPARE(w.Top(), -540.0);
    // The part above the client area can be scrolled to.
    QScrollBar *vertical = m_frame->mdiArea()->verticalScrollBar();
    QVERIFY(vertical->isVisible());
    QVERIFY(vertical->minimum() < vertical->maximum());
}

// Qt Test calls the static initMain before it creates the application, so the headless screen is
// in place before any widget exists.
QTEST_MAIN(TestLessonEditor)
#include "tst_frmmesimet.moc"
