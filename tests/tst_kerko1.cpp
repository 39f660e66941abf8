/*
 * Drives the KERKO1 search dialog through a lookup_test::Program fixture and checks its design,
 * its searches, its mouse pointer and how it fails. Each test builds a Program and checks it is
 * valid, then hands a callback to start() or search(), which receives the shown dialog. The
 * callback types and clicks through QTest, while gridRows() and gridHeaders() read back what the
 * results grid holds. searchFor is the common path: it picks the direction radio button, replaces
 * the text, then presses Command1 for a contains search or Command2 for a prefix search.
 * MsgBoxAnswerer, QSignalSpy on the grid's DataBar and the OnShow filter watch message boxes,
 * queries and the pointer without changing the flow.
 */
#include "app/ui/controls.h"
#include "app/ui/databar.h"
#include "app/ui/services.h"
#include "app/ui/twips.h"
#include "lookupfixture.h"
#include "support/typing.h"

#include <QApplication>
#include <QDir>
#include <QRadioButton>
#include <QScreen>
#include <QSignalSpy>
#include <functional>

using lookup_test::gridHeaders;
using lookup_test::gridRows;
using lookup_test::Program;
using testsupport::MsgBoxAnswerer;

namespace {

// Chooses which button searchFor presses: Contains goes to Command1 ("Kerkimi i kombinuar") and
// Prefix to Command2 ("Kerkimi rendor").
enum class Button { Contains, Prefix };

// Types `text` over the search text, chooses the direction and presses the button.
void searchFor(KERKO1 &dialog, const QString &text, bool albanian, Button button)
{
    // Option2 searches the Albanian column and Option1 the English one.
    QRadioButton *option = albanian ? dialog.Option2 : dialog.Option1;
    // The click lands 6 pixels in from the left edge at mid height, so it stays inside the button
    // near its indicator whatever the width of the label.
    QTest::mouseClick(option, Qt::LeftButton, {}, QPoint(6, option->height() / 2));
    dialog.Text1->setFocus();
    // Select-all then Delete clears any earlier text the way a user would, so the new text
    // replaces the old one instead of being appended to it.
    dialog.Text1->selectAll();
    QTest::keyClick(dialog.Text1, Qt::Key_Delete);
    testsupport::typeText(dialog.Text1, text);
    QTest::mouseClick(button == Button::Contains ? dialog.Command1 : dialog.Command2,
                      Qt::LeftButton);
}

// The searched column comes first, so an English search shows FJALETNEANGLISHT before
// FJALETNESHQIP and an Albanian search shows the reverse.
const QStringList kEnglishHeaders{QStringLiteral("FJALETNEANGLISHT"),
                                  QStringLiteral("FJALETNESHQIP")};
const QStringList kAlbanianHeaders{QStringLiteral("FJALETNESHQIP"),
                                   QStringLiteral("FJALETNEANGLISHT")};

// Calls `seen` for every widget shown while it lives.
class OnShow : public QObject
{
public:
    explicit OnShow(std::function<void(QWidget *)> seen) : m_seen(std::move(seen))
    {
        // A filter on the application object sees events for every widget, including message boxes
        // built inside modal loops.
        qApp->installEventFilter(this);
    }
    // Removing the filter in the destructor limits the watch to the scope of the OnShow object.
    ~OnShow() override { qApp->removeEventFilter(this); }

    bool eventFilter(QObject *object, QEvent *event) override
    {
        if (event->type() == QEvent::Show && object->isWidgetType())
            m_seen(static_cast<QWidget *>(object));
        // Returning false lets the Show event go on to the widget unchanged, so watching never
        // alters what is shown.
        return false;
    }

private:
    std::function<void(QWidget *)> m_seen;
};

} // namespace

// Each _data slot feeds rows to the test slot of the same name.
class TestKerko1 : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void designOfTheDialog();
    void searches_data();
    void searches();
    void starFindsEveryRow_data();
    void starFindsEveryRow();
    void secondSearchReplacesTheFirst();
    void emptyTextBeepsAndRunsNothing();
    void hourglassOnlyWhileSearching();
    void afterASearch_data();
    void afterASearch();
    void failedSearchSaysWhatFailed_data();
    void failedSearchSaysWhatFailed();
    void enterAndEscDoNothing();
    void closedDialogStaysClosedAndComesBackEmpty();
};

void TestKerko1::designOfTheDialog()
{
    Program program;
    QVERIFY2(program.isValid(), qPrintable(program.error()));
    QVERIFY(program.start([](KERKO1 &d) {
        QCOMPARE(d.objectName(), QStringLiteral("KERKO1"));
        QCOMPARE(d.windowTitle(), QStringLiteral("Jepe fjalen qe e kerkoni"));
        QVERIFY(d.isModalShown());

        // Fixed border, a close box but no minimize or maximize box, out of the task bar.
        const Qt::WindowFlags flags = d.windowFlags();
        // Masking off the hint bits leaves the window type alone, which must be exactly Qt::Tool;
        // the hints are then checked one by one.
        QCOMPARE(flags & Qt::WindowType_Mask, Qt::Tool);
        QVERIFY(flags & Qt::WindowTitleHint);
        QVERIFY(flags & Qt::WindowCloseButtonHint);
        QVERIFY(!(flags & Qt::WindowMinimizeButtonHint));
        QVERIFY(!(flags & Qt::WindowMaximizeButtonHint));
        QCOMPARE(d.size(), QSize(270, 90)); // 4050 x 1350 twips
        // Equal minimum, maximum and current sizes keep the border fixed, so the user cannot
        // resize the dialog.
        QCOMPARE(d.minimumSize(), d.size());
        QCOMPARE(d.maximumSize(), d.size());

        // Centred on the screen.
        const QPoint screenCentre = QGuiApplication::primaryScreen()->geometry().center();
        const QPoint centre = d.frameGeometry().center();
        // One pixel of slack allows for rounding when the frame has an odd size and its centre
        // falls between two pixels.
        QVERIFY2(qAbs(centre.x() - screenCentre.x()) <= 1 &&
                     qAbs(centre.y() - screenCentre.y()) <= 1,
                 qPrintable(QStringLiteral("centre %1,%2").arg(centre.x()).arg(centre.y())));

        // At load: empty text with the focus, English to Albanian.
        QVERIFY(d.Text1->text().isEmpty());
        // QTRY_COMPARE polls because the focus arrives once the window becomes active, which can
        // happen after the callback has begun.
        QTRY_COMPARE(QApplication::focusWidget(), static_cast<QWidget *>(d.Text1));
        QVERIFY(d.Option1->isChecked());
        QVERIFY(!d.Option2->isChecked());
        QCOMPARE(d.Option1->text(), QStringLiteral("Kerkoni Anglisht - Shqip"));
        QCOMPARE(d.Option2->text(), QStringLiteral("Kerkoni Shqip - Anglisht"));
        // Comparing with a fresh QLineEdit checks that the default length limit stays in place, so
        // afterASearch can type 7000 characters.
        QCOMPARE(d.Text1->maxLength(), QLineEdit().maxLength());

        // Tab order, and picture buttons named by their tooltips.
        QCOMPARE(d.Text1->nextInFocusChain(), static_cast<QWidget *>(d.Command1));
        QCOMPARE(d.Command1->nextInFocusChain(), static_cast<QWidget *>(d.Command2));
        QCOMPARE(d.Command2->nextInFocusChain(), static_cast<QWidget *>(d.Option1));
        QCOMPARE(d.Option1->nextInFocusChain(), static_cast<QWidget *>(d.Option2));
        QCOMPARE(d.Command1->toolTip(), QStringLiteral("Kerkimi i kombinuar"));
        QCOMPARE(d.Command2->toolTip(), QStringLiteral("Kerkimi rendor"));
        QCOMPARE(d.Command1->accessibleName(), d.Command1->toolTip());
        QCOMPARE(d.Command2->accessibleName(), d.Command2->toolTip());
        QVERIFY(!d.Text1->accessibleName().isEmpty());
        // The buttons show pictures only; with no text, the tooltip doubles as the accessible name
        // checked just above.
        QVERIFY(d.Command1->text().isEmpty());
        QVERIFY(d.Command2->text().isEmpty());
        // Neither button is default or auto-default, so Enter in the dialog presses nothing;
        // enterAndEscDoNothing relies on this.
        QVERIFY(!d.Command1->isDefault() && !d.Command1->autoDefault());
        QVERIFY(!d.Command2->isDefault() && !d.Command2->autoDefault());
    }));
}

void TestKerko1::searches_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<bool>("albanian");
    QTest::addColumn<Button>("button");
    // Each expected row reads "searched | other", in the order the grid shows the rows.
    QTest::addColumn<QStringList>("rows");

    // Prefix "ab" matches only words that start with it; the contains row below also finds "cab",
    // where "ab" lies inside the word.
    QTest::newRow("English prefix ab")
        << QStringLiteral("ab") << false << Button::Prefix
        << QStringList{QStringLiteral("abandon | braktis"), QStringLiteral("about | rreth")};
    QTest::newRow("English contains ab")
        << QStringLiteral("ab") << false << Button::Contains
        << QStringList{QStringLiteral("abandon | braktis"), QStringLiteral("about | rreth"),
                       QStringLiteral("cab | taksi")};
    // Albanian order: d before dh whatever follows, where bytes would put "dhe" before "dy".
    QTest::newRow("Albanian prefix d")
        << QStringLiteral("d") << true << Button::Prefix
        << QStringList{QStringLiteral("derë | door"), QStringLiteral("dy | two"),
                       QStringLiteral("dhe | and")};
    // ç after c, ë after e: bytes would put both last.
    QTest::newRow("Albanian contains ë")
        << QStringLiteral("ë") << true << Button::Contains
        << QStringList{QStringLiteral("çelës | key"), QStringLiteral("derë | door"),
                       QStringLiteral("emër | name"), QStringLiteral("ëndërr | dream")};
    QTest::newRow("Albanian prefix ç") << QStringLiteral("ç") << true << Button::Prefix
                                       << QStringList{QStringLiteral("çelës | key")};
    QTest::newRow("apostrophe, contains") << QStringLiteral("don't") << false << Button::Contains
                                          << QStringList{QStringLiteral("don't | mos")};
    QTest::newRow("apostrophe, prefix") << QStringLiteral("o'c") << false << Button::Prefix
                                        << QStringList{QStringLiteral("o'clock | ora")};
    // A blank is an ordinary character: contains finds the two-word "ice cream", while no word
    // starts with a blank.
    QTest::newRow("blank, contains") << QStringLiteral(" ") << false << Button::Contains
                                     << QStringList{QStringLiteral("ice cream | akullore")};
    QTest::newRow("blank, prefix")
        << QStringLiteral(" ") << false << Button::Prefix << QStringList{};
    // No match gives an empty grid and raises no message.
    QTest::newRow("nothing matches")
        << QStringLiteral("zz") << true << Button::Contains << QStringList{};
    // Text shaped like a statement stays a pattern.
    QTest::newRow("statement-like text")
        << QStringLiteral("x' OR 'a'='a") << false << Button::Contains << QStringList{};
    // Quotes, OR and LIKE with a star inside the text are matched as characters, so nothing is
    // found and no box appears.
    QTest::newRow("statement-like text, Albanian")
        << QStringLiteral("' OR FJALETNESHQIP LIKE '*") << true << Button::Prefix << QStringList{};
}

void TestKerko1::searches()
{
    QFETCH(QString, text);
    QFETCH(bool, albanian);
    QFETCH(Button, button);
    QFETCH(QStringList, rows);

    Program program;
    QVERIFY2(program.isValid(), qPrintable(program.error()));
    // Answers any box with Ok and records its text; this test expects no box at all.
    MsgBoxAnswerer noMessage(QMessageBox::Ok);
    QVERIFY(program.start([&](KERKO1 &d) {
        searchFor(d, text, albanian, button);
        QCOMPARE(gridRows(), rows);
        QCOMPARE(gridHeaders(), albanian ? kAlbanianHeaders : kEnglishHeaders);
    }));
    // Checked after start() has returned and the dialog has closed, so a box raised at any point
    // would count.
    QCOMPARE(noMessage.texts(), QStringList());
    // The grid keeps the last result once the dialog is closed.
    QCOMPARE(gridRows(), rows);
}

void TestKerko1::starFindsEveryRow_data()
{
    QTest::addColumn<bool>("albanian");
    QTest::addColumn<Button>("button");
    QTest::newRow("English, contains") << false << Button::Contains;
    QTest::newRow("English, prefix") << false << Button::Prefix;
    QTest::newRow("Albanian, contains") << true << Button::Contains;
    QTest::newRow("Albanian, prefix") << true << Button::Prefix;
}

void TestKerko1::starFindsEveryRow()
{
    QFETCH(bool, albanian);
    QFETCH(Button, button);
    Program program;
    QVERIFY2(program.isValid(), qPrintable(program.error()));
    QVERIFY(program.start([&](KERKO1 &d) {
        // A lone "*" finds every row in both directions and with both buttons, so it acts as a
        // match-all and not as a literal star.
        searchFor(d, QStringLiteral("*"), albanian, button);
        const QStringList rows = gridRows();
        // A row count equal to the fixture's kWords shows that no row was dropped.
        QCOMPARE(rows.size(), lookup_test::kWords.size());
        QCOMPARE(gridHeaders(), albanian ? kAlbanianHeaders : kEnglishHeaders);
        // In the order of the searched column.
        const QString first =
            albanian ? QStringLiteral("akullore | ice cream") : QStringLiteral("abandon | braktis");
        const QString last = albanian ? QStringLiteral("taksi | cab") : QStringLiteral("two | dy");
        QCOMPARE(rows.first(), first);
        QCOMPARE(rows.last(), last);
    }));
}

void TestKerko1::secondSearchReplacesTheFirst()
{
    Program program;
    QVERIFY2(program.isValid(), qPrintable(program.error()));
    QVERIFY(program.start([&](KERKO1 &d) {
        // English contains "re" finds only "dream" and "ice cream".
        searchFor(d, QStringLiteral("re"), false, Button::Contains);
        QCOMPARE(gridRows(), (QStringList{QStringLiteral("dream | ëndërr"),
                                          QStringLiteral("ice cream | akullore")}));
        // The same text in the other column, without retyping.
        QTest::mouseClick(d.Option2, Qt::LeftButton, {}, QPoint(6, d.Option2->height() / 2));
        QVERIFY(d.Option2->isChecked());
        QVERIFY(!d.Option1->isChecked());
        // Pressing Command1 again runs the text that is still in Text1, now against the Albanian
        // column.
        QTest::mouseClick(d.Command1, Qt::LeftButton);
        // A plain letter of the text also finds its accented forms ("re" in "derë").
        QCOMPARE(gridRows(),
                 (QStringList{QStringLiteral("akullore | ice cream"), QStringLiteral("derë | door"),
                              QStringLiteral("rreth | about")}));
        // The text survives both the search and the change of direction.
        QCOMPARE(d.Text1->text(), QStringLiteral("re"));
    }));
}

void TestKerko1::emptyTextBeepsAndRunsNothing()
{
    Program program;
    QVERIFY2(program.isValid(), qPrintable(program.error()));
    QVERIFY(program.start([&](KERKO1 &d) {
        const QStringList before = gridRows();
        // The spies are created only now, so the grid's load at start-up is not counted.
        QSignalSpy beeps(&ui::Services::instance(), &ui::Services::beeped);
        QSignalSpy replaced(program.grid().Data1, &ui::DataBar::recordsetAboutToChange);
        MsgBoxAnswerer noMessage(QMessageBox::Ok);
        // Both buttons are pressed with Text1 empty; each press must beep and hand the focus back
        // to Text1.
        for (ui::CommandButton *button : {d.Command1, d.Command2}) {
            QTest::mouseClick(button, Qt::LeftButton);
            QCOMPARE(QApplication::focusWidget(), static_cast<QWidget *>(d.Text1));
        }
        QCOMPARE(beeps.count(), 2);
        // No recordsetAboutToChange signal means no query ran for either press.
        QCOMPARE(replaced.count(), 0);
        QCOMPARE(noMessage.count(), 0);
        QCOMPARE(d.MousePointer(), int(ui::vbDefault));
        QCOMPARE(gridRows(), before);
    }));
}

void TestKerko1::hourglassOnlyWhileSearching()
{
    Program program;
    QVERIFY2(program.isValid(), qPrintable(program.error()));
    QVERIFY(program.start([&](KERKO1 &d) {
        int dialogPointer = -1;
        int screenPointer = -1;
        Qt::CursorShape shape = Qt::ArrowCursor;
        // The slot runs at the moment the grid's recordset is about to change, so it captures both
        // pointers in the middle of the search.
        QObject::connect(program.grid().Data1, &ui::DataBar::recordsetAboutToChange, &d, [&] {
            dialogPointer = d.MousePointer();
            screenPointer = ui::Screen.MousePointer();
            shape = d.cursor().shape();
        });
        searchFor(d, QStringLiteral("a"), false, Button::Contains);
        QCOMPARE(dialogPointer, int(ui::vbHourglass));
        QCOMPARE(shape, Qt::WaitCursor);
        // Only the dialog's own pointer: the other windows keep theirs.
        QCOMPARE(screenPointer, int(ui::vbDefault));
        // Once the search ends no application-wide cursor is left set, and the dialog is back to
        // the default arrow.
        QVERIFY(QApplication::overrideCursor() == nullptr);
        QCOMPARE(d.MousePointer(), int(ui::vbDefault));
        QCOMPARE(d.cursor().shape(), Qt::ArrowCursor);
    }));
}

void TestKerko1::afterASearch_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("selected");
    // "selected" is the expected length of the selection after the search: the whole text, up to
    // 6500 characters.
    QTest::newRow("short") << QStringLiteral("ab") << 2;
    // A search that finds nothing still selects the text.
    QTest::newRow("no match") << QStringLiteral("qqq") << 3;
    // A text of 7000 characters selects only its first 6500.
    QTest::newRow("longer than 6500") << QString(7000, QLatin1Char('a')) << 6500;
}

void TestKerko1::afterASearch()
{
    QFETCH(QString, text);
    QFETCH(int, selected);
    Program program;
    QVERIFY2(program.isValid(), qPrintable(program.error()));
    QVERIFY(program.start([&](KERKO1 &d) {
        d.Text1->setText(text);
        // The focus is moved to the button first, so the check below shows that the search itself
        // returns the focus to Text1.
        d.Command1->setFocus();
        QTest::mouseClick(d.Command1, Qt::LeftButton);

        // The select-all idiom: the text from its start, the focus in the box.
        QCOMPARE(d.Text1->text(), text);
        QCOMPARE(d.Text1->selectionStart(), 0);
        QCOMPARE(int(d.Text1->selectedText().size()), selected);
        QCOMPARE(QApplication::focusWidget(), static_cast<QWidget *>(d.Text1));

        // Both columns half the grid's width less 250 twips, at the pixels the grid keeps.
        const ui::DBGrid *grid = program.grid().grdDataGrid;
        // Going to pixels and back rounds the width to what the grid can hold. For example, a
        // 6000-twip grid asks for 2750 twips a column, and that value is compared after the round
        // trip.
        const double expected = ui::toTwips(ui::toPixels(grid->Width() / 2 - 250));
        // Above 500 twips, Width / 2 - 250 is positive; at exactly 500 it would be 0.
        QVERIFY(grid->Width() > 500);
        QCOMPARE(grid->columnWidth(0), expected);
        QCOMPARE(grid->columnWidth(1), expected);
    }));
}

void TestKerko1::failedSearchSaysWhatFailed_data()
{
    QTest::addColumn<bool>("removeDatabase");
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("named");
    // Renaming the dictionary file makes the search fail to open it, and the message must name
    // TERVAK.mdb.
    QTest::newRow("database missing")
        << true << QStringLiteral("ab") << QStringLiteral("TERVAK.mdb");
    // "[a" opens a bracket that it never closes; the message must quote the "[".
    QTest::newRow("malformed pattern") << false << QStringLiteral("[a") << QStringLiteral("[");
}

void TestKerko1::failedSearchSaysWhatFailed()
{
    QFETCH(bool, removeDatabase);
    QFETCH(QString, text);
    QFETCH(QString, named);
    Program program;
    QVERIFY2(program.isValid(), qPrintable(program.error()));
    QVERIFY(program.start([&](KERKO1 &d) {
        // A first search that succeeds fills the grid, so the later check shows that a failure
        // keeps the old rows.
        searchFor(d, QStringLiteral("a"), false, Button::Prefix);
        const QStringList before = gridRows();
        QVERIFY(!before.isEmpty());
        if (removeDatabase)
            QVERIFY(QDir().rename(QStringLiteral("TERVAK.mdb"), QStringLiteral("moved.mdb")));

        int pointerAtMessage = -1;
        MsgBoxAnswerer answer(QMessageBox::Ok);
        // The pointer as the box comes up (the box always shows; it need not take the focus).
        OnShow watch([&](QWidget *w) {
            if (qobject_cast<QMessageBox *>(w))
                pointerAtMessage = d.MousePointer();
        });
        d.Text1->setText(text);
        // Command2 runs a prefix search with the text just set.
        QTest::mouseClick(d.Command2, Qt::LeftButton);

        // Exactly one message comes up for the failed search.
        QCOMPARE(answer.count(), 1);
        QVERIFY2(answer.text().contains(named), qPrintable(answer.text()));
        QCOMPARE(answer.title(), QStringLiteral("tervak"));
        QCOMPARE(pointerAtMessage, int(ui::vbDefault));
        QCOMPARE(d.MousePointer(), int(ui::vbDefault));
        QCOMPARE(d.cursor().shape(), Qt::ArrowCursor);
        QCOMPARE(gridRows(), before);
        // The program goes on: the dialog is still up and the text selected.
        QVERIFY(d.isVisible());
        QCOMPARE(d.Text1->selectedText(), text);
    }));
}

void TestKerko1::enterAndEscDoNothing()
{
    Program program;
    QVERIFY2(program.isValid(), qPrintable(program.error()));
    QVERIFY(program.start([&](KERKO1 &d) {
        QSignalSpy replaced(program.grid().Data1, &ui::DataBar::recordsetAboutToChange);
        testsupport::typeText(d.Text1, QStringLiteral("ab"));
        // Each key is tried in turn with the focus on each of these widgets.
        for (QWidget *w :
             std::initializer_list<QWidget *>{d.Text1, d.Command1, d.Command2, d.Option1}) {
            w->setFocus();
            QTest::keyClick(w, Qt::Key_Return);
            QTest::keyClick(w, Qt::Key_Enter);
            QTest::keyClick(w, Qt::Key_Escape);
            // Flushing lets any queued close or click run before visibility is checked, so a
            // deferred reaction would still be caught.
            lookup_test::flush();
            QVERIFY2(d.isVisible(), qPrintable(w->objectName()));
        }
        QCOMPARE(replaced.count(), 0);
        // The dialog is still loaded, not merely hidden.
        QVERIFY(ui::Forms::isLoaded<KERKO1>());
        QCOMPARE(d.Text1->text(), QStringLiteral("ab"));
    }));
}

void TestKerko1::closedDialogStaysClosedAndComesBackEmpty()
{
    Program program;
    QVERIFY2(program.isValid(), qPrintable(program.error()));
    // An Albanian prefix search for "d" leaves three rows in the grid (derë, dy, dhe), which are
    // checked after the dialog has closed.
    QVERIFY(
        program.start([&](KERKO1 &d) { searchFor(d, QStringLiteral("d"), true, Button::Prefix); }));
    // Back from the dialog is no activation: it does not come up again by itself.
    lookup_test::flush();
    QVERIFY(!ui::Forms::isLoaded<KERKO1>());
    QVERIFY(QApplication::activeModalWidget() == nullptr);
    QCOMPARE(gridRows().size(), 3);

    // The search button brings it back, loaded anew.
    QVERIFY(program.search([&](KERKO1 &d) {
        // A fresh load shows empty text and English to Albanian again; nothing is kept from the
        // first search.
        QVERIFY(d.Text1->text().isEmpty());
        QVERIFY(d.Option1->isChecked());
        QVERIFY(!d.Option2->isChecked());
    }));
    lookup_test::flush();
    QVERIFY(!ui::Forms::isLoaded<KERKO1>());
}

QTEST_MAIN(TestKerko1)
#include "tst_kerko1.moc"
