#include "app/frmabout.h"
#include "app/frmmain.h"
#include "app/ui/controls.h"
#include "app/ui/databar.h"
#include "app/ui/twips.h"
#include "lookup/frmdatagrid.h"
#include "programrun.h"
#include "support/msgboxanswerer.h"

#include <QAction>
#include <QLabel>
#include <QMdiArea>
#include <QMenuBar>
#include <QSettings>
#include <QSignalSpy>
#include <QTest>
#include <QWindow>
#include <memory>

using testsupport::flush;
using testsupport::ProgramRun;
using testsupport::WhenModal;

namespace {

// A click as the window system delivers it, so that a modal window can block it.
void systemClick(QWidget *w)
{
    QWidget *top = w->window();
    QTest::mouseClick(top->windowHandle(), Qt::LeftButton, {}, w->mapTo(top, w->rect().center()));
}

QStringList storedSettings()
{
    QSettings settings(QSettings::UserScope, QStringLiteral("tervak"), QStringLiteral("tervak"));
    return settings.allKeys();
}

} // namespace

class TestAbout : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void init();
    void cleanup();

    void aboutBox_data();
    void aboutBox();

private:
    std::unique_ptr<ProgramRun> m_run;
    frmMain *m_main = nullptr;
};

void TestAbout::init()
{
    m_run = std::make_unique<ProgramRun>();
    QVERIFY(m_run->folder().isValid());
    m_main = m_run->start();
    QVERIFY(m_main);
    m_run->resetCounts();
}

void TestAbout::cleanup()
{
    m_run.reset();
    QVERIFY(ui::Forms::loaded().isEmpty());
}

void TestAbout::aboutBox_data()
{
    QTest::addColumn<QString>("closeBy");
    QTest::addColumn<QRect>("mainPlace"); // twips; empty: where it started
    QTest::newRow("click on Dalja") << "click" << QRect();
    QTest::newRow("Esc, main window moved") << "Esc" << QRect(3000, 2000, 6500, 6500);
    QTest::newRow("Alt+D, main window moved and resized") << "Alt+D" << QRect(450, 300, 9000, 7500);
}

void TestAbout::aboutBox()
{
    QFETCH(QString, closeBy);
    QFETCH(QRect, mainPlace);
    if (!mainPlace.isEmpty()) {
        m_main->setLeft(mainPlace.left());
        m_main->setTop(mainPlace.top());
        m_main->setWidth(mainPlace.width());
        m_main->setHeight(mainPlace.height());
        flush();
    }
    QVERIFY(m_main->isActiveWindow());

    // What must be as it was once the box has gone.
    const QList<ui::Form *> loaded = ui::Forms::loaded();
    QMdiSubWindow *activeChild = m_main->mdiArea()->activeSubWindow();
    const QRect mainGeometry = m_main->frameGeometry();
    auto &grid = ui::Forms::get<frmDataGrid>();
    const int gridRow = grid.Data1->control()->Recordset()->AbsolutePosition();

    QSignalSpy toolbarClicks(m_main->Command1, &QPushButton::clicked);
    QSignalSpy searchClicks(grid.Command1, &QPushButton::clicked);
    bool modal = false;
    bool blocksMenus = false;
    QWindow *owner = nullptr;
    QRect box;
    Qt::WindowFlags flags;
    QString focus;
    QRect button;
    QRect icon;
    bool secondOpening = true;
    bool look = false;
    int okClicks = 0;
    WhenModal whenUp(QStringLiteral("frmAbout"), [&](QWidget *w) {
        auto *about = qobject_cast<frmAbout *>(w);
        QVERIFY(about);
        modal = w->isModal() && QApplication::activeModalWidget() == w;
        owner = w->windowHandle()->transientParent();
        box = w->frameGeometry();
        flags = w->windowFlags();
        button = about->cmdOK->geometry();
        icon = about->Image1->geometry();
        look = about->cmdOK->text() == QLatin1String("&Dalja") &&
               about->cmdOK->BackColor() == QColor(255, 255, 192) // pale yellow
               && !about->cmdOK->isDefault() && about->Image1->focusPolicy() == Qt::NoFocus &&
               !about->isMdiChild();
        connect(about->cmdOK, &QPushButton::clicked, about, [&okClicks] { ++okClicks; });

        // The other windows take no input: a click on a toolbar button, on the
        // grid window's search button, on the menu bar, a toolbar access key.
        systemClick(m_main->Command1);
        systemClick(grid.Command1);
        systemClick(m_main->menuBar());
        QTest::keyClick(m_main->windowHandle(), Qt::Key_T, Qt::AltModifier);
        QTest::keyClick(m_main->windowHandle(), Qt::Key_N, Qt::AltModifier);
        flush();
        // The box has the activation by now, and its button the focus.
        if (QApplication::focusWidget())
            focus = QApplication::focusWidget()->objectName();
        blocksMenus = QApplication::activePopupWidget() == nullptr;
        // The menu command cannot open a second box while this one is up.
        secondOpening = ui::Forms::get<frmAbout>().Show(1, m_main);

        if (closeBy == QLatin1String("click"))
            QTest::mouseClick(about->cmdOK, Qt::LeftButton);
        else if (closeBy == QLatin1String("Esc"))
            QTest::keyClick(w->windowHandle(), Qt::Key_Escape);
        else
            QTest::keyClick(w->windowHandle(), Qt::Key_D, Qt::AltModifier);
    });

    m_main->mnuHelpAbout->trigger();
    // The menu command returns once the box has been unloaded.
    QVERIFY(whenUp.done());
    QVERIFY(!ui::Forms::isLoaded<frmAbout>());
    flush();
    QVERIFY(!whenUp.window());

    QVERIFY(modal);
    QCOMPARE(owner, m_main->windowHandle());
    QVERIFY(flags & Qt::FramelessWindowHint);
    QCOMPARE(flags & Qt::WindowType_Mask, Qt::Tool); // a tool window stays out of the task bar
    // 5535 x 5160 twips, centred on the main window wherever it stands.
    QCOMPARE(box.size(), QSize(369, 344));
    QVERIFY2((box.center() - mainGeometry.center()).manhattanLength() <= 2,
             qPrintable(QStringLiteral("box centre %1,%2, main window centre %3,%4")
                            .arg(box.center().x())
                            .arg(box.center().y())
                            .arg(mainGeometry.center().x())
                            .arg(mainGeometry.center().y())));
    QCOMPARE(focus, QStringLiteral("cmdOK"));
    QCOMPARE(button,
             QRect(ui::toPixels(2100), ui::toPixels(4680), ui::toPixels(1260), ui::toPixels(285)));
    QCOMPARE(icon, QRect(ui::toPixels(3240), ui::toPixels(1320), 32, 32));
    QVERIFY(look);
    // Click, Esc and Alt+D all press the one button, which unloads the box.
    QCOMPARE(okClicks, 1);
    QCOMPARE(toolbarClicks.count(), 0);
    QCOMPARE(searchClicks.count(), 0);
    QVERIFY(blocksMenus);
    QVERIFY(!secondOpening);

    // Nothing else changed: windows, the active child, the grid's record,
    // the settings, the dictionary; the search dialog did not come up.
    QCOMPARE(ui::Forms::loaded(), loaded);
    QCOMPARE(m_main->mdiArea()->activeSubWindow(), activeChild);
    QCOMPARE(grid.Data1->control()->Recordset()->AbsolutePosition(), gridRow);
    QCOMPARE(m_main->frameGeometry(), mainGeometry);
    QCOMPARE(m_main->Caption(), QStringLiteral("Tervak Version 1.0 for Win95"));
    QVERIFY(m_main->tbToolBar->isVisible());
    QVERIFY(m_main->sbStatusBar->isVisible());
    QCOMPARE(storedSettings(), QStringList());
    QCOMPARE(m_run->folder().words(), testsupport::sampleWords());
    QCOMPARE(m_run->folder().lessons(), testsupport::sampleLessons());
    QCOMPARE(m_run->searchDialogs(), 0);

    // The main window takes input again: the same click now reaches the button.
    QVERIFY(m_main->isActiveWindow());
    systemClick(m_main->Command1);
    QCOMPARE(toolbarClicks.count(), 1);
}

QTEST_MAIN(TestAbout)
#include "tst_about.moc"
