/*
 * Tests of the MDI frame and its child windows: children built as MdiChild live in sub-windows of
 * the frame's QMdiArea. The tests check when Form_Activate fires, the order of unloads when the
 * frame goes, the four Arrange modes, the window-list menu, twip geometry of children and the room
 * left by hidden top and bottom strips. init builds a fresh frmMainTest with a 28-pixel top strip
 * and an 18-pixel bottom strip, loads and shows it, then clears events so each test sees only its
 * own handlers. activations() filters the shared events list down to the sequence of children that
 * were activated. cleanup deletes the frame if it still exists and every window still loaded.
 */
#include "app/ui/form.h"
#include "app/ui/mdiform.h"
#include "app/ui/services.h"
#include "app/ui/twips.h"
#include "support/msgboxanswerer.h"

#include <QApplication>
#include <QLayout>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenu>
#include <QPointer>
#include <QScrollBar>
#include <QTest>
#include <functional>

using testsupport::MsgBoxAnswerer;
using testsupport::WhenModal;
using ui::Form;
using ui::Forms;
using ui::MDIForm;

namespace {

// What the handlers of the test windows did, in order.
QStringList events;

// Several passes of event processing let events posted while earlier ones were handled be
// delivered before the test checks; queued deletes then drop unloaded windows.
void flush()
{
    for (int i = 0; i < 5; ++i)
        QCoreApplication::processEvents();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

// "Activate " is 9 characters, so mid(9) leaves the child's name: "Activate A" gives "A".
QStringList activations()
{
    QStringList names;
    for (const QString &e : std::as_const(events)) {
        if (e.startsWith(QLatin1String("Activate ")))
            names << e.mid(9);
    }
    return names;
}

} // namespace

class frmMainTest : public MDIForm
{
    Q_OBJECT
public:
    // Every frame class here uses the object name frmMain.
    frmMainTest() : MDIForm(QStringLiteral("frmMain")) {}
    void MDIForm_Load() override { events << QStringLiteral("Main load"); }
    void MDIForm_Unload(int &) override { events << QStringLiteral("Main unload"); }
};

class Child : public Form
{
public:
    // MdiChild places the form in a sub-window of the frame, reached through subWindow(), rather
    // than a top-level window.
    explicit Child(const QString &name) : Form(name, MdiChild)
    {
        // The caption is the name plus " caption", which windowList expects to see listed for B.
        setCaption(name + QStringLiteral(" caption"));
        setScaleSize(3000, 2000);
    }
    void Form_Activate() override
    {
        events << QStringLiteral("Activate ") + objectName();
        // onActivate lets a test run code from the activation handler;
        // activateThatShowsModalDialogRunsOnce uses it to put up a modal dialog.
        if (onActivate)
            onActivate();
    }
    void Form_Unload(int &Cancel) override
    {
        events << QStringLiteral("Unload ") + objectName();
        Cancel = cancelUnload;
    }
    std::function<void()> onActivate;
    int cancelUnload = 0;
};

class frmA : public Child
{
    Q_OBJECT
public:
    frmA() : Child(QStringLiteral("A")) {}
};

class frmB : public Child
{
    Q_OBJECT
public:
    frmB() : Child(QStringLiteral("B")) {}
};

class frmFixed : public Child
{
    Q_OBJECT
public:
    frmFixed() : Child(QStringLiteral("F"))
    {
        setBorderStyle(3);
        setMinButton(false);
        setMaxButton(false);
        // Border style 3 without minimize or maximize box keeps the sub-window fixed at an inner
        // 6930 by 3480 twips, which is 462 by 232 pixels.
        setScaleSize(6930, 3480);
    }
};

// A frame that shows a maximized child from its Load, as the program starts.
class frmMainShowsChild : public MDIForm
{
    Q_OBJECT
public:
    frmMainShowsChild() : MDIForm(QStringLiteral("frmMain")) {}
    void MDIForm_Load() override;
};

class frmDialog : public Form
{
    Q_OBJECT
public:
    frmDialog() : Form(QStringLiteral("frmDialog"), TopLevel) { setScaleSize(4050, 1350); }
    void Form_Load() override { events << QStringLiteral("Dialog load"); }
};

void frmMainShowsChild::MDIForm_Load()
{
    events << QStringLiteral("Main load");
    // The child is set maximized before it is first shown and is then shown twice during the
    // frame's Load; childShownWhileTheFrameLoads expects it maximized, active and activated only
    // once.
    Forms::get<frmA>().setWindowState(ui::vbMaximized);
    Forms::get<frmA>().Show();
    Forms::get<frmA>().Show();
}

class TestMdi : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void init();
    void cleanup();

    void activateRules_data();
    void activateRules();
    void activateThatShowsModalDialogRunsOnce();
    void unloadUnloadsChildrenFirst_data();
    void unloadUnloadsChildrenFirst();
    void cancelledChildUnloadKeepsTheFrame();
    void arrangeWithoutChildrenChangesNothing();
    void tiles_data();
    void tiles();
    void cascade();
    void arrangeIcons();
    void windowList();
    void childGeometryInTwips();
    void fixedChildKeepsItsInnerSize();
    void maximizedDesignShowsMaximized();
    void childShownOverAMaximizedOneKeepsItsSize();
    void childShownWhileTheFrameLoads();
    void childOutsideIsReachable();
    void hiddenStripsGiveTheirRoom();

private:
    // QPointer turns null when unloading the frame deletes it, so cleanup then deletes a null
    // pointer, which does nothing.
    QPointer<MDIForm> m_frame;
    QWidget *m_top = nullptr;
    QWidget *m_bottom = nullptr;
};

void TestMdi::init()
{
    m_frame = new frmMainTest;
    m_top = new QWidget;
    // Fixed heights of 28 and 18 are the pixel amounts hiddenStripsGiveTheirRoom expects the
    // client area to gain when each strip hides.
    m_top->setFixedHeight(28);
    m_bottom = new QWidget;
    m_bottom->setFixedHeight(18);
    m_frame->addTopStrip(m_top);
    m_frame->addBottomStrip(m_bottom);
    m_frame->resize(800, 600);
    // Load runs MDIForm_Load before Show; clearing events at the end drops "Main load" and
    // anything else from setup.
    m_frame->Load();
    m_frame->Show();
    flush();
    events.clear();
}

void TestMdi::cleanup()
{
    delete m_frame.data();
    // Windows still loaded, including top-level ones such as frmDialog, are deleted as well.
    for (Form *f : Forms::loaded())
        delete f;
    flush();
}

void TestMdi::activateRules_data()
{
    QTest::addColumn<QString>("steps");
    QTest::addColumn<QStringList>("activated");

    // Each row is a comma-separated list of "verb name" steps together with the order of
    // activations expected after all of them.
    QTest::newRow("first show") << "show A" << QStringList{"A"};
    QTest::newRow("second child takes over") << "show A, show B" << QStringList{"A", "B"};
    QTest::newRow("first child back by code")
        << "show A, show B, activate A" << QStringList{"A", "B", "A"};
    QTest::newRow("first child back by a click")
        << "show A, show B, click A" << QStringList{"A", "B", "A"};
    QTest::newRow("active child shown again") << "show A, show A" << QStringList{"A"};
    // Coming back to the frame from a message box, a modal dialog or another window must not fire
    // Activate again for the child already in front.
    QTest::newRow("return from a message box") << "show A, msgbox" << QStringList{"A"};
    QTest::newRow("return from a modal dialog") << "show A, dialog" << QStringList{"A"};
    QTest::newRow("return from another window") << "show A, away" << QStringList{"A"};
    // Unloading or hiding the active child activates the remaining one; unloading an inactive
    // child activates nothing.
    QTest::newRow("active child unloaded")
        << "show A, show B, unload B" << QStringList{"A", "B", "A"};
    QTest::newRow("active child hidden")
        << "show A, show B, hide B" << QStringList{"A", "B", "A"};
    QTest::newRow("inactive child unloaded")
        << "show A, show B, unload A" << QStringList{"A", "B"};
    QTest::newRow("child loaded anew") << "show A, unload A, show A" << QStringList{"A", "A"};
    // Loading alone never activates a child.
    QTest::newRow("loaded, not shown") << "load A" << QStringList{};
}

void TestMdi::activateRules()
{
    QFETCH(QString, steps);
    QWidget other;
    // Example: "show A, show B" splits into two steps, the first giving verb "show" and name "A";
    // steps without a name, such as "msgbox", leave child null and never use it.
    for (const QString &step : steps.split(QStringLiteral(", "))) {
        const QString verb = step.section(QLatin1Char(' '), 0, 0);
        const QString name = step.section(QLatin1Char(' '), 1, 1);
        Form *child = nullptr;
        if (name == QLatin1String("A"))
            child = &Forms::get<frmA>();
        else if (name == QLatin1String("B"))
            child = &Forms::get<frmB>();

        if (verb == QLatin1String("show")) {
            child->Show();
        } else if (verb == QLatin1String("activate")) {
            m_frame->mdiArea()->setActiveSubWindow(child->subWindow());
        } else if (verb == QLatin1String("click")) {
            // Clicks a point near the top left of the sub-window to activate it the way a user
            // would.
            QTest::mouseClick(child->subWindow(), Qt::LeftButton, {}, QPoint(20, 8));
        } else if (verb == QLatin1String("unload")) {
            Forms::Unload(child);
        } else if (verb == QLatin1String("hide")) {
            child->Hide();
        } else if (verb == QLatin1String("msgbox")) {
            MsgBoxAnswerer answer(QMessageBox::Ok);
            ui::MsgBox(QStringLiteral("x"));
        } else if (verb == QLatin1String("dialog")) {
            WhenModal whenUp(QStringLiteral("frmDialog"), [](QWidget *w) { w->close(); });
            QVERIFY(Forms::get<frmDialog>().Show(1));
        } else if (verb == QLatin1String("away")) {
            // Activating an unrelated top-level widget takes the frame out of the active window,
            // which is checked before the frame is activated again.
            other.show();
            other.activateWindow();
            flush();
            QVERIFY(!m_frame->isActiveWindow());
            m_frame->activateWindow();
        } else if (verb != QLatin1String("load")) {
            QFAIL(qPrintable(QStringLiteral("unknown step ") + step));
        }
        // Flushing after every step lets the activations settle, so their order follows the order
        // of the steps.
        flush();
    }
    QTEST(activations(), "activated");
}

void TestMdi::activateThatShowsModalDialogRunsOnce()
{
    // The way the grid window puts up its search dialog each time it comes in front.
    int shown = 0;
    // Each activation of A deletes the previous closer and sets up a new one, so exactly one
    // closer waits for each dialog.
    WhenModal *closer = nullptr;
    auto showDialog = [&] {
        delete closer;
        closer = new WhenModal(QStringLiteral("frmDialog"), [&](QWidget *w) {
            ++shown;
            w->close();
        });
        Forms::get<frmDialog>().Show(1);
    };
    Forms::get<frmA>().onActivate = showDialog;
    Forms::get<frmA>().Show();
    flush();
    // Returning from the modal dialog brings the frame back without a second Activate of A, which
    // would open the dialog again.
    QCOMPARE(shown, 1);

    Forms::get<frmB>().Show();
    flush();
    QVERIFY(m_frame->isActiveWindow());
    // Clicking A after B took over activates A once more, so the dialog shows a second time and A
    // is still the active sub-window after it closes.
    QTest::mouseClick(Forms::get<frmA>().subWindow(), Qt::LeftButton, {}, QPoint(20, 8));
    flush();
    QCOMPARE(shown, 2);
    QCOMPARE(activations(), (QStringList{"A", "B", "A"}));
    QCOMPARE(m_frame->mdiArea()->activeSubWindow(), Forms::get<frmA>().subWindow());
    delete closer;
}

void TestMdi::unloadUnloadsChildrenFirst_data()
{
    QTest::addColumn<bool>("closeBox");
    QTest::newRow("by code") << false;
    QTest::newRow("by the close box") << true;
}

void TestMdi::unloadUnloadsChildrenFirst()
{
    QFETCH(bool, closeBox);
    Forms::get<frmA>().Show();
    Forms::get<frmB>().Show();
    // Loading is enough to enter it in the registry; the check below shows it survives the frame's
    // unload.
    Forms::get<frmDialog>(); // a top-level window is no child of the frame
    flush();
    events.clear();

    // The close-box path goes through close(), which returns true when the unload went ahead.
    if (closeBox)
        QVERIFY(m_frame->close());
    else
        m_frame->Unload();
    flush();
    // No child comes to the front while its neighbours are unloaded.
    QCOMPARE(events, (QStringList{"Unload A", "Unload B", "Main unload"}));
    QVERIFY(!Forms::isLoaded<frmA>());
    QVERIFY(!Forms::isLoaded<frmB>());
    QVERIFY(Forms::isLoaded<frmDialog>());
    QVERIFY(m_frame.isNull());
}

void TestMdi::cancelledChildUnloadKeepsTheFrame()
{
    Forms::get<frmA>().Show();
    Forms::get<frmB>().Show();
    Forms::get<frmB>().cancelUnload = 1;
    flush();
    events.clear();

    m_frame->Unload();
    flush();
    // B cancels, so the frame's own unload handler never runs and the frame stays loaded and
    // visible, while A is already gone.
    QCOMPARE(events, (QStringList{"Unload A", "Unload B"}));
    QVERIFY(!m_frame.isNull());
    QVERIFY(m_frame->isVisible());
    QVERIFY(Forms::isLoaded<frmB>());

    // Once the child lets go, the frame can go.
    Forms::get<frmB>().cancelUnload = 0;
    m_frame->Unload();
    flush();
    QVERIFY(m_frame.isNull());
}

void TestMdi::arrangeWithoutChildrenChangesNothing()
{
    // Modes 0 to 3 are, as the tests below use them, cascade, horizontal tiling, vertical tiling
    // and icon arrangement.
    for (int arrangement = 0; arrangement <= 3; ++arrangement)
        m_frame->Arrange(arrangement);
    QVERIFY(m_frame->mdiArea()->subWindowList().isEmpty());

    // A child loaded but not shown stays hidden.
    Forms::get<frmA>();
    for (int arrangement = 0; arrangement <= 3; ++arrangement)
        m_frame->Arrange(arrangement);
    flush();
    // Arrange leaves a loaded but never shown child hidden and activates nothing.
    QVERIFY(!Forms::get<frmA>().subWindow()->isVisible());
    QVERIFY(activations().isEmpty());
}

void TestMdi::tiles_data()
{
    QTest::addColumn<int>("arrangement");
    QTest::newRow("horizontally: one above another") << 1;
    QTest::newRow("vertically: side by side") << 2;
}

void TestMdi::tiles()
{
    QFETCH(int, arrangement);
    Forms::get<frmA>().Show();
    // A is maximized so the test also checks that tiling takes it out of the maximized state.
    Forms::get<frmA>().setWindowState(ui::vbMaximized);
    Forms::get<frmB>().Show();
    flush();

    m_frame->Arrange(arrangement);
    const QSize room = m_frame->mdiArea()->contentsRect().size();
    const QRect a = Forms::get<frmA>().subWindow()->geometry();
    const QRect b = Forms::get<frmB>().subWindow()->geometry();
    QVERIFY(!Forms::get<frmA>().subWindow()->isMaximized());
    if (arrangement == 1) {
        // Example with a room 501 pixels high: A gets height 250 and B starts at 250 with height
        // 251, so B takes the odd pixel.
        QCOMPARE(a, QRect(0, 0, room.width(), room.height() / 2));
        QCOMPARE(b, QRect(0, room.height() / 2, room.width(), room.height() - room.height() / 2));
    } else {
        QCOMPARE(a, QRect(0, 0, room.width() / 2, room.height()));
        QCOMPARE(b, QRect(room.width() / 2, 0, room.width() - room.width() / 2, room.height()));
    }
}

void TestMdi::cascade()
{
    Forms::get<frmA>().Show();
    Forms::get<frmB>().Show();
    // Both start in the same place, so the cascade must separate them.
    Forms::get<frmA>().subWindow()->move(300, 300);
    Forms::get<frmB>().subWindow()->move(300, 300);
    flush();
    m_frame->Arrange(0);
    const QRect a = Forms::get<frmA>().subWindow()->geometry();
    const QRect b = Forms::get<frmB>().subWindow()->geometry();
    QVERIFY(a.x() < b.x());
    QVERIFY(a.y() < b.y());
    // The cascaded B, from the origin to its bottom-right corner, fits inside the client area.
    QVERIFY(m_frame->mdiArea()->contentsRect().contains(QRect(QPoint(0, 0), b.bottomRight())));
}

void TestMdi::arrangeIcons()
{
    Forms::get<frmA>().Show();
    Forms::get<frmB>().Show();
    Forms::get<frmA>().setWindowState(ui::vbMinimized);
    Forms::get<frmB>().setWindowState(ui::vbMinimized);
    QCOMPARE(Forms::get<frmB>().WindowState(), int(ui::vbMinimized));
    QMdiSubWindow *a = Forms::get<frmA>().subWindow();
    QMdiSubWindow *b = Forms::get<frmB>().subWindow();
    a->move(200, 10);
    b->move(10, 200);
    flush();

    // Icon arrangement lines minimized children up along the bottom of the client area from the
    // left, A first and B right after it, whatever their earlier positions.
    m_frame->Arrange(3);
    const int bottom = m_frame->mdiArea()->contentsRect().height();
    QCOMPARE(a->geometry().bottom() + 1, bottom);
    QCOMPARE(b->geometry().bottom() + 1, bottom);
    QCOMPARE(a->x(), 0);
    QCOMPARE(b->x(), a->width());
}

void TestMdi::windowList()
{
    QMenu menu;
    // The menu keeps its own items; window entries are appended after a separator each time it is
    // about to show.
    menu.addAction(QStringLiteral("&E meparshme"));
    menu.addAction(QStringLiteral("Titulli &Horizontal"));
    m_frame->setWindowListMenu(&menu);
    Forms::get<frmA>().setCaption(QStringLiteral("Fjalë & mësime"));
    Forms::get<frmA>().Show();
    Forms::get<frmB>().Show();
    Forms::get<frmDialog>().Show(); // top-level: not listed
    flush();

    auto listed = [&menu] {
        QStringList items;
        for (QAction *action : menu.actions()) {
            items << (action->isSeparator() ? QStringLiteral("-")
                                            : action->text() + (action->isChecked() ? "*" : ""));
        }
        return items;
    };
    Q_EMIT menu.aboutToShow();
    // Entries get a numbered & mnemonic, an & inside a caption is doubled so it shows literally,
    // the active child is checked, and the top-level dialog is not listed.
    QCOMPARE(listed(), (QStringList{"&E meparshme", "Titulli &Horizontal", "-",
                                    "&1 Fjalë && mësime", "&2 B caption*"}));

    events.clear();
    // Triggering the first window entry activates A.
    menu.actions().at(3)->trigger();
    flush();
    QCOMPARE(m_frame->mdiArea()->activeSubWindow(), Forms::get<frmA>().subWindow());
    QCOMPARE(activations(), QStringList{"A"});

    Forms::Unload<frmB>();
    flush();
    Q_EMIT menu.aboutToShow();
    QCOMPARE(listed(), (QStringList{"&E meparshme", "Titulli &Horizontal", "-",
                                    "&1 Fjalë && mësime*"}));
    Forms::Unload<frmA>();
    flush();
    Q_EMIT menu.aboutToShow();
    // With no children left the separator goes too, and only the menu's own items remain.
    QCOMPARE(listed(), (QStringList{"&E meparshme", "Titulli &Horizontal"}));
}

void TestMdi::childGeometryInTwips()
{
    frmA &a = Forms::get<frmA>();
    a.setScaleSize(6930, 3480);
    a.Show();
    flush();
    // 6930 by 3480 twips is 462 by 232 pixels, at 15 twips to a pixel.
    QCOMPARE(a.size(), QSize(462, 232));
    QCOMPARE(a.ScaleWidth(), 6930.0);
    QCOMPARE(a.ScaleHeight(), 3480.0);
    // Width and Height are outer sizes including the sub-window's frame, so they exceed the inner
    // Scale sizes.
    QVERIFY(a.Width() > a.ScaleWidth());
    QVERIFY(a.Height() > a.ScaleHeight());

    // Within the client area, in twips; a negative place is kept.
    a.setLeft(1500);
    a.setTop(-1020);
    // 1500 and -1020 twips are 100 and -68 pixels from the client area's top left; a negative Top
    // is not clamped.
    QCOMPARE(a.subWindow()->pos(), QPoint(100, -68));
    QCOMPARE(a.Left(), 1500.0);
    QCOMPARE(a.Top(), -1020.0);

    const double frameWidth = a.Width() - a.ScaleWidth();
    a.setWidth(9000);
    a.setHeight(6000);
    flush();
    QCOMPARE(a.Width(), 9000.0);
    QCOMPARE(a.Height(), 6000.0);
    // The frame's width in twips does not change, so the inner width follows the outer width.
    QCOMPARE(a.ScaleWidth(), 9000.0 - frameWidth);
}

void TestMdi::fixedChildKeepsItsInnerSize()
{
    frmFixed &f = Forms::get<frmFixed>();
    f.Show();
    flush();
    QCOMPARE(f.ScaleWidth(), 6930.0);
    QCOMPARE(f.ScaleHeight(), 3480.0);
    QCOMPARE(f.subWindow()->minimumSize(), f.subWindow()->maximumSize());
    const Qt::WindowFlags flags = f.subWindow()->windowFlags();
    QVERIFY(!(flags & (Qt::WindowMinimizeButtonHint | Qt::WindowMaximizeButtonHint)));
    QVERIFY(flags & Qt::WindowCloseButtonHint);
}

void TestMdi::maximizedDesignShowsMaximized()
{
    frmA &a = Forms::get<frmA>();
    a.setWindowState(ui::vbMaximized);
    QCOMPARE(a.WindowState(), int(ui::vbMaximized));
    a.Show();
    flush();
    // A child marked maximized before its first Show appears maximized and still reports
    // vbMaximized.
    QVERIFY(a.subWindow()->isMaximized());
    QCOMPARE(a.WindowState(), int(ui::vbMaximized));
    QCOMPARE(activations(), QStringList{"A"});
}

void TestMdi::childShownOverAMaximizedOneKeepsItsSize()
{
    frmA &a = Forms::get<frmA>();
    a.setWindowState(ui::vbMaximized);
    a.Show();
    flush();
    frmFixed &fixed = Forms::get<frmFixed>();
    fixed.Show();
    flush();
    // The fixed child comes in front of the maximized A without being maximized itself, and A
    // stays maximized behind it.
    QCOMPARE(fixed.subWindow(), m_frame->mdiArea()->activeSubWindow());
    QVERIFY(!fixed.subWindow()->isMaximized());
    QCOMPARE(fixed.ScaleWidth(), 6930.0);
    QCOMPARE(fixed.ScaleHeight(), 3480.0);
    QVERIFY(a.subWindow()->isMaximized());
}

void TestMdi::childShownWhileTheFrameLoads()
{
    // This test needs a frame whose Load shows a child, so init's frame is replaced; m_frame then
    // lets cleanup delete the new one.
    delete m_frame.data();
    flush();
    events.clear();
    auto *frame = new frmMainShowsChild;
    m_frame = frame;
    frame->Load();
    // Showing a child during the frame's Load loads it even before the frame is shown.
    QVERIFY(Forms::isLoaded<frmA>());
    frame->Show();
    flush();
    QVERIFY(Forms::get<frmA>().isVisible());
    QVERIFY(Forms::get<frmA>().subWindow()->isMaximized());
    QCOMPARE(Forms::get<frmA>().WindowState(), int(ui::vbMaximized));
    QCOMPARE(frame->mdiArea()->activeSubWindow(), Forms::get<frmA>().subWindow());
    QCOMPARE(events, (QStringList{"Main load", "Activate A"}));
}

void TestMdi::childOutsideIsReachable()
{
    frmA &a = Forms::get<frmA>();
    a.Show();
    // Placing A 40 pixels short of the client area's right edge, converted to twips, puts most of
    // it outside, so the area must offer a horizontal scroll bar to reach it.
    a.setLeft(ui::toTwips(m_frame->mdiArea()->width() - 40));
    // QTRY_VERIFY polls because the scroll bar only appears once layout events are handled.
    QTRY_VERIFY(m_frame->mdiArea()->horizontalScrollBar()->isVisible());
    QVERIFY(m_frame->mdiArea()->horizontalScrollBar()->maximum() > 0);
}

void TestMdi::hiddenStripsGiveTheirRoom()
{
    QMdiArea *area = m_frame->mdiArea();
    const int withBoth = area->height();
    m_top->hide();
    flush();
    // Hiding the 28-pixel top strip gives its height to the client area.
    QCOMPARE(area->height(), withBoth + 28);
    m_bottom->hide();
    flush();
    QCOMPARE(area->height(), withBoth + 28 + 18);
    // With both strips hidden the client area fills the whole central widget.
    QCOMPARE(area->height(), m_frame->centralWidget()->height());
    m_top->show();
    flush();
    QCOMPARE(area->height(), withBoth + 18);
    // With only the top strip shown, the client area starts right below it.
    QCOMPARE(area->y(), 28);
}

QTEST_MAIN(TestMdi)
#include "tst_ui_mdi.moc"
