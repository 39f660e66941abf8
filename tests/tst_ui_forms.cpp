/*
 * Tests of the form registry and top-level windows: Forms::get loads one instance per window class
 * on its first reference, Forms::Unload runs the Form_Unload handler and drops the instance, and
 * Show(1) runs a window modally until it is hidden, unloaded or closed. The test windows append to
 * the shared events list from their handlers, so each test checks both window state and the order
 * in which the handlers ran. init clears that list before every test. cleanup deletes every window
 * still loaded and then delivers deferred deletes, so no instance carries over into the next test.
 * Geometry is checked in twips, 15 to a pixel.
 */
#include "app/ui/form.h"
#include "support/msgboxanswerer.h"

#include <QApplication>
#include <QPointer>
#include <QScreen>
#include <QTest>
#include <QWindow>

using testsupport::WhenModal;
using ui::Form;
using ui::Forms;

namespace {

// What the handlers of the test windows did, in order.
QStringList events;

// Unloaded windows stay alive until deferred deletes are delivered; this delivers them at once, so
// a QPointer to an unloaded window becomes null right after the call.
void flushDeletes()
{
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

} // namespace

// A top-level window whose handlers log themselves; its state is one number.
class frmTop : public Form
{
    Q_OBJECT
public:
    // Sets the inner area to 3000 by 1500 twips before the window is ever shown.
    frmTop() : Form(QStringLiteral("frmTop"), TopLevel) { setScaleSize(3000, 1500); }
    void Form_Load() override { events << QStringLiteral("Load"); }
    // Copying cancelUnload into Cancel lets each test choose the outcome; a nonzero value keeps
    // the window loaded and visible with its state, as cancelledUnloadKeepsTheWindow checks.
    void Form_Unload(int &Cancel) override
    {
        events << QStringLiteral("Unload");
        Cancel = cancelUnload;
    }
    void Form_Resize() override { events << QStringLiteral("Resize"); }

    // A handler that unloads its own window and then goes on with it.
    void unloadSelfAndGoOn()
    {
        // After Unload the object lives on until deferred deletes run, so writing state and
        // reading objectName below is valid; handlerMayUnloadItsOwnWindow relies on this.
        Forms::Unload(this);
        state = 42;
        events << QStringLiteral("after own unload: ") + objectName();
    }

    int cancelUnload = 0;
    // Is 0 in a freshly loaded instance, so a nonzero value shows that an old instance was reused.
    int state = 0;
};

// A dialog shown modally.
class frmDialog : public Form
{
    Q_OBJECT
public:
    frmDialog() : Form(QStringLiteral("frmDialog"), TopLevel)
    {
        // Border style 3 with no minimize or maximize box gives a fixed-size tool window outside
        // the task bar, as fixedDialogKeepsItsInnerSize checks.
        setBorderStyle(3);
        setMinButton(false);
        setMaxButton(false);
        setShowInTaskbar(false);
        setScaleSize(4050, 1350);
    }
    void Form_Load() override { events << QStringLiteral("Dialog load"); }
    void Form_Unload(int &) override { events << QStringLiteral("Dialog unload"); }
};

// qtestlib runs each private slot as a test in declaration order, with init before and cleanup
// after each one; a _data slot supplies the rows for the test of the same name.
class TestForms : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void init();
    void cleanup();

    void referenceLoadsOneInstance();
    void unloadDiscardsTheWindowAndItsState();
    void unloadOfWindowNotLoadedDoesNothing();
    void cancelledUnloadKeepsTheWindow();
    void handlerMayUnloadItsOwnWindow();
    void closeBoxUnloads_data();
    void closeBoxUnloads();
    void modalShowReturnsWhenTheWindowGoes_data();
    void modalShowReturnsWhenTheWindowGoes();
    void modalShowOfShownWindowFails();
    void modalShowOverOwner();
    void resizeOnFirstShowAndEachSizeChange();
    void outerGeometryInTwips_data();
    void outerGeometryInTwips();
    void fixedDialogKeepsItsInnerSize();
};

void TestForms::init()
{
    events.clear();
}

void TestForms::cleanup()
{
    // Windows still loaded are deleted outright, while windows unloaded during the test are only
    // queued for deletion, hence the flush afterwards.
    for (Form *f : Forms::loaded())
        delete f;
    flushDeletes();
}

void TestForms::referenceLoadsOneInstance()
{
    // Passes only because the previous test's cleanup removed any frmTop instance.
    QVERIFY(!Forms::isLoaded<frmTop>());
    frmTop &first = Forms::get<frmTop>();
    frmTop &second = Forms::get<frmTop>();
    QCOMPARE(&first, &second);
    QVERIFY(Forms::isLoaded<frmTop>());
    QCOMPARE(first.objectName(), QStringLiteral("frmTop"));
    // Loaded is not shown.
    QVERIFY(!first.isVisible());
    // Only Load ran: loading a window neither shows it nor fires Resize.
    QCOMPARE(events, QStringList{QStringLiteral("Load")});
}

void TestForms::unloadDiscardsTheWindowAndItsState()
{
    frmTop &window = Forms::get<frmTop>();
    window.state = 7;
    window.Show();
    // QPointer tracks the old instance so the test can see when it is actually deleted.
    const QPointer<frmTop> old(&window);

    Forms::Unload<frmTop>();
    QVERIFY(!Forms::isLoaded<frmTop>());
    // old is still alive here because its deletion is deferred, so dereferencing it is valid until
    // flushDeletes.
    QVERIFY(!old->isVisible());

    // A new reference loads a fresh window, even before the old one is gone.
    frmTop &fresh = Forms::get<frmTop>();
    QVERIFY(&fresh != old.data());
    QCOMPARE(fresh.state, 0);
    // Resize comes from the first Show; the second Load belongs to the fresh instance.
    QCOMPARE(events, (QStringList{QStringLiteral("Load"), QStringLiteral("Resize"),
                                  QStringLiteral("Unload"), QStringLiteral("Load")}));
    flushDeletes();
    QVERIFY(old.isNull());
    // Deleting the old window leaves the registry mapping frmTop to the fresh instance.
    QCOMPARE(&Forms::get<frmTop>(), &fresh);
}

void TestForms::unloadOfWindowNotLoadedDoesNothing()
{
    Forms::Unload<frmTop>();
    QVERIFY(!Forms::isLoaded<frmTop>());
    QVERIFY(events.isEmpty());

    // Nor does a second unload of a window already unloaded.
    frmTop &window = Forms::get<frmTop>();
    Forms::Unload(&window);
    // The second call finds nothing loaded, so Form_Unload runs only once.
    Forms::Unload(&window);
    QCOMPARE(events, (QStringList{QStringLiteral("Load"), QStringLiteral("Unload")}));
}

void TestForms::cancelledUnloadKeepsTheWindow()
{
    frmTop &window = Forms::get<frmTop>();
    window.Show();
    window.cancelUnload = 1;
    window.state = 5;
    Forms::Unload<frmTop>();
    // After flushing, the same instance is still registered, so a cancelled unload queues nothing
    // for deletion.
    flushDeletes();
    QVERIFY(Forms::isLoaded<frmTop>());
    QCOMPARE(&Forms::get<frmTop>(), &window);
    QVERIFY(window.isVisible());
    QCOMPARE(window.state, 5);
}

void TestForms::handlerMayUnloadItsOwnWindow()
{
    frmTop &window = Forms::get<frmTop>();
    window.Show();
    const QPointer<frmTop> guard(&window);
    // Unload runs from inside a member function of the very window being unloaded.
    window.unloadSelfAndGoOn();
    QVERIFY(!Forms::isLoaded<frmTop>());
    QVERIFY(events.contains(QStringLiteral("after own unload: frmTop")));
    flushDeletes();
    QVERIFY(guard.isNull());
}

void TestForms::closeBoxUnloads_data()
{
    QTest::addColumn<int>("cancel");
    QTest::newRow("unload goes on") << 0;
    QTest::newRow("unload cancelled") << 1;
}

// close() goes through Form_Unload just as Forms::Unload does; it returns false when the handler
// cancels, and then the window stays loaded and visible.
void TestForms::closeBoxUnloads()
{
    QFETCH(int, cancel);
    frmTop &window = Forms::get<frmTop>();
    window.cancelUnload = cancel;
    window.Show();
    QCOMPARE(window.close(), !cancel);
    QVERIFY(events.contains(QStringLiteral("Unload")));
    QCOMPARE(Forms::isLoaded<frmTop>(), bool(cancel));
    QCOMPARE(window.isVisible(), bool(cancel));
}

void TestForms::modalShowReturnsWhenTheWindowGoes_data()
{
    QTest::addColumn<QString>("how");
    QTest::addColumn<bool>("stillLoaded");
    QTest::newRow("hidden") << QStringLiteral("hide") << true;
    QTest::newRow("unloaded by code") << QStringLiteral("unload") << false;
    QTest::newRow("close box") << QStringLiteral("close") << false;
}

// Show(1) blocks until the dialog goes; WhenModal runs its callback while frmDialog is up, and
// that callback ends the modal show in the way the row names. Only hiding leaves the dialog
// loaded.
void TestForms::modalShowReturnsWhenTheWindowGoes()
{
    QFETCH(QString, how);
    QFETCH(bool, stillLoaded);

    frmTop &other = Forms::get<frmTop>();
    other.Show();
    bool wasModal = false;
    bool otherBlocked = false;
    WhenModal whenUp(QStringLiteral("frmDialog"), [&](QWidget *w) {
        auto *dialog = static_cast<frmDialog *>(w);
        // Modal shows are application modal, so the dialog is the active modal widget even with
        // another window open.
        wasModal = dialog->isModalShown() && dialog->windowModality() == Qt::ApplicationModal;
        otherBlocked = QApplication::activeModalWidget() == dialog;
        if (how == QLatin1String("hide"))
            dialog->Hide();
        else if (how == QLatin1String("unload"))
            Forms::Unload<frmDialog>();
        else
            dialog->close();
    });
    QVERIFY(Forms::get<frmDialog>().Show(1));
    QVERIFY(whenUp.done());
    QVERIFY(wasModal);
    QVERIFY(otherBlocked);
    QCOMPARE(Forms::isLoaded<frmDialog>(), stillLoaded);
    if (stillLoaded) {
        frmDialog &dialog = Forms::get<frmDialog>();
        // Hiding ends the modal state, so isModalShown turns false while the window stays loaded.
        QVERIFY(!dialog.isModalShown());
        // Shown again without the modal flag, it is an ordinary window.
        dialog.Show();
        QCOMPARE(dialog.windowModality(), Qt::NonModal);
    }
}

void TestForms::modalShowOfShownWindowFails()
{
    frmDialog &dialog = Forms::get<frmDialog>();
    dialog.Show();
    // Fails at once instead of blocking.
    QVERIFY(!dialog.Show(1));
    QVERIFY(dialog.isVisible());
    dialog.Hide();

    // A second modal Show from inside the first one fails as well.
    bool nested = true;
    WhenModal whenUp(QStringLiteral("frmDialog"), [&](QWidget *) {
        // Inside the first modal show the dialog is visible, so this nested call fails; the Hide
        // then ends the outer show.
        nested = Forms::get<frmDialog>().Show(1);
        Forms::get<frmDialog>().Hide();
    });
    QVERIFY(dialog.Show(1));
    QVERIFY(whenUp.done());
    QVERIFY(!nested);
}

void TestForms::modalShowOverOwner()
{
    frmTop &owner = Forms::get<frmTop>();
    owner.setGeometry(100, 80, 400, 300);
    owner.Show();
    frmDialog &dialog = Forms::get<frmDialog>();
    // Start-up position 1 centres the dialog over the owner passed to Show.
    dialog.setStartUpPosition(1);

    QWindow *transientParent = nullptr;
    QPoint centre;
    WhenModal whenUp(QStringLiteral("frmDialog"), [&](QWidget *w) {
        transientParent = w->windowHandle()->transientParent();
        centre = w->frameGeometry().center();
        w->close();
    });
    QVERIFY(dialog.Show(1, &owner));
    QVERIFY(whenUp.done());
    QCOMPARE(transientParent, owner.windowHandle());
    // Allows the centres to differ by rounding, up to 2 pixels counted as x plus y distance.
    QVERIFY((centre - owner.frameGeometry().center()).manhattanLength() <= 2);
}

void TestForms::resizeOnFirstShowAndEachSizeChange()
{
    frmTop &window = Forms::get<frmTop>();
    QCOMPARE(events.count(QStringLiteral("Resize")), 0);
    window.Show();
    // The first Show fires Resize exactly once.
    QCOMPARE(events.count(QStringLiteral("Resize")), 1);
    // Width is the outer width in twips; 300 twips is 20 pixels.
    window.setWidth(window.Width() + 300);
    QCOMPARE(events.count(QStringLiteral("Resize")), 2);
    // A move is no change of size.
    window.setLeft(window.Left() + 300);
    QCOMPARE(events.count(QStringLiteral("Resize")), 2);
}

void TestForms::outerGeometryInTwips_data()
{
    QTest::addColumn<double>("twips");
    QTest::addColumn<double>("heldTwips");
    QTest::newRow("whole pixels") << 1500.0 << 1500.0;
    // 1007 twips is 67.13 pixels, held as 67 pixels and read back as 1005 twips; 2535.5 is 169.03
    // pixels, read back as 2535.
    QTest::newRow("a fraction of a pixel rounds") << 1007.0 << 1005.0;
    QTest::newRow("single-precision fraction") << 2535.5 << 2535.0;
}

void TestForms::outerGeometryInTwips()
{
    QFETCH(double, twips);
    QFETCH(double, heldTwips);
    frmTop &window = Forms::get<frmTop>();
    window.Show();
    window.setLeft(twips);
    window.setTop(twips);
    window.setWidth(twips + 3000);
    window.setHeight(twips + 1500);
    // Each edge is held in whole pixels, so the getters return that pixel count times 15.
    QCOMPARE(window.Left(), heldTwips);
    QCOMPARE(window.Top(), heldTwips);
    QCOMPARE(window.Width(), heldTwips + 3000);
    QCOMPARE(window.Height(), heldTwips + 1500);
    // Example: 1500 twips gives a frame top-left of (100, 100) pixels.
    QCOMPARE(window.frameGeometry().topLeft(), QPoint(int(heldTwips / 15), int(heldTwips / 15)));
    // The inner area is the outer size less the window's frame.
    const QSize frame = window.frameGeometry().size() - window.size();
    // The inner width in twips is the outer width less the frame's extra pixels times 15.
    QCOMPARE(window.ScaleWidth(), window.Width() - frame.width() * 15);
    QCOMPARE(window.ScaleHeight(), window.Height() - frame.height() * 15);
}

void TestForms::fixedDialogKeepsItsInnerSize()
{
    frmDialog &dialog = Forms::get<frmDialog>();
    dialog.Show();
    QCOMPARE(dialog.ScaleWidth(), 4050.0);
    QCOMPARE(dialog.ScaleHeight(), 1350.0);
    // Equal minimum and maximum sizes mean the fixed border allows no resizing.
    QCOMPARE(dialog.minimumSize(), dialog.maximumSize());
    // Kept out of the task bar, with a close box but neither minimize nor maximize box.
    const Qt::WindowFlags flags = dialog.windowFlags();
    QCOMPARE(flags & Qt::WindowType_Mask, Qt::Tool);
    QVERIFY(flags & Qt::WindowCloseButtonHint);
    QVERIFY(!(flags & (Qt::WindowMinimizeButtonHint | Qt::WindowMaximizeButtonHint)));
}

QTEST_MAIN(TestForms)
#include "tst_ui_forms.moc"
