/*
 * Tests the main MDI frame: its menu, the toolbar and status strips, the three toolbar buttons,
 * hiding the strips from the View menu, the window-arrangement commands, the help notice, and
 * ending the program while saving the window placement. init starts a fresh ProgramRun before
 * every test and checks that exactly one search dialog appeared at start. It then zeroes the run's
 * counters, so each test counts only its own dialogs and ends. cleanup destroys the run and
 * requires that no form is left loaded. Helpers in the anonymous namespace render the menu as
 * indented text, tell whether the placement was saved, and find the frame's client area widget.
 */
#include "app/frmmain.h"
#include "app/module1.h"
#include "app/placement.h"
#include "app/ui/controls.h"
#include "app/ui/twips.h"
#include "editors/frmmesimet.h"
#include "editors/frmtervak.h"
#include "lookup/frmdatagrid.h"
#include "lookup/kerko1.h"
#include "programrun.h"
#include "support/msgboxanswerer.h"

#include <QAction>
#include <QFile>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenu>
#include <QMenuBar>
#include <QRadioButton>
#include <QSignalSpy>
#include <QTest>
#include <memory>

using testsupport::flush;
using testsupport::MsgBoxAnswerer;
using testsupport::ProgramRun;

namespace {

// The main window's caption at start; helpNotice also uses it as the title the help box must
// carry.
const QString kCaption = QStringLiteral("Tervak Version 1.0 for Win95");
// The exact text the help command shows in place of opening any help file.
const QString kHelpNotice =
    QStringLiteral("Heqet ndihma nga funksioni ose nuk gjendet skedari HLP.");

// One line per menu entry, indented by its depth: name, caption and marks.
void describeMenu(const QMenu *menu, int depth, QStringList &lines)
{
    // Lines come out depth-first in action order, so a submenu's entries follow directly after
    // their parent entry.
    for (const QAction *action : menu->actions()) {
        // Adds two spaces of indent per level; top-level menus are written by menuTree, so
        // describeMenu starts at depth 1.
        QString line = QString(depth * 2, QLatin1Char(' ')) + action->objectName();
        if (action->isSeparator())
            line += QStringLiteral(" -");
        else
            line += QStringLiteral(" \"%1\"").arg(action->text());
        if (action->isChecked())
            line += QStringLiteral(" checked");
        if (!action->shortcut().isEmpty())
            line += QStringLiteral(" shortcut ") + action->shortcut().toString();
        // Disabled and hidden entries get the same mark, so the tree tells "unavailable" entries
        // apart but not the reason.
        if (!action->isEnabled() || !action->isVisible())
            line += QStringLiteral(" unavailable");
        lines << line;
        if (action->menu())
            describeMenu(action->menu(), depth + 1, lines);
    }
}

QStringList menuTree(frmMain *main)
{
    QStringList lines;
    for (const QAction *action : main->menuBar()->actions()) {
        // Top-level entries carry only their name and caption, with none of the marks that submenu
        // lines get.
        lines << action->objectName() + QStringLiteral(" \"%1\"").arg(action->text());
        if (action->menu())
            describeMenu(action->menu(), 1, lines);
    }
    return lines;
}

bool placementWritten()
{
    // GetSetting returns the text of the given default, -1, when nothing is stored, so any other
    // text means the placement was written.
    return placement::GetSetting(QString::fromLatin1(placement::kLeft), -1) != QLatin1String("-1");
}

QWidget *clientArea(frmMain *main)
{
    // The widget that holds the strips and the MDI area, found by its object name.
    return main->findChild<QWidget *>(QStringLiteral("clientArea"));
}

} // namespace

// Each test gets a freshly started program from init, and cleanup checks that tearing it down
// unloads every form.
class TestFrmMain : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void init();
    void cleanup();

    void menuTree();
    void frame();
    void buttonsKeepTheirPlaces_data();
    void buttonsKeepTheirPlaces();
    void toolbarStripLook();
    void toggles_data();
    void toggles();
    void bothStripsHiddenGiveTheWholeClientArea();
    void restartShowsBothStrips();
    void arrangeWithoutChildren_data();
    void arrangeWithoutChildren();
    void arrangeWithChildren_data();
    void arrangeWithChildren();
    void helpNotice();
    void leave_data();
    void leave();

private:
    // Owns the running program; resetting it in cleanup ends the run.
    std::unique_ptr<ProgramRun> m_run;
    // The current run's main window; restartShowsBothStrips replaces it after closing and starting
    // again.
    frmMain *m_main = nullptr;
};

void TestFrmMain::init()
{
    m_run = std::make_unique<ProgramRun>();
    QVERIFY(m_run->folder().isValid());
    m_main = m_run->start();
    QVERIFY(m_main);
    // The grid window came to the front at start and brought up the search dialog.
    QCOMPARE(m_run->searchDialogs(), 1);
    m_run->resetCounts();
}

void TestFrmMain::cleanup()
{
    m_run.reset();
    // Destroying the run must leave no form loaded; otherwise the next test would start with extra
    // forms.
    QVERIFY(ui::Forms::loaded().isEmpty());
}

void TestFrmMain::menuTree()
{
    const QStringList expected{
        QStringLiteral("mnuFile \"&Baza\""),
        QStringLiteral("  mnuFileExit \"E&xit\""),
        QStringLiteral("mnuView \"&Pamje\""),
        QStringLiteral("  mnuViewData \"&Forma e bazave\""),
        QStringLiteral("    mnuViewDataTERVAK \"TERVAK\""),
        QStringLiteral("    mnuViewDataMESIMET \"MESIMET\""),
        QStringLiteral("  mnuViewBar1 -"),
        QStringLiteral("  mnuViewToolbar \"&Tabela me ikona\" checked"),
        QStringLiteral("  mnuViewStatusBar \"&Statistika\" checked"),
        QStringLiteral("mnuWindow \"&Dritarja\""),
        QStringLiteral("  mnuWindowCascade \"&E meparshme\""),
        QStringLiteral("  mnuWindowTileHorizontal \"Titulli &Horizontal\""),
        QStringLiteral("  mnuWindowTileVertical \"Titulli &Vertikal\""),
        QStringLiteral("  mnuWindowArrangeIcons \"&Bene Icona\""),
        QStringLiteral("mnuHelp \"&Ndihma\""),
        QStringLiteral("  mnuHelpContents \"&E gjitha\""),
        QStringLiteral("  mnuHelpBar1 -"),
        QStringLiteral("  mnuHelpAbout \"&Autori...\""),
    };
    // The leading scope is needed because the member slot menuTree hides the free helper of the
    // same name.
    QCOMPARE(::menuTree(m_main), expected);
}

void TestFrmMain::frame()
{
    QCOMPARE(m_main->Caption(), kCaption);
    QVERIFY(!m_main->windowIcon().isNull());
    QVERIFY(m_main->isVisible());

    QCOMPARE(m_main->sbStatusBar->height(), 18); // 270 twips
    QCOMPARE(m_main->tbToolBar->height(), 28);   // 420 twips
    QVERIFY(m_main->sbStatusBar->isVisible());
    QVERIFY(m_main->tbToolBar->isVisible());
    // The toolbar strip above the children's area, the status strip below it.
    const QRect area = m_main->mdiArea()->geometry();
    // QRect::bottom is inclusive, so one pixel is added to check that the strip and the area touch
    // with no gap or overlap.
    QCOMPARE(m_main->tbToolBar->geometry().bottom() + 1, area.top());
    QCOMPARE(m_main->sbStatusBar->geometry().top(), area.bottom() + 1);
    QCOMPARE(m_main->tbToolBar->width(), clientArea(m_main)->width());
    QCOMPARE(m_main->sbStatusBar->width(), clientArea(m_main)->width());

    // The grid window is the one child, at the front.
    QCOMPARE(m_main->mdiArea()->subWindowList().size(), 1);
    QCOMPARE(m_main->mdiArea()->activeSubWindow(), ui::Forms::get<frmDataGrid>().subWindow());
}

void TestFrmMain::buttonsKeepTheirPlaces_data()
{
    QTest::addColumn<double>("frameWidth");
    // Frame widths in twips; only 3000 is narrower than the buttons' row, which ends at 2820 +
    // 1335 = 4155 twips.
    QTest::newRow("as started") << 6500.0;
    QTest::newRow("wide") << 12000.0;
    QTest::newRow("narrower than the buttons' row") << 3000.0;
}

void TestFrmMain::buttonsKeepTheirPlaces()
{
    QFETCH(double, frameWidth);
    m_main->setWidth(frameWidth);
    flush();
    // setWidth takes twips, and the frame's outer pixel width must be the rounded conversion.
    QCOMPARE(m_main->frameGeometry().width(), ui::toPixels(frameWidth));

    const struct
    {
        ui::CommandButton *button;
        QString caption;
        double left;
    } buttons[] = {
        {m_main->Command1, QStringLiteral("&Tervaki"), 60},
        {m_main->Command2, QStringLiteral("&Regjistoni"), 1440},
        {m_main->Command3, QStringLiteral("&Mesimet"), 2820},
    };
    for (const auto &b : buttons) {
        QCOMPARE(b.button->parentWidget(), m_main->tbToolBar);
        QCOMPARE(b.button->text(), b.caption);
        // All three buttons share a top of 35 twips and a size of 1335 x 315 twips and differ only
        // in their left edge.
        QCOMPARE(b.button->geometry(), QRect(ui::toPixels(b.left), ui::toPixels(35),
                                             ui::toPixels(1335), ui::toPixels(315)));
        QCOMPARE(b.button->font().family(), QStringLiteral("Tahoma"));
        QCOMPARE(b.button->font().pointSizeF(), 8.25);
        QVERIFY(!b.button->font().bold());
        QVERIFY(b.button->toolTip().isEmpty());
        QVERIFY(!b.button->isDefault());
    }
    // Only the first button carries a colour of its own: light grey.
    QCOMPARE(m_main->Command1->BackColor(), QColor(192, 192, 192));
    QVERIFY(!m_main->Command2->BackColor().isValid());
    QVERIFY(!m_main->Command3->BackColor().isValid());

    // A frame narrower than the row cuts the right-hand buttons off at its edge.
    const int stripWidth = m_main->tbToolBar->width();
    QCOMPARE(stripWidth, clientArea(m_main)->width());
    // At 3000 twips the row overruns the strip, and the third button is clipped at the edge but
    // still counts as visible.
    if (frameWidth < 2820 + 1335)
        QVERIFY(m_main->Command3->geometry().right() >= stripWidth);
    QVERIFY(m_main->Command3->isVisible());
}

void TestFrmMain::toolbarStripLook()
{
    // Wider than the texture (614 pixels): the strip's blue-green shows beside it.
    m_main->setWidth(12000);
    flush();
    const QImage strip = m_main->tbToolBar->grab().toImage();
    QVERIFY(strip.width() > 700);
    const QColor blueGreen(0, 192, 192);
    // x = 700 lies past the texture and x = width - 2 at the top lies near the far edge, so both
    // must show the strip's own colour.
    QCOMPARE(strip.pixelColor(700, 26), blueGreen);
    QCOMPARE(strip.pixelColor(strip.width() - 2, 3), blueGreen);
    // The texture, pale green, unscaled from the top-left corner.
    const QColor texture = strip.pixelColor(300, 26);
    QVERIFY2(texture.green() > 200 && texture.red() > 180, qPrintable(texture.name()));
    // x = 610 is still inside the 614-pixel texture, which shows that the texture is drawn
    // unscaled from the left.
    QVERIFY(strip.pixelColor(610, 26) != blueGreen);
}

void TestFrmMain::toggles_data()
{
    QTest::addColumn<QString>("item");
    QTest::addColumn<QString>("strip");
    QTest::addColumn<int>("height");
    QTest::addColumn<bool>("atTop");
    // Each row gives the strip's pixel height and whether it sits above the MDI area or below it.
    QTest::newRow("toolbar") << "mnuViewToolbar"
                             << "tbToolBar" << 28 << true; // 420 twips
    QTest::newRow("status strip") << "mnuViewStatusBar"
                                  << "sbStatusBar" << 18 << false; // 270 twips
}

void TestFrmMain::toggles()
{
    QFETCH(QString, item);
    QFETCH(QString, strip);
    QFETCH(int, height);
    QFETCH(bool, atTop);
    auto *action = m_main->findChild<QAction *>(item);
    auto *bar = m_main->findChild<QWidget *>(strip);
    QVERIFY(action);
    QVERIFY(bar);
    QMdiArea *area = m_main->mdiArea();
    const QRect shown = area->geometry();
    const QRect frameBefore = m_main->frameGeometry();

    action->trigger();
    flush();
    QVERIFY(!bar->isVisible());
    QVERIFY(!action->isChecked());
    // Hiding the 28-pixel toolbar moves the area's top up by 28 pixels, and hiding the 18-pixel
    // status strip moves its bottom down by 18 pixels.
    QRect grown = shown;
    if (atTop)
        grown.setTop(shown.top() - height);
    else
        grown.setBottom(shown.bottom() + height);
    QCOMPARE(area->geometry(), grown);
    // The toolbar strip takes its buttons with it.
    QCOMPARE(m_main->Command1->isVisible(), !atTop);
    QCOMPARE(m_main->Command3->isVisible(), !atTop);

    action->trigger();
    flush();
    QVERIFY(bar->isVisible());
    QVERIFY(action->isChecked());
    QCOMPARE(area->geometry(), shown);
    QVERIFY(m_main->Command1->isVisible());

    // The frame itself, the children and the other strip stay as they were;
    // nothing is written to the settings.
    QCOMPARE(m_main->frameGeometry(), frameBefore);
    QVERIFY(m_main->tbToolBar->isVisible());
    QVERIFY(m_main->sbStatusBar->isVisible());
    QVERIFY(m_main->mnuViewToolbar->isChecked());
    QVERIFY(m_main->mnuViewStatusBar->isChecked());
    QCOMPARE(ui::Forms::loaded(), QList<ui::Form *>{&ui::Forms::get<frmDataGrid>()});
    QCOMPARE(m_run->searchDialogs(), 0);
    QVERIFY(!placementWritten());
}

void TestFrmMain::bothStripsHiddenGiveTheWholeClientArea()
{
    m_main->mnuViewToolbar->trigger();
    m_main->mnuViewStatusBar->trigger();
    flush();
    // With no strip left, the MDI area fills the whole client area.
    QCOMPARE(m_main->mdiArea()->geometry(), clientArea(m_main)->rect());
    // The maximized grid window fills the larger area.
    QCOMPARE(ui::Forms::get<frmDataGrid>().subWindow()->size(),
             m_main->mdiArea()->viewport()->size());
}

void TestFrmMain::restartShowsBothStrips()
{
    // Hides both strips and opens a second child before closing, to show that none of this carries
    // over to the next start.
    m_main->mnuViewToolbar->trigger();
    m_main->mnuViewStatusBar->trigger();
    m_main->mnuViewDataTERVAK->trigger();
    flush();
    QVERIFY(m_main->close());
    flush();
    // Closing the frame must clear the module's global main-window pointer before the restart.
    QVERIFY(!Module1::frmMainInstance);

    m_main = m_run->start();
    QVERIFY(m_main);
    QVERIFY(m_main->tbToolBar->isVisible());
    QVERIFY(m_main->sbStatusBar->isVisible());
    QVERIFY(m_main->mnuViewToolbar->isChecked());
    QVERIFY(m_main->mnuViewStatusBar->isChecked());
    // Only the grid window comes back; the child opened before the close is not reopened.
    QCOMPARE(ui::Forms::loaded(), QList<ui::Form *>{&ui::Forms::get<frmDataGrid>()});
}

void TestFrmMain::arrangeWithoutChildren_data()
{
    QTest::addColumn<QString>("item");
    QTest::newRow("cascade") << "mnuWindowCascade";
    QTest::newRow("tile horizontally") << "mnuWindowTileHorizontal";
    QTest::newRow("tile vertically") << "mnuWindowTileVertical";
    QTest::newRow("arrange icons") << "mnuWindowArrangeIcons";
}

void TestFrmMain::arrangeWithoutChildren()
{
    QFETCH(QString, item);
    // Unloading the grid leaves the frame with no children for the arrange commands to act on.
    ui::Forms::Unload<frmDataGrid>();
    flush();
    const QRect frameBefore = m_main->frameGeometry();
    const QRect areaBefore = m_main->mdiArea()->geometry();

    // Built without an answer, it only counts boxes; the test expects none at all.
    MsgBoxAnswerer answer;
    m_main->findChild<QAction *>(item)->trigger();
    flush();
    QCOMPARE(answer.count(), 0);
    QCOMPARE(m_run->searchDialogs(), 0);
    QVERIFY(ui::Forms::loaded().isEmpty());
    QVERIFY(m_main->mdiArea()->subWindowList().isEmpty());
    QCOMPARE(m_main->frameGeometry(), frameBefore);
    QCOMPARE(m_main->mdiArea()->geometry(), areaBefore);
}

void TestFrmMain::arrangeWithChildren_data()
{
    QTest::addColumn<QString>("item");
    QTest::newRow("cascade") << "mnuWindowCascade";
    QTest::newRow("tile horizontally") << "mnuWindowTileHorizontal";
    QTest::newRow("tile vertically") << "mnuWindowTileVertical";
    QTest::newRow("arrange icons") << "mnuWindowArrangeIcons";
}

void TestFrmMain::arrangeWithChildren()
{
    QFETCH(QString, item);
    const bool icons = item == QLatin1String("mnuWindowArrangeIcons");
    m_main->setWidth(12000);
    m_main->setHeight(9000);
    m_main->mnuViewDataTERVAK->trigger();
    m_main->mnuViewDataMESIMET->trigger();
    flush();
    QMdiSubWindow *grid = ui::Forms::get<frmDataGrid>().subWindow();
    QMdiSubWindow *words = ui::Forms::get<frmTERVAK>().subWindow();
    QMdiSubWindow *lessons = ui::Forms::get<frmMESIMET>().subWindow();
    // All three in the normal state, standing in one corner, so that any
    // arrangement moves them.
    for (QMdiSubWindow *w : {grid, words, lessons}) {
        w->showNormal();
        w->move(0, 0);
    }
    // For Arrange Icons the grid window is minimized and the others are scattered, to check that
    // only the minimized one moves.
    if (icons) {
        // Only the grid window has a minimize button.
        ui::Forms::get<frmDataGrid>().setWindowState(ui::vbMinimized);
        grid->move(150, 40);
        lessons->move(20, 20);
    }
    flush();
    // Activating a window other than the grid lets the test show that arranging keeps the active
    // window.
    m_main->mdiArea()->setActiveSubWindow(lessons);
    flush();
    QCOMPARE(m_main->mdiArea()->activeSubWindow(), lessons);
    QCOMPARE(grid->isMinimized(), icons);
    m_run->resetCounts();
    MsgBoxAnswerer answer;

    m_main->findChild<QAction *>(item)->trigger();
    flush();

    const QRect room = m_main->mdiArea()->contentsRect();
    const QList<QMdiSubWindow *> all{grid, words, lessons};
    if (item == QLatin1String("mnuWindowCascade")) {
        QList<QPoint> corners;
        for (QMdiSubWindow *w : all)
            corners << w->pos();
        // After sorting by x, y must also rise at each step, which gives the staircase a cascade
        // makes.
        std::sort(corners.begin(), corners.end(),
                  [](const QPoint &a, const QPoint &b) { return a.x() < b.x(); });
        QVERIFY(corners[0].x() < corners[1].x() && corners[1].x() < corners[2].x());
        QVERIFY(corners[0].y() < corners[1].y() && corners[1].y() < corners[2].y());
    } else if (item == QLatin1String("mnuWindowTileHorizontal")) {
        // One above another.
        for (QMdiSubWindow *w : all)
            QCOMPARE(w->x(), 0);
        QVERIFY(grid->y() < words->y() && words->y() < lessons->y());
        QCOMPARE(grid->width(), room.width());
    } else if (item == QLatin1String("mnuWindowTileVertical")) {
        // Side by side.
        for (QMdiSubWindow *w : all)
            QCOMPARE(w->y(), 0);
        QVERIFY(grid->x() < words->x() && words->x() < lessons->x());
        QCOMPARE(grid->height(), room.height());
    } else {
        // The minimized grid window at the bottom left; the others stay.
        QVERIFY(grid->isMinimized());
        // Arrange Icons lines minimized windows up along the area's bottom-left corner and leaves
        // normal windows where they were.
        QCOMPARE(grid->geometry().bottomLeft(), room.bottomLeft());
        QCOMPARE(words->pos(), QPoint(0, 0));
        QCOMPARE(lessons->pos(), QPoint(20, 20));
    }
    // Arranging activates nothing and opens or closes nothing.
    QCOMPARE(m_main->mdiArea()->activeSubWindow(), lessons);
    QCOMPARE(m_run->searchDialogs(), 0);
    QCOMPARE(answer.count(), 0);
    QCOMPARE(ui::Forms::loaded().size(), 3);
}

void TestFrmMain::helpNotice()
{
    // A help file beside the program changes nothing: no file is looked for.
    QFile help(QStringLiteral("kerkoni.hlp"));
    QVERIFY(help.open(QIODevice::WriteOnly));
    help.close();
    QSignalSpy started(&ui::Services::instance(), &ui::Services::shellStarted);

    // The repeated caption shows that a second trigger gives the same box, and the changed caption
    // shows that the title follows the current caption.
    for (const QString &caption : {kCaption, kCaption, QStringLiteral("Another caption")}) {
        // The title is the caption the main window has at that moment.
        m_main->setCaption(caption);
        MsgBoxAnswerer answer;
        m_main->mnuHelpContents->trigger();
        QCOMPARE(answer.count(), 1);
        QCOMPARE(answer.text(), kHelpNotice);
        QCOMPARE(answer.title(), caption);
        QCOMPARE(answer.icon(), QMessageBox::Information);
        QCOMPARE(answer.buttons(), QMessageBox::StandardButtons(QMessageBox::Ok));
    }
    flush();
    // No external command was started by any of the three triggers.
    QCOMPARE(started.count(), 0);
    QCOMPARE(m_run->searchDialogs(), 0);
    QCOMPARE(ui::Forms::loaded(), QList<ui::Form *>{&ui::Forms::get<frmDataGrid>()});
}

void TestFrmMain::leave_data()
{
    QTest::addColumn<bool>("byMenu");
    QTest::addColumn<bool>("minimized");
    // Covers both ways out, each from a normal frame and from a minimized one.
    QTest::newRow("Exit") << true << false;
    QTest::newRow("Exit while minimized") << true << true;
    QTest::newRow("close box") << false << false;
    QTest::newRow("close box while minimized") << false << true;
}

void TestFrmMain::leave()
{
    QFETCH(bool, byMenu);
    QFETCH(bool, minimized);
    // Placement values are in twips and are read back as text below.
    m_main->setLeft(2100);
    m_main->setTop(1500);
    m_main->setWidth(9000);
    m_main->setHeight(7200);
    m_main->mnuViewDataTERVAK->trigger();
    flush();
    // The search dialog was up at start and has been closed: it is not loaded.
    QVERIFY(!ui::Forms::isLoaded<KERKO1>());
    // Captured before any minimizing, so they hold the normal-state values that should be saved.
    const QStringList placed{
        placement::toText(float(m_main->Left())), placement::toText(float(m_main->Top())),
        placement::toText(float(m_main->Width())), placement::toText(float(m_main->Height()))};
    if (minimized) {
        m_main->setWindowState(ui::vbMinimized);
        QCOMPARE(m_main->WindowState(), int(ui::vbMinimized));
    }

    // Which windows went, and whether the placement was written by then.
    QStringList unloaded;
    QObject watch; // the connections end with this test
    for (ui::Form *child : ui::Forms::loaded()) {
        // Records each child as it unloads, with " late" added if the placement was already saved;
        // the expected list has no " late", so the children must unload before the save.
        connect(child, &ui::Form::unloading, &watch, [&unloaded, child] {
            unloaded << child->objectName() +
                            (placementWritten() ? QStringLiteral(" late") : QString());
        });
    }
    // Turns null once the frame is deleted, which the check after flush relies on.
    QPointer<frmMain> main(m_main);
    m_run->resetCounts();

    // Exit ends the program by throwing ui::EndRequested out of the click handler, and the test
    // catches it to confirm this.
    if (byMenu) {
        bool ended = false;
        try {
            m_main->mnuFileExit_Click();
        } catch (const ui::EndRequested &) {
            ended = true;
        }
        QVERIFY(ended);
    } else {
        QVERIFY(m_main->close());
    }
    flush();

    QVERIFY(main.isNull());
    QCOMPARE(unloaded, (QStringList{"frmDataGrid", "frmTERVAK"}));
    // Exit ends the program itself; after the close box it ends with its last window.
    QCOMPARE(m_run->ends(), byMenu ? 1 : 0);
    if (!byMenu) {
        QVERIFY(QGuiApplication::quitOnLastWindowClosed());
        for (const QWidget *w : QApplication::topLevelWidgets())
            QVERIFY2(!w->isVisible(), qPrintable(w->objectName()));
    }
    // The search dialog never shows while the program ends.
    QCOMPARE(m_run->searchDialogs(), 0);
    if (byMenu) {
        // Exit loads it unshown (its Load handler runs) and hides it.
        QVERIFY(ui::Forms::isLoaded<KERKO1>());
        QVERIFY(!ui::Forms::get<KERKO1>().isVisible());
        // The dialog's Load handler has run, so its first option is selected even though the
        // dialog is hidden.
        QVERIFY(ui::Forms::get<KERKO1>().Option1->isChecked());
        QCOMPARE(ui::Forms::loaded().size(), 1);
    } else {
        QVERIFY(ui::Forms::loaded().isEmpty());
    }

    if (minimized) {
        // A minimized frame saves no placement at all.
        QVERIFY(!placementWritten());
        return;
    }
    using namespace placement;
    QCOMPARE(GetSetting(QString::fromLatin1(kLeft), -1), placed[0]);
    QCOMPARE(GetSetting(QString::fromLatin1(kTop), -1), placed[1]);
    QCOMPARE(GetSetting(QString::fromLatin1(kWidth), -1), placed[2]);
    QCOMPARE(GetSetting(QString::fromLatin1(kHeight), -1), placed[3]);
    // The saved text matches the twip values set at the start of the test, with no fraction shown.
    QCOMPARE(placed, (QStringList{"2100", "1500", "9000", "7200"}));
}

QTEST_MAIN(TestFrmMain)
#include "tst_frmmain.moc"
