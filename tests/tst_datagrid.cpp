/*
 * Tests the grid window of the word-lookup program through a fixture Program that starts the whole
 * application and hands out its main and grid windows. Each test builds its own Program, checks
 * that it is valid and started, and then drives the grid window. The tests cover the window's
 * layout, its resize arithmetic in twips, the save prompt when an edited row is left, the search
 * button bringing back the modal dialog, and the help button launching an external viewer.
 * MsgBoxAnswerer answers message boxes so no test blocks, and a spy on the Services singleton's
 * shellStarted signal records external commands.
 */
#include "app/ui/controls.h"
#include "app/ui/databar.h"
#include "app/ui/services.h"
#include "app/ui/twips.h"
#include "lookupfixture.h"
#include "support/typing.h"

#include <QApplication>
#include <QHeaderView>
#include <QLineEdit>
#include <QMdiSubWindow>
#include <QSignalSpy>

using lookup_test::gridHeaders;
using lookup_test::gridRows;
using lookup_test::Program;
using testsupport::MsgBoxAnswerer;
using testsupport::WordPair;

// Qt Test runs each private slot as a test function, and runs each slot with a _data twin once per
// row that the twin adds.
class TestDataGrid : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void designOfTheWindow();
    void resizeArithmetic_data();
    void resizeArithmetic();
    void changedRowAsksBeforeItIsWritten_data();
    void changedRowAsksBeforeItIsWritten();
    void searchButtonBringsTheDialogBack();
    void helpButtonStartsTheViewer();
};

void TestDataGrid::designOfTheWindow()
{
    Program program;
    QVERIFY2(program.isValid(), qPrintable(program.error()));
    QVERIFY(program.start());
    frmDataGrid &w = program.grid();

    QCOMPARE(w.Caption(), QStringLiteral("TERVAK"));
    QCOMPARE(w.WindowState(), int(ui::vbMaximized));
    QVERIFY(w.subWindow());
    QCOMPARE(w.subWindow()->mdiArea(), program.main()->mdiArea());

    QCOMPARE(w.Command1->toolTip(), QStringLiteral("Kerkoni nga e majta"));
    QCOMPARE(w.Command3->toolTip(), QStringLiteral("Ndihma"));
    QCOMPARE(w.Command1->accessibleName(), w.Command1->toolTip());
    QCOMPARE(w.Command3->accessibleName(), w.Command3->toolTip());
    QVERIFY(w.Command1->text().isEmpty() && w.Command3->text().isEmpty());
    QVERIFY(!w.Command1->isDefault() && !w.Command3->isDefault());
    // Twips become pixels at 15 per pixel and are rounded to whole pixels: 180 becomes 12, 120
    // becomes 8, 600 becomes 40, and 620 (41.3) becomes 41.
    QCOMPARE(w.Command1->geometry(), QRect(12, 8, 41, 40)); // 180, 120, 620 x 600 twips
    QCOMPARE(w.Command3->geometry(), QRect(56, 8, 41, 40)); // 840, 120, 620 x 600 twips
    QVERIFY(!w.Data1->isVisible());

    // The bound grid: its caption bar, one column per field headed by its name,
    // every row of the word table, cells editable, record selectors at the left.
    ui::DBGrid *grid = w.grdDataGrid;
    QCOMPARE(grid->accessibleName(), QStringLiteral("Tervak Anglisht - Shqip  &  Shqip - Anglisht"));
    // The caption keeps a trailing space that the accessible name lacks, so both strings are
    // compared exactly.
    QCOMPARE(grid->Caption(), QStringLiteral("Tervak Anglisht - Shqip  &  Shqip - Anglisht "));
    QCOMPARE(gridHeaders(),
             (QStringList{QStringLiteral("FJALETNEANGLISHT"), QStringLiteral("FJALETNESHQIP")}));
    QCOMPARE(gridRows().size(), lookup_test::kWords.size());
    QCOMPARE(gridRows().first(), QStringLiteral("swear | betohem"));
    const QModelIndex cell = grid->model()->index(0, 1);
    QVERIFY(grid->model()->flags(cell) & Qt::ItemIsEditable);
    QVERIFY(grid->view()->verticalHeader()->isVisible());
    QVERIFY(!grid->view()->tabKeyNavigation());

    // Tab order: search button, grid, help button.
    QCOMPARE(w.Command1->nextInFocusChain(), static_cast<QWidget *>(grid));
    // The grid is a container whose focus chain runs through its inner view. The loop walks past
    // every widget inside the grid, so the first widget outside it must be the help button.
    QWidget *afterGrid = grid->view();
    while (afterGrid && grid->isAncestorOf(afterGrid))
        afterGrid = afterGrid->nextInFocusChain();
    QCOMPARE(afterGrid, static_cast<QWidget *>(w.Command3));
}

void TestDataGrid::resizeArithmetic_data()
{
    QTest::addColumn<double>("outerWidth");
    QTest::addColumn<double>("outerHeight");
    QTest::addColumn<QRectF>("gridPlace");
    QTest::addColumn<double>("columnWidth");

    // Grid: 0.8 W x 0.75 H, centred on the outer size; columns half the grid
    // less 250 twips, at the whole pixels the grid keeps (350 is 23.3 pixels).
    QTest::newRow("1500 x 1200") << 1500.0 << 1200.0 << QRectF(150, 150, 1200, 900) << 345.0;
    QTest::newRow("3000 x 2400") << 3000.0 << 2400.0 << QRectF(300, 300, 2400, 1800) << 945.0;
    QTest::newRow("6000 x 4800") << 6000.0 << 4800.0 << QRectF(600, 600, 4800, 3600) << 2145.0;
}

void TestDataGrid::resizeArithmetic()
{
    QFETCH(double, outerWidth);
    QFETCH(double, outerHeight);
    QFETCH(QRectF, gridPlace);
    QFETCH(double, columnWidth);

    Program program;
    QVERIFY2(program.isValid(), qPrintable(program.error()));
    QVERIFY(program.start());
    frmDataGrid &w = program.grid();
    // The window starts maximized, and only in the normal state do the width and height set next
    // stay as given.
    w.setWindowState(ui::vbNormal);
    w.setWidth(outerWidth);
    w.setHeight(outerHeight);
    // Lets queued events run so the grid has been laid out for the new size before anything is
    // measured.
    lookup_test::flush();
    QCOMPARE(w.Width(), outerWidth);
    QCOMPARE(w.Height(), outerHeight);

    const ui::DBGrid *grid = w.grdDataGrid;
    QCOMPARE(QRectF(grid->Left(), grid->Top(), grid->Width(), grid->Height()), gridPlace);
    QCOMPARE(grid->columnWidth(0), columnWidth);
    QCOMPARE(grid->columnWidth(1), columnWidth);
    // The buttons keep their places.
    QCOMPARE(w.Command1->pos(), QPoint(12, 8));
    QCOMPARE(w.Command3->pos(), QPoint(56, 8));
}

void TestDataGrid::changedRowAsksBeforeItIsWritten_data()
{
    QTest::addColumn<QMessageBox::StandardButton>("answer");
    QTest::addColumn<bool>("written");
    QTest::newRow("Yes writes") << QMessageBox::Yes << true;
    QTest::newRow("No keeps the stored pair") << QMessageBox::No << false;
}

void TestDataGrid::changedRowAsksBeforeItIsWritten()
{
    QFETCH(QMessageBox::StandardButton, answer);
    QFETCH(bool, written);

    Program program;
    QVERIFY2(program.isValid(), qPrintable(program.error()));
    QVERIFY(program.start());
    frmDataGrid &w = program.grid();
    QTableView *view = w.grdDataGrid->view();
    QAbstractItemModel *model = w.grdDataGrid->model();

    // Row 2 holds "ice cream | akullore": its Albanian word becomes "akullorë ç".
    program.main()->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(program.main()));
    view->setFocus();
    view->setCurrentIndex(model->index(2, 1));
    // F2 starts editing the current cell, and the editor then takes focus inside the view's
    // viewport.
    QTest::keyClick(view, Qt::Key_F2);
    auto *editor = qobject_cast<QLineEdit *>(QApplication::focusWidget());
    QVERIFY(editor && view->viewport()->isAncestorOf(editor));
    editor->selectAll();
    // The typed text includes non-ASCII letters, so the save must keep them intact.
    testsupport::typeText(editor, QStringLiteral("akullorë ç"));
    // Return commits the text to the model only; the stored pair changes only when the row is left
    // and the answer is Yes.
    QTest::keyClick(editor, Qt::Key_Return);

    // The answerer must exist before the key that raises the question, so the modal box is
    // answered instead of blocking.
    MsgBoxAnswerer box(answer);
    QTest::keyClick(view, Qt::Key_Down); // leaving the row writes it
    QTRY_COMPARE(box.count(), 1);
    QCOMPARE(box.text(), QStringLiteral("DONI TA RUANI ?"));
    QCOMPARE(box.title(), QStringLiteral("tervak"));
    QCOMPARE(box.icon(), QMessageBox::Question);
    QCOMPARE(box.buttons(), QMessageBox::Yes | QMessageBox::No);

    QList<WordPair> expected = lookup_test::kWords;
    if (written)
        expected[2].albanian = QStringLiteral("akullorë ç");
    QCOMPARE(program.folder().words(), expected);
    // After a No the row shows the stored pair again.
    QCOMPARE(model->data(model->index(2, 1)).toString(), expected[2].albanian);
    // In both cases the cursor ends up on the next row.
    QCOMPARE(view->currentIndex().row(), 3);
}

void TestDataGrid::searchButtonBringsTheDialogBack()
{
    Program program;
    QVERIFY2(program.isValid(), qPrintable(program.error()));
    QVERIFY(program.start());
    lookup_test::flush();
    // The dialog shown at start has already been closed and unloaded by now.
    QVERIFY(!ui::Forms::isLoaded<KERKO1>());
    // Two rounds show that the button reopens the dialog again after each unload.
    for (int i = 0; i < 2; ++i) {
        QVERIFY(program.search([](KERKO1 &d) { QVERIFY(d.isModalShown()); }));
        lookup_test::flush();
        QVERIFY(!ui::Forms::isLoaded<KERKO1>());
    }
    // A second modal Show while the dialog is up fails, silently.
    MsgBoxAnswerer noMessage(QMessageBox::Ok);
    QVERIFY(program.search([&program](KERKO1 &) { program.grid().Command1_Click(); }));
    QCOMPARE(noMessage.count(), 0);
}

void TestDataGrid::helpButtonStartsTheViewer()
{
    Program program;
    QVERIFY2(program.isValid(), qPrintable(program.error()));
    QVERIFY(program.start());
    frmDataGrid &w = program.grid();

    QSignalSpy started(&ui::Services::instance(), &ui::Services::shellStarted);
    // Answers the error box that appears when the viewer cannot be run.
    MsgBoxAnswerer answer(QMessageBox::Ok);
    QTest::mouseClick(w.Command3, Qt::LeftButton);
    QCOMPARE(started.count(), 1);
    // The first signal argument is the command, and the second is its argument list.
    QCOMPARE(started.at(0).at(0).toString(), QStringLiteral("winhelp"));
    QCOMPARE(started.at(0).at(1).toStringList(), QStringList{QStringLiteral("kerkoni.hlp")});

    // No viewer on this machine: a message that names the command, and the program goes on.
    QCOMPARE(answer.count(), 1);
    QVERIFY2(answer.text().contains(QStringLiteral("winhelp kerkoni.hlp")),
             qPrintable(answer.text()));
    QVERIFY(ui::Forms::isLoaded<frmDataGrid>());
    QVERIFY(w.isVisible());
    QVERIFY(program.main()->isVisible());
}

QTEST_MAIN(TestDataGrid)
#include "tst_datagrid.moc"
