/*
 * Drives the main window's commands that switch between the three data windows (the grid, the word
 * editor frmTERVAK and the lesson editor frmMESIMET). Each row runs its setup steps and snapshots
 * the loaded forms, connecting to their unloading signals. It then resets the run's counts and
 * runs the command steps. Afterwards it compares which data windows are open, which forms unloaded
 * and in what order, how many search dialogs came up, which window is active, and what the window
 * menu lists. It also checks whether typed text survived. run() turns each step name into a button
 * click, an access key, a menu action, a search, a close, an activation or typing. init starts a
 * fresh ProgramRun for every row.
 */
#include "app/frmmain.h"
#include "app/ui/controls.h"
#include "app/ui/databar.h"
#include "app/ui/dbgrid.h"
#include "editors/frmmesimet.h"
#include "editors/frmtervak.h"
#include "lookup/frmdatagrid.h"
#include "lookup/kerko1.h"
#include "programrun.h"
#include "support/msgboxanswerer.h"
#include "support/typing.h"

#include <QAction>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenu>
#include <QPushButton>
#include <QTest>
#include <memory>

using testsupport::flush;
using testsupport::MsgBoxAnswerer;
using testsupport::ProgramRun;

namespace {

// The typed text is appended to the end of an editor's first box; commands checks that the box's
// text ends with it.
const QString kTyped = QStringLiteral("xyz");

// The three data windows by name, when loaded.
ui::Form *dataWindow(const QString &name)
{
    // Only these three names are looked up; any other name gives nullptr, as does a window that is
    // not loaded.
    if (name == QLatin1String("frmDataGrid"))
        return ui::Forms::find("frmDataGrid");
    if (name == QLatin1String("frmTERVAK"))
        return ui::Forms::find("frmTERVAK");
    if (name == QLatin1String("frmMESIMET"))
        return ui::Forms::find("frmMESIMET");
    return nullptr;
}

// The first box of an editor: the English word, the lesson's title.
QLineEdit *firstBox(ui::Form *editor)
{
    // The word editor keeps its boxes in an array, while the lesson editor's first box is a
    // separate member.
    if (auto *words = qobject_cast<frmTERVAK *>(editor))
        return words->txtFields[0];
    if (auto *lessons = qobject_cast<frmMESIMET *>(editor))
        return lessons->txtFields0;
    return nullptr;
}

QStringList openDataWindows()
{
    QStringList names;
    // The names come out in the fixed order grid, lessons, words, and each row's "open" column
    // lists them in that order.
    for (const char *name : {"frmDataGrid", "frmMESIMET", "frmTERVAK"}) {
        if (ui::Forms::find(name))
            names << QString::fromLatin1(name);
    }
    return names;
}

// The children the "&Dritarja" menu lists after its own four items, by caption.
QStringList windowList(frmMain *main)
{
    // Emitting aboutToShow makes the menu rebuild its entries as if it were opened. section(' ',
    // 1) drops the first blank-separated word of each entry and keeps the caption.
    Q_EMIT main->mnuWindow->aboutToShow();
    QStringList captions;
    const QList<QAction *> actions = main->mnuWindow->actions();
    for (qsizetype i = 4; i < actions.size(); ++i) {
        if (!actions[i]->isSeparator())
            captions << actions[i]->text().section(QLatin1Char(' '), 1);
    }
    // Sorted, so the order in which the menu lists the windows does not matter.
    captions.sort();
    return captions;
}

QAction *windowListItem(frmMain *main, const QString &caption)
{
    Q_EMIT main->mnuWindow->aboutToShow();
    // The first non-separator entry whose text, after its first word, equals the caption wins;
    // nullptr if the grid is not listed.
    for (QAction *action : main->mnuWindow->actions()) {
        if (!action->isSeparator() && action->text().section(QLatin1Char(' '), 1) == caption)
            return action;
    }
    return nullptr;
}

} // namespace

class TestSwitching : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void init();
    void cleanup();

    void commands_data();
    void commands();

private:
    // Runs one step of a row: a command of the main window or a user's action.
    bool run(const QString &step);

    std::unique_ptr<ProgramRun> m_run;
    frmMain *m_main = nullptr;
    QString m_typedInto; // the window typed into, and its box's text after the typing
    QString m_typed;
};

void TestSwitching::init()
{
    m_run = std::make_unique<ProgramRun>();
    QVERIFY(m_run->folder().isValid());
    m_main = m_run->start();
    QVERIFY(m_main);
    m_typedInto.clear();
    m_typed.clear();
}

void TestSwitching::cleanup()
{
    m_run.reset();
    QVERIFY(ui::Forms::loaded().isEmpty());
}

bool TestSwitching::run(const QString &step)
{
    if (step == QLatin1String("Tervaki")) {
        QTest::mouseClick(m_main->Command1, Qt::LeftButton);
    } else if (step == QLatin1String("Regjistoni")) {
        QTest::mouseClick(m_main->Command2, Qt::LeftButton);
    } else if (step == QLatin1String("Mesimet")) {
        QTest::mouseClick(m_main->Command3, Qt::LeftButton);
    } else if (step.startsWith(QLatin1String("Alt+"))) {
        // An access key presses its button after a short show of the press.
        int clicks = 0;
        // The connections use watch as their context, so they end when watch goes out of scope at
        // the end of this branch.
        QObject watch;
        for (QPushButton *button : {m_main->Command1, m_main->Command2, m_main->Command3})
            connect(button, &QPushButton::clicked, &watch, [&clicks] { ++clicks; });
        QTest::keyClick(m_main->windowHandle(), Qt::Key(step.at(4).unicode()), Qt::AltModifier);
        // qWaitFor gives up after its default timeout, and the step then fails.
        if (!QTest::qWaitFor([&clicks] { return clicks > 0; }))
            return false;
    } else if (step == QLatin1String("TERVAK")) {
        m_main->mnuViewDataTERVAK->trigger();
    } else if (step == QLatin1String("MESIMET")) {
        m_main->mnuViewDataMESIMET->trigger();
    } else if (step == QLatin1String("search")) {
        // The grid window's search button; the dialog finds the one pair.
        m_run->onSearchDialog = [](KERKO1 &dialog) {
            dialog.Text1->setText(QStringLiteral("book"));
            dialog.Command2->click();
            dialog.close();
        };
        QTest::mouseClick(ui::Forms::get<frmDataGrid>().Command1, Qt::LeftButton);
        m_run->onSearchDialog = nullptr;
    } else if (step == QLatin1String("close grid")) {
        // Closing the sub-window does what the close box does.
        ui::Forms::get<frmDataGrid>().subWindow()->close();
    } else if (step == QLatin1String("activate grid")) {
        // Activation goes through the window menu entry carrying the grid's caption.
        QAction *item = windowListItem(m_main, ui::Forms::get<frmDataGrid>().Caption());
        if (!item)
            return false;
        item->trigger();
    } else if (step.startsWith(QLatin1String("type "))) {
        // "type TERVAK" becomes "frmTERVAK". The cursor moves to the end so that the typed text is
        // appended, and m_typed keeps the whole resulting text.
        m_typedInto = QStringLiteral("frm") + step.mid(5);
        QLineEdit *box = firstBox(dataWindow(m_typedInto));
        if (!box)
            return false;
        box->setFocus();
        box->end(false);
        testsupport::typeText(box, kTyped);
        m_typed = box->text();
    } else {
        // An unknown step name fails the row through the QVERIFY2 in commands.
        return false;
    }
    // Each step is followed by a flush so that queued events from it have run before the next
    // step.
    flush();
    return true;
}

void TestSwitching::commands_data()
{
    QTest::addColumn<QString>("setup");
    QTest::addColumn<QString>("commands");
    QTest::addColumn<QStringList>("open");
    QTest::addColumn<QStringList>("unloaded");
    QTest::addColumn<QString>("active");
    QTest::addColumn<int>("dialogs");
    QTest::addColumn<bool>("typedTextKept");
    // gridRows is -1 when no grid window is loaded afterwards.
    QTest::addColumn<int>("gridRows");

    const QString grid = QStringLiteral("frmDataGrid");
    const QString words = QStringLiteral("frmTERVAK");
    const QString lessons = QStringLiteral("frmMESIMET");

    QTest::newRow("Tervaki, grid alone and active: keeps its search result")
        << "search"
        << "Tervaki" << QStringList{grid} << QStringList{} << grid << 0 << false << 1;
    QTest::newRow("Regjistoni, word editor with typed text")
        << "MESIMET, TERVAK, type TERVAK"
        << "Regjistoni" << QStringList{words} << QStringList{grid, lessons} << words << 0 << true
        << -1;
    QTest::newRow("Mesimet, all three open")
        << "MESIMET, type MESIMET, TERVAK"
        << "Mesimet" << QStringList{lessons} << QStringList{grid, words} << lessons << 0 << true
        << -1;
    QTest::newRow("View TERVAK twice: one word editor")
        << "TERVAK, type TERVAK, MESIMET"
        << "TERVAK, TERVAK" << QStringList{grid, lessons, words} << QStringList{} << words << 0
        << true << 3;
    QTest::newRow("View MESIMET beside the grid")
        << "search"
        << "MESIMET" << QStringList{grid, lessons} << QStringList{} << lessons << 0 << false << 1;
    QTest::newRow("Regjistoni, nothing to close")
        << "close grid"
        << "Regjistoni" << QStringList{words} << QStringList{} << words << 0 << false << -1;
    QTest::newRow("Mesimet, nothing to close")
        << "close grid"
        << "Mesimet" << QStringList{lessons} << QStringList{} << lessons << 0 << false << -1;
    // The close box unloaded the grid, so Tervaki loads it anew: it shows the whole table of 3
    // rows and opens one search dialog.
    QTest::newRow("Tervaki after the grid's close box: anew, whole table, dialog")
        << "search, close grid"
        << "Tervaki" << QStringList{grid} << QStringList{} << grid << 1 << false << 3;
    QTest::newRow("Tervaki, grid open behind the active word editor")
        << "search, TERVAK, type TERVAK"
        << "Tervaki" << QStringList{grid} << QStringList{words} << grid << 1 << false << 1;
    QTest::newRow("Tervaki, grid active, word editor behind it")
        << "TERVAK, activate grid"
        << "Tervaki" << QStringList{grid} << QStringList{words} << grid << 0 << false << 3;
    QTest::newRow("Tervaki, both editors open, lesson editor active")
        << "TERVAK, MESIMET"
        << "Tervaki" << QStringList{grid} << QStringList{words, lessons} << grid << 1 << false << 3;
    QTest::newRow("Regjistoni, grid active, word editor with typed text behind it")
        << "TERVAK, type TERVAK, activate grid"
        << "Regjistoni" << QStringList{words} << QStringList{grid} << words << 0 << true << -1;
    // Tervaki unloads the word editor together with its typed text, so the TERVAK command loads it
    // anew on the first record and typedTextKept is false.
    QTest::newRow("word editor shown again comes back as at first")
        << "TERVAK, type TERVAK, Tervaki"
        << "TERVAK" << QStringList{grid, words} << QStringList{} << words << 0 << false << 3;
    QTest::newRow("grid shown again comes back over the whole table")
        << "search, Regjistoni"
        << "Tervaki" << QStringList{grid} << QStringList{words} << grid << 1 << false << 3;
    // The setup is empty; SkipEmptyParts turns it into no steps.
    QTest::newRow("Alt+R from the grid")
        << ""
        << "Alt+R" << QStringList{words} << QStringList{grid} << words << 0 << false << -1;
    QTest::newRow("Alt+M from the grid")
        << ""
        << "Alt+M" << QStringList{lessons} << QStringList{grid} << lessons << 0 << false << -1;
    QTest::newRow("Alt+T from the grid")
        << "search"
        << "Alt+T" << QStringList{grid} << QStringList{} << grid << 0 << false << 1;
}

void TestSwitching::commands()
{
    QFETCH(QString, setup);
    QFETCH(QString, commands);
    QFETCH(QStringList, open);
    QFETCH(QStringList, unloaded);
    QFETCH(QString, active);
    QFETCH(int, dialogs);
    QFETCH(bool, typedTextKept);
    QFETCH(int, gridRows);

    for (const QString &step : setup.split(QStringLiteral(", "), Qt::SkipEmptyParts))
        QVERIFY2(run(step), qPrintable(step));
    const QString typed = m_typed;
    // When something was typed, the box must end with kTyped, otherwise the typing step did not
    // reach the box.
    if (!m_typedInto.isEmpty())
        QVERIFY(typed.endsWith(kTyped));

    // The windows as they were before the commands, and the order they go in.
    const QList<ui::Form *> before = ui::Forms::loaded();
    QStringList gone;
    QObject watch; // the connections end with this test
    for (ui::Form *form : before) {
        // Names are appended in the order the unloading signal fires and compared in that order
        // with the unloaded column.
        connect(form, &ui::Form::unloading, &watch, [&gone, form] { gone << form->objectName(); });
    }
    // Counts are reset here, so the dialogs column counts only dialogs opened by the commands.
    m_run->resetCounts();
    // The answerer is created after setup, so only message boxes raised by the commands are
    // counted, and there must be none.
    MsgBoxAnswerer answer;

    // Empty parts are not skipped here, because every row lists at least one command.
    for (const QString &step : commands.split(QStringLiteral(", ")))
        QVERIFY2(run(step), qPrintable(step));

    QCOMPARE(openDataWindows(), open);
    QCOMPARE(gone, unloaded);
    QCOMPARE(m_run->searchDialogs(), dialogs);
    QCOMPARE(answer.count(), 0);
    // A search dialog that is still loaded must be hidden.
    QVERIFY(!ui::Forms::isLoaded<KERKO1>() || !ui::Forms::get<KERKO1>().isVisible());

    ui::Form *front = dataWindow(active);
    QVERIFY(front);
    QCOMPARE(m_main->mdiArea()->activeSubWindow(), front->subWindow());

    // The window list names the open windows alone.
    QStringList captions;
    for (const QString &name : open)
        captions << dataWindow(name)->Caption();
    captions.sort();
    QCOMPARE(windowList(m_main), captions);

    // A window that stayed keeps its typed text. One closed and shown again
    // comes back as at first, on its first record (the data control saved the
    // typed text when it closed).
    if (!m_typedInto.isEmpty()) {
        ui::Form *typedWindow = dataWindow(m_typedInto);
        // The window stayed only if the very form that was loaded before the commands is still
        // loaded.
        const bool stayed = typedWindow && before.contains(typedWindow);
        QCOMPARE(stayed && firstBox(typedWindow)->text() == typed, typedTextKept);
        if (typedWindow && !stayed) {
            // A window loaded anew shows the first stored record: the first word's English text or
            // the first lesson's title, at position 0.
            const QString stored = m_typedInto == QLatin1String("frmTERVAK")
                                       ? m_run->folder().words().first().english
                                       : m_run->folder().lessons().first().title;
            QCOMPARE(firstBox(typedWindow)->text(), stored);
            const auto *editor = qobject_cast<RecordEditor *>(typedWindow);
            QCOMPARE(editor->Data1->control()->Recordset()->AbsolutePosition(), 0);
        }
    } else {
        QVERIFY(!typedTextKept);
    }

    auto *gridWindow = qobject_cast<frmDataGrid *>(dataWindow(QStringLiteral("frmDataGrid")));
    // -1 stands for no grid window, matching the gridRows column.
    QCOMPARE(gridWindow ? gridWindow->grdDataGrid->model()->rowCount() : -1, gridRows);
    // A grid window loaded anew stands maximized.
    if (gridWindow && !before.contains(gridWindow))
        QVERIFY(gridWindow->subWindow()->isMaximized());

    // The commands change nothing in the main window itself.
    QCOMPARE(m_main->Caption(), QStringLiteral("Tervak Version 1.0 for Win95"));
    QVERIFY(m_main->tbToolBar->isVisible());
    QVERIFY(m_main->mnuViewToolbar->isChecked());
    QVERIFY(m_main->mnuViewStatusBar->isChecked());
}

QTEST_MAIN(TestSwitching)
#include "tst_switching.moc"
