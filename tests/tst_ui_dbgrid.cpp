/*
 * Tests the data grid that shows the word table through a hidden data bar. It checks the grid's
 * layout and fonts, how it follows a recordset that the bar swaps in, the rule that an edited row
 * is held back until a question is answered, the keys it accepts and refuses, uniform row heights,
 * its own cell painting, and sizes and positions in twips at 15 per pixel. GridWindow builds the
 * bar, the grid and a line edit after them; its BeforeUpdate handler counts each question and
 * cancels the write unless the answer is Yes.
 */
#include "app/ui/databar.h"
#include "app/ui/dbgrid.h"
#include "app/ui/services.h"
#include "data/database.h"
#include "data/names.h"
#include "support/dictionaryfolder.h"
#include "support/msgboxanswerer.h"
#include "support/typing.h"

#include <QApplication>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QSignalSpy>
#include <QStyledItemDelegate>
#include <QTest>

using testsupport::DictionaryFolder;
using testsupport::kThreeWords;
using testsupport::MsgBoxAnswerer;
using testsupport::WordPair;

namespace {

// The grid window's parts: a hidden data bar over the word table, the grid that
// asks "DONI TA RUANI ?" before a changed row is written, and a control after it.
struct GridWindow
{
    GridWindow()
    {
        bar = new ui::DataBar(QStringLiteral("Data1"), &window);
        bar->hide();
        grid = new ui::DBGrid(QStringLiteral("grdDataGrid"), bar, &window);
        grid->setCaption(QStringLiteral("Tervak Anglisht - Shqip  &  Shqip - Anglisht "));
        grid->setGeometry(10, 10, 400, 200);
        other = new QLineEdit(&window);
        other->setObjectName(QStringLiteral("other"));
        other->move(10, 220);
        window.resize(420, 260);
        bar->control()->setDatabaseName(QStringLiteral("tervak.mdb"));
        bar->control()->setRecordSource(QLatin1String(data::kWordTable));
        // Cancel is passed by reference, and setting it to 1 stops the held row from being
        // written. asked counts the questions, so tests can show there was exactly one, or none.
        QObject::connect(grid, &ui::DBGrid::BeforeUpdate, grid, [this](int &Cancel) {
            ++asked;
            if (ui::MsgBox(QStringLiteral("DONI TA RUANI ?"), ui::vbQuestionYesNo) != ui::vbYes)
                Cancel = 1;
        });
    }

    // Opens the recordset, then shows the window and returns whether it became active; tests wrap
    // the call in QVERIFY because typing and focus checks need an active window.
    bool open()
    {
        bar->control()->open();
        window.show();
        return QTest::qWaitForWindowActive(&window);
    }

    QTableView *view() const { return grid->view(); }
    // Reads through the grid's model, so it returns held edits as well as stored values, as the
    // focus test shows with "books" before anything is written.
    QVariant cell(int row, int column) const
    {
        return grid->model()->data(grid->model()->index(row, column));
    }

    // Opens the cell's editor and types `text` over its contents; returns the editor.
    QLineEdit *typeInto(int row, int column, const QString &text)
    {
        view()->setFocus();
        view()->setCurrentIndex(grid->model()->index(row, column));
        // F2 opens an editor on the current cell. That editor is taken from the focus widget and
        // kept only if it sits inside the view's viewport; otherwise the result is null and the
        // caller's QVERIFY fails.
        QTest::keyClick(view(), Qt::Key_F2);
        auto *editor = qobject_cast<QLineEdit *>(QApplication::focusWidget());
        if (!editor || !view()->viewport()->isAncestorOf(editor))
            return nullptr;
        // Selecting everything makes the typed text replace the cell's contents instead of adding
        // to them.
        editor->selectAll();
        testsupport::typeText(editor, text);
        return editor;
    }

    QWidget window;
    ui::DataBar *bar = nullptr;
    ui::DBGrid *grid = nullptr;
    QLineEdit *other = nullptr;
    int asked = 0;
};

} // namespace

class TestDBGrid : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void showsTheRecordsetByColumns();
    void followsAReplacedRecordset();
    void changedRowAsksBeforeItIsWritten_data();
    void changedRowAsksBeforeItIsWritten();
    void focusToAnotherWindowDoesNotAsk();
    void refusedWriteShowsStoredValues();
    void addsAndDeletesNoRows();
    void keyboard();
    void rowsKeepOneHeight();
    void cellsLookAsTheStyleDrawsThem();
    void geometryInTwips_data();
    void geometryInTwips();
};

void TestDBGrid::showsTheRecordsetByColumns()
{
    DictionaryFolder folder(kThreeWords);
    QVERIFY2(folder.isValid(), qPrintable(folder.error()));
    GridWindow w;
    QVERIFY(w.open());
    QCOMPARE(w.grid->objectName(), QStringLiteral("grdDataGrid"));
    QVERIFY(!w.grid->accessibleName().isEmpty());
    QVERIFY(!w.view()->accessibleName().isEmpty());
    QCOMPARE(w.grid->Caption(), QStringLiteral("Tervak Anglisht - Shqip  &  Shqip - Anglisht "));
    // Cells, headings and caption in one font: Tahoma, 9 points.
    const QFont font = w.view()->font();
    QCOMPARE(font.family(), QStringLiteral("Tahoma"));
    QCOMPARE(font.pointSizeF(), 9.0);
    QCOMPARE(w.view()->horizontalHeader()->font(), font);
    QCOMPARE(w.grid->findChild<QLabel *>(QStringLiteral("caption"))->font(), font);

    QCOMPARE(w.grid->columnCount(), 2);
    QAbstractItemModel *model = w.grid->model();
    QCOMPARE(model->headerData(0, Qt::Horizontal).toString(), QLatin1String(data::kEnglishColumn));
    QCOMPARE(model->headerData(1, Qt::Horizontal).toString(), QLatin1String(data::kAlbanianColumn));
    QCOMPARE(model->rowCount(), 3);
    QCOMPARE(w.cell(1, 1).toString(), QStringLiteral("libër"));
    // The record selectors stay narrow.
    QVERIFY(w.view()->verticalHeader()->isVisible());
    // The vertical header stays visible as a row marker column but under 20 pixels wide.
    QVERIFY(w.view()->verticalHeader()->width() < 20);
    // The column headers are tall enough for their names.
    QHeaderView *columns = w.view()->horizontalHeader();
    QVERIFY(columns->height() >= columns->fontMetrics().height() + 2);
}

void TestDBGrid::followsAReplacedRecordset()
{
    DictionaryFolder folder(kThreeWords);
    QVERIFY2(folder.isValid(), qPrintable(folder.error()));
    GridWindow w;
    QVERIFY(w.open());
    // Widths set before the search carry over to its columns.
    w.grid->setColumnWidth(0, 1500);
    w.grid->setColumnWidth(1, 2400);

    data::DataError error;
    const auto db = data::Database::OpenDatabase(QStringLiteral("TERVAK.mdb"), &error);
    QVERIFY2(db, qPrintable(error.text));
    const auto rs = db->OpenRecordset(
        QStringLiteral("SELECT FJALETNESHQIP, FJALETNEANGLISHT from TERVAK WHERE  FJALETNESHQIP "
                       "LIKE'*m*'ORDER BY fjaletneshqip ASC;"),
        &error);
    QVERIFY2(rs, qPrintable(error.text));
    // Swapping the recordset rebuilds the columns in the query's order, with the Albanian column
    // first. Of the Albanian words, only the two containing an m match, and they come back sorted:
    // mace, then mollë.
    w.bar->setRecordset(rs);

    QAbstractItemModel *model = w.grid->model();
    QCOMPARE(model->headerData(0, Qt::Horizontal).toString(), QLatin1String(data::kAlbanianColumn));
    QCOMPARE(model->rowCount(), 2);
    QCOMPARE(w.cell(0, 0).toString(), QStringLiteral("mace"));
    QCOMPARE(w.cell(1, 0).toString(), QStringLiteral("mollë"));
    // The widths stay attached to the column positions and are not moved with the old column
    // names.
    QCOMPARE(w.grid->columnWidth(0), 1500.0);
    QCOMPARE(w.grid->columnWidth(1), 2400.0);
}

void TestDBGrid::changedRowAsksBeforeItIsWritten_data()
{
    QTest::addColumn<QString>("leave");
    QTest::addColumn<QMessageBox::StandardButton>("answer");

    // Each of the seven ways of leaving a row runs once answering Yes and once answering No, which
    // gives fourteen rows.
    for (const char *leave : {"down arrow in the editor", "enter, down arrow", "click another row",
                              "tab to the next control", "click the next control",
                              "record set replaced", "commit by the window"}) {
        QTest::addRow("%s, Yes", leave) << QString::fromLatin1(leave) << QMessageBox::Yes;
        QTest::addRow("%s, No", leave) << QString::fromLatin1(leave) << QMessageBox::No;
    }
}

void TestDBGrid::changedRowAsksBeforeItIsWritten()
{
    QFETCH(QString, leave);
    QFETCH(QMessageBox::StandardButton, answer);
    DictionaryFolder folder(kThreeWords);
    QVERIFY2(folder.isValid(), qPrintable(folder.error()));
    GridWindow w;
    QVERIFY(w.open());
    MsgBoxAnswerer answers(answer);

    // Row 0, column 1 is the Albanian cell of apple.
    QLineEdit *editor = w.typeInto(0, 1, QStringLiteral("mollë e kuqe"));
    QVERIFY(editor);
    QCOMPARE(folder.words(), kThreeWords); // nothing written while the row is edited

    if (leave == QLatin1String("down arrow in the editor")) {
        // A Down arrow in the open editor both commits the text and leaves the row in one key
        // press.
        QTest::keyClick(editor, Qt::Key_Down);
    } else if (leave == QLatin1String("tab to the next control")) {
        // Tab commits the text and takes focus out of the grid to the next control, which also
        // counts as leaving the row.
        QTest::keyClick(editor, Qt::Key_Tab);
        QVERIFY(w.other->hasFocus());
    } else {
        // The editor hands its text over once the key has been handled.
        QTest::keyClick(editor, Qt::Key_Return);
        // pendingRow names the row whose edits are held unwritten, or -1 when there is none.
        // Return only moves the text into row 0, so no question has been asked yet.
        QTRY_COMPARE(w.grid->model()->pendingRow(), 0);
        QCOMPARE(w.asked, 0);
        if (leave == QLatin1String("enter, down arrow")) {
            QTest::keyClick(w.view(), Qt::Key_Down);
        } else if (leave == QLatin1String("click another row")) {
            const QRect cell = w.view()->visualRect(w.grid->model()->index(2, 0));
            QTest::mouseClick(w.view()->viewport(), Qt::LeftButton, {}, cell.center());
        } else if (leave == QLatin1String("click the next control")) {
            QTest::mouseClick(w.other, Qt::LeftButton);
        } else if (leave == QLatin1String("record set replaced")) {
            // Refreshing the bar replaces the recordset, and the held row must be settled before
            // that.
            QVERIFY(!w.bar->Refresh());
        } else {
            w.grid->commitPendingRow();
        }
    }

    // Some routes reach the question only through later events, so the count is polled.
    QTRY_COMPARE(w.asked, 1);
    QCOMPARE(answers.count(), 1);
    QCOMPARE(answers.text(), QStringLiteral("DONI TA RUANI ?"));
    QCOMPARE(answers.icon(), QMessageBox::Question);
    // Either answer clears the held row: Yes writes it and No drops it.
    QCOMPARE(w.grid->model()->pendingRow(), -1);

    QList<WordPair> expected = kThreeWords;
    if (answer == QMessageBox::Yes)
        expected[0].albanian = QStringLiteral("mollë e kuqe");
    QCOMPARE(folder.words(), expected);
    // The row shows what the file holds.
    QCOMPARE(w.cell(0, 1).toString(), expected[0].albanian);
    QCOMPARE(w.cell(0, 0).toString(), QStringLiteral("apple"));
    // Asked once only.
    QCoreApplication::processEvents();
    // Letting pending events run must not trigger a second question, for example from focus moving
    // after the row was settled.
    QCOMPARE(w.asked, 1);
}

void TestDBGrid::focusToAnotherWindowDoesNotAsk()
{
    DictionaryFolder folder(kThreeWords);
    QVERIFY2(folder.isValid(), qPrintable(folder.error()));
    GridWindow w;
    QVERIFY(w.open());
    QLineEdit *editor = w.typeInto(1, 0, QStringLiteral("books"));
    QVERIFY(editor);
    QTest::keyClick(editor, Qt::Key_Return);
    // Return leaves "books" held in row 1, to be written or dropped later.
    QTRY_COMPARE(w.grid->model()->pendingRow(), 1);

    {
        // A message box or a dialog over the window takes the focus for a while.
        MsgBoxAnswerer other(QMessageBox::Ok);
        ui::MsgBox(QStringLiteral("x"));
        QCOMPARE(other.count(), 1);
    }
    // Once the box has closed and its events have run, the row is still held and nobody has been
    // asked. Focus going to another window does not count as leaving the row.
    QCoreApplication::processEvents();
    QCOMPARE(w.asked, 0);
    QCOMPARE(w.grid->model()->pendingRow(), 1);
    QCOMPARE(w.cell(1, 0).toString(), QStringLiteral("books"));

    MsgBoxAnswerer yes(QMessageBox::Yes);
    // Moving up to row 0 leaves the held row, so the question comes now and Yes writes "books" to
    // the file.
    QTest::keyClick(w.view(), Qt::Key_Up);
    QCOMPARE(w.asked, 1);
    QCOMPARE(folder.words().at(1).english, QStringLiteral("books"));
}

void TestDBGrid::refusedWriteShowsStoredValues()
{
    DictionaryFolder folder(kThreeWords);
    QVERIFY2(folder.isValid(), qPrintable(folder.error()));
    GridWindow w;
    QVERIFY(w.open());
    QSignalSpy failed(w.grid, &ui::DBGrid::writeFailed);
    MsgBoxAnswerer yes(QMessageBox::Yes);

    // Longer than a word column holds.
    QLineEdit *editor = w.typeInto(2, 0, QString(data::kWordMaxLength + 10, QLatin1Char('x')));
    QVERIFY(editor);
    QTest::keyClick(editor, Qt::Key_Up);
    QCOMPARE(w.asked, 1);
    QCOMPARE(failed.count(), 1);
    QVERIFY(!failed.at(0).at(0).value<data::DataError>().text.isEmpty());
    QCOMPARE(folder.words(), kThreeWords);
    QCOMPARE(w.cell(2, 0).toString(), QStringLiteral("cat"));
    QCOMPARE(w.grid->model()->pendingRow(), -1);
}

void TestDBGrid::addsAndDeletesNoRows()
{
    DictionaryFolder folder(kThreeWords);
    QVERIFY2(folder.isValid(), qPrintable(folder.error()));
    GridWindow w;
    QVERIFY(w.open());
    MsgBoxAnswerer noQuestion;
    w.view()->setFocus();
    w.view()->selectRow(1);
    // Delete on a selected row must remove nothing and ask nothing.
    QTest::keyClick(w.view(), Qt::Key_Delete);
    // Down from the last row goes nowhere: there is no row for a new record.
    w.view()->setCurrentIndex(w.grid->model()->index(2, 0));
    QTest::keyClick(w.view(), Qt::Key_Down);
    QCOMPARE(w.view()->currentIndex().row(), 2);
    QCOMPARE(w.grid->model()->rowCount(), 3);
    QCOMPARE(folder.words(), kThreeWords);
    QCOMPARE(noQuestion.count(), 0);
}

void TestDBGrid::keyboard()
{
    DictionaryFolder folder(kThreeWords);
    QVERIFY2(folder.isValid(), qPrintable(folder.error()));
    GridWindow w;
    QVERIFY(w.open());
    QAbstractItemModel *model = w.grid->model();
    w.view()->setFocus();
    w.view()->setCurrentIndex(model->index(0, 0));

    // Right moves within the row, from column 0 to column 1.
    QTest::keyClick(w.view(), Qt::Key_Right);
    QCOMPARE(w.view()->currentIndex(), model->index(0, 1));
    // No wrap from the end of a row to the next.
    QTest::keyClick(w.view(), Qt::Key_Right);
    QCOMPARE(w.view()->currentIndex(), model->index(0, 1));
    QTest::keyClick(w.view(), Qt::Key_Down);
    QCOMPARE(w.view()->currentIndex(), model->index(1, 1));
    // Tab leaves the grid for the window's next control.
    QTest::keyClick(w.view(), Qt::Key_Tab);
    QVERIFY(w.other->hasFocus());
    // The current cell is kept when focus leaves, so returning to the grid resumes at row 1,
    // column 1.
    QCOMPARE(w.view()->currentIndex(), model->index(1, 1));
}

void TestDBGrid::rowsKeepOneHeight()
{
    DictionaryFolder folder(kThreeWords);
    QVERIFY2(folder.isValid(), qPrintable(folder.error()));
    GridWindow w;
    QVERIFY(w.open());
    QHeaderView *rows = w.view()->verticalHeader();
    // Rows can be resized by hand, but one resize applies to every row. Setting row 1 to 40 also
    // gives rows 0 and 2 a height of 40, so row 2 starts at 2 × 40 = 80.
    QCOMPARE(rows->sectionResizeMode(0), QHeaderView::Interactive);
    rows->resizeSection(1, 40);
    QCOMPARE(rows->sectionSize(0), 40);
    QCOMPARE(rows->sectionSize(2), 40);
    QCOMPARE(w.view()->rowViewportPosition(2), 80);
}

// The grid paints its cells itself, for speed: pixel for pixel as the style's
// own item painting, with a highlighted current cell, its focus frame and a
// word too long for its column.
void TestDBGrid::cellsLookAsTheStyleDrawsThem()
{
    QList<WordPair> words = kThreeWords;
    // A fourth, long pair forces text that overflows its cell, which both painters must cut off
    // the same way.
    words.append({QStringLiteral("internationalisation and localisation"),
                  QStringLiteral("ndërkombëtarizim dhe përshtatje vendore")});
    DictionaryFolder folder(words);
    QVERIFY2(folder.isValid(), qPrintable(folder.error()));
    GridWindow w;
    QVERIFY(w.open());
    // The width is 90 pixels given in twips (90 × 15), which keeps column 0 too narrow for the
    // long English phrase.
    w.grid->setColumnWidth(0, 90 * 15);
    w.view()->setFocus();
    w.view()->setCurrentIndex(w.grid->model()->index(3, 1));
    QTRY_VERIFY(w.view()->hasFocus());

    // Grabs the viewport with the grid's own delegate, then with a plain QStyledItemDelegate, then
    // restores the grid's delegate. The view does not own either delegate, so the grid's delegate
    // must go back before the local plain one goes out of scope.
    auto ownAndStyles = [&w] {
        QAbstractItemDelegate *own = w.view()->itemDelegate();
        const QImage ownImage = w.view()->viewport()->grab().toImage();
        QStyledItemDelegate plain;
        w.view()->setItemDelegate(&plain);
        const QImage styleImage = w.view()->viewport()->grab().toImage();
        w.view()->setItemDelegate(own);
        return std::make_pair(ownImage, styleImage);
    };
    const auto [focused, styleFocused] = ownAndStyles();
    QCOMPARE(focused, styleFocused);

    // Focus on another control changes how the current cell is drawn, so both painters are
    // compared again and the two grabs must differ.
    w.other->setFocus();
    QTRY_VERIFY(w.other->hasFocus());
    const auto [unfocused, styleUnfocused] = ownAndStyles();
    QCOMPARE(unfocused, styleUnfocused);
    QVERIFY(focused != unfocused);
}

void TestDBGrid::geometryInTwips_data()
{
    QTest::addColumn<double>("twips");
    QTest::addColumn<double>("held");
    QTest::newRow("whole pixels") << 6000.0 << 6000.0;
    // Sizes are held in whole pixels, rounded down, at 15 twips per pixel: 800 / 15 = 53.3 gives
    // 53 × 15 = 795, 200.5 gives 13 × 15 = 195, and negative sizes clamp to 0.
    QTest::newRow("a fraction of a pixel") << 800.0 << 795.0;
    QTest::newRow("single-precision fraction") << 200.5 << 195.0;
    QTest::newRow("below nothing") << -350.0 << 0.0;
}

void TestDBGrid::geometryInTwips()
{
    QFETCH(double, twips);
    QFETCH(double, held);
    DictionaryFolder folder(kThreeWords);
    QVERIFY2(folder.isValid(), qPrintable(folder.error()));
    GridWindow w;
    QVERIFY(w.open());

    w.grid->setWidth(twips);
    w.grid->setHeight(twips);
    QCOMPARE(w.grid->Width(), held);
    QCOMPARE(w.grid->Height(), held);
    w.grid->setColumnWidth(0, twips);
    QCOMPARE(w.grid->columnWidth(0), held);
    // The view's own column width in pixels, times 15, must match what the grid reports, so the
    // two never drift apart.
    QCOMPARE(double(w.view()->columnWidth(0) * 15), held);

    // Positions are not clamped: 1500 twips places x at 100, -150 places y at -10, and both read
    // back exactly as they were set.
    w.grid->setLeft(1500);
    w.grid->setTop(-150);
    QCOMPARE(w.grid->pos(), QPoint(100, -10));
    QCOMPARE(w.grid->Left(), 1500.0);
    QCOMPARE(w.grid->Top(), -150.0);
}

QTEST_MAIN(TestDBGrid)
#include "tst_ui_dbgrid.moc"
