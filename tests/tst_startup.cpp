/*
 * Starts the whole program through Module1::Main against a temporary settings store and a
 * dictionary folder. The tests check the start sequence, the splash window's layout, and how the
 * main window's placement is read from the four "Settings/" keys and written back on close.
 * ShowWatcher, an application-wide event filter, records the order in which windows are first
 * shown and where the main window stands when it is first painted. startProgram and stopProgram
 * wrap every start and close, and cleanup always calls stopProgram. Placements are in twips, and
 * held() applies the same rounding through whole pixels that the window's geometry goes through.
 */
#include "app/frmsplash.h"
#include "app/module1.h"
#include "app/ui/services.h"
#include "app/ui/twips.h"
#include "lookupfixture.h"

#include <QApplication>
#include <QLabel>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QScreen>
#include <QSettings>

using testsupport::DictionaryFolder;
using testsupport::TemporarySettings;

namespace {

// The key order is left, top, width, height. The text lists in storedPlacement and storePlacement,
// and the key index in the fallback test, all follow this order.
const QStringList kKeys{QStringLiteral("MainLeft"), QStringLiteral("MainTop"),
                        QStringLiteral("MainWidth"), QStringLiteral("MainHeight")};

// The stored texts of the four keys, "-" for an absent one.
QStringList storedPlacement()
{
    // storedPlacement and storePlacement open the store with the same scope and names under
    // "Settings/", so what one writes the other reads back.
    QSettings settings(QSettings::UserScope, QStringLiteral("tervak"), QStringLiteral("tervak"));
    QStringList texts;
    for (const QString &key : kKeys)
        texts << settings.value(QStringLiteral("Settings/") + key, QStringLiteral("-")).toString();
    return texts;
}

void storePlacement(const QStringList &texts)
{
    QSettings settings(QSettings::UserScope, QStringLiteral("tervak"), QStringLiteral("tervak"));
    // texts needs at least four entries; entry i goes to kKeys[i] as a string.
    for (int i = 0; i < kKeys.size(); ++i)
        settings.setValue(QStringLiteral("Settings/") + kKeys.at(i), texts.at(i));
}

QRectF placementOf(const frmMain *main)
{
    return QRectF(main->Left(), main->Top(), main->Width(), main->Height());
}

// Twips as the toolkit holds them: whole pixels.
double held(double twips)
{
    // An expected value in twips only compares equal after the same round trip the window goes
    // through: toPixels turns it into a whole pixel count, and toTwips turns that count back into
    // twips.
    return ui::toTwips(ui::toPixels(twips));
}

// Notes the order in which the splash and the main window are first shown, and
// where the main window stands when it is first painted.
class ShowWatcher : public QObject
{
public:
    // Installed on the application, the filter sees events of every widget, including windows
    // created during start-up. The destructor removes it, so each watcher only covers its own
    // test.
    ShowWatcher() { qApp->installEventFilter(this); }
    ~ShowWatcher() override { qApp->removeEventFilter(this); }

    QStringList shown;
    bool splashLoadedAtMainShow = true;
    QRectF mainFirstSeen;
    bool mainPainted = false;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        auto *w = qobject_cast<QWidget *>(watched);
        if (!w)
            return false;
        // Only the first Show of each top-level window, keyed by objectName, is recorded. When
        // that window is the main window, the filter also notes whether the splash was still
        // loaded at that moment.
        if (event->type() == QEvent::Show && w->isWindow() && !shown.contains(w->objectName())) {
            shown << w->objectName();
            if (qobject_cast<frmMain *>(w))
                splashLoadedAtMainShow = ui::Forms::isLoaded<frmSplash>();
        }
        // A paint of any widget whose window is the main window counts. Only the first one is
        // recorded, so mainFirstSeen is the placement the user would first see.
        if (event->type() == QEvent::Paint && !mainPainted) {
            if (auto *main = qobject_cast<frmMain *>(w->window())) {
                mainPainted = true;
                mainFirstSeen = placementOf(main);
            }
        }
        // The filter only observes and never stops an event.
        return false;
    }
};

// Starts the program as its start procedure does and closes the search dialog
// that comes up over the grid window, after `inDialog` ran in it.
bool startProgram(const std::function<void(KERKO1 &)> &inDialog = [](KERKO1 &) {})
{
    // Module1::Main runs inside lookup_test::inDialog, which hands the search dialog that start-up
    // opens to `inDialog`.
    return lookup_test::inDialog([] { Module1::Main(); }, inDialog);
}

void stopProgram()
{
    // The main window is unloaded first, because its close is what writes the placement that the
    // tests read back. The flushes let queued events run before any remaining forms are unloaded,
    // and again after.
    if (Module1::frmMainInstance)
        Module1::frmMainInstance->Unload();
    lookup_test::flush();
    for (ui::Form *form : ui::Forms::loaded())
        ui::Forms::Unload(form);
    lookup_test::flush();
}

} // namespace

class TestStartup : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    // Stopping in cleanup means a failed check cannot leave windows or a main instance behind for
    // the next test.
    void cleanup() { stopProgram(); }

    void startUpSequence();
    void splashWindow();
    void placementRoundTrip_data();
    void placementRoundTrip();
    void movedWindowOpensWhereItWasLeft();
    void minimizedCloseWritesNothing_data();
    void minimizedCloseWritesNothing();
    void maximizedCloseWritesTheMaximizedArea();
    void unreadableValueFallsBackToTheKeysDefault_data();
    void unreadableValueFallsBackToTheKeysDefault();
};

void TestStartup::startUpSequence()
{
    TemporarySettings settings;
    DictionaryFolder folder(lookup_test::kWords);
    QVERIFY2(folder.isValid(), qPrintable(folder.error()));
    ShowWatcher watcher;

    QVERIFY(startProgram([](KERKO1 &d) {
        // By the time the search dialog is up, the splash must be gone and the main window
        // visible. The grid must be its only sub-window, maximized and active, holding the whole
        // word list, with the first option checked and focus in the text box.
        QVERIFY(!ui::Forms::isLoaded<frmSplash>());
        frmMain *main = Module1::frmMainInstance;
        QVERIFY(main && main->isVisible());
        auto &grid = ui::Forms::get<frmDataGrid>();
        QCOMPARE(grid.Caption(), QStringLiteral("TERVAK"));
        QCOMPARE(grid.WindowState(), int(ui::vbMaximized));
        QVERIFY(grid.subWindow()->isMaximized());
        QCOMPARE(main->mdiArea()->subWindowList().size(), 1);
        QCOMPARE(main->mdiArea()->activeSubWindow(), grid.subWindow());
        QCOMPARE(lookup_test::gridRows().size(), lookup_test::kWords.size());
        QVERIFY(d.Option1->isChecked());
        QVERIFY(!d.Option2->isChecked());
        QCOMPARE(QApplication::focusWidget(), static_cast<QWidget *>(d.Text1));
    }));

    // The splash came first and was gone before the main window showed, at the
    // first start's placement: 1000, 1000, 6500 x 6500 twips to the pixel.
    QCOMPARE(watcher.shown.mid(0, 2),
             (QStringList{QStringLiteral("frmSplash"), QStringLiteral("frmMain")}));
    QVERIFY(!watcher.splashLoadedAtMainShow);
    // held() is applied to the defaults because the window holds only whole pixels.
    const QRectF defaults(held(1000), held(1000), held(6500), held(6500));
    QVERIFY(watcher.mainPainted);
    QCOMPARE(watcher.mainFirstSeen, defaults);
    QCOMPARE(placementOf(Module1::frmMainInstance), defaults);
    QCOMPARE(Module1::frmMainInstance->WindowState(), int(ui::vbNormal));
    // Nothing is written before the first close.
    QCOMPARE(storedPlacement(), (QStringList{"-", "-", "-", "-"}));
}

void TestStartup::splashWindow()
{
    auto &splash = ui::Forms::get<frmSplash>();
    splash.Show();
    splash.Refresh();
    // Waiting for the window to be exposed lets the geometry settle before it is measured.
    QVERIFY(QTest::qWaitForWindowExposed(&splash));

    // No title bar, out of the task bar, centred, the picture's size.
    const Qt::WindowFlags flags = splash.windowFlags();
    QVERIFY(flags & Qt::FramelessWindowHint);
    // WindowType_Mask isolates the window type from the flags; Tool is the type that keeps the
    // window out of the task bar.
    QCOMPARE(flags & Qt::WindowType_Mask, Qt::Tool);
    QVERIFY(splash.windowTitle().isEmpty());
    QCOMPARE(splash.size(), QSize(548, 291));
    // Equal minimum and maximum sizes mean the splash cannot be resized.
    QCOMPARE(splash.minimumSize(), splash.maximumSize());
    const QPoint screenCentre = QGuiApplication::primaryScreen()->geometry().center();
    const QPoint centre = splash.frameGeometry().center();
    // One pixel either way is allowed, because halving an even size in QRect::center and in the
    // screen geometry can round differently.
    QVERIFY(qAbs(centre.x() - screenCentre.x()) <= 1 && qAbs(centre.y() - screenCentre.y()) <= 1);

    const struct
    {
        QLabel *label;
        QRect place;
        QString start;
    } labels[] = {
        {splash.Label1, QRect(84, 208, 413, 21), QStringLiteral("Programues ")},
        {splash.Label2, QRect(84, 228, 413, 21), QStringLiteral("Literatura ")},
        {splash.Label3, QRect(132, 248, 321, 33),
         QStringLiteral("TERVAK ANGLISHT SHQIP 30.000 FJALE  ")},
    };
    // Each label is checked for its exact geometry, the start of its text (the rest may differ),
    // no keyboard focus and a bold font.
    for (const auto &l : labels) {
        QCOMPARE(l.label->geometry(), l.place);
        QVERIFY2(l.label->text().startsWith(l.start), qPrintable(l.label->text()));
        QCOMPARE(l.label->focusPolicy(), Qt::NoFocus);
        QVERIFY(l.label->font().bold());
    }
    ui::Forms::Unload<frmSplash>();
}

void TestStartup::placementRoundTrip_data()
{
    QTest::addColumn<QStringList>("texts");
    QTest::addColumn<QRectF>("placement");
    // Whole values come back exactly, because 1500, 900, 9000 and 6000 twips are held without loss
    // here.
    QTest::newRow("whole values") << QStringList{"1500", "900", "9000", "6000"}
                                  << QRectF(1500, 900, 9000, 6000);
    // A negative position is left to tst_placement's text form: window systems
    // (and the offscreen one) pull a window whose frame starts off the screen back in.
    // Applied unchecked, even off the screen.
    QTest::newRow("off the screen")
        << QStringList{"150000", "90000", "3000", "3000"} << QRectF(150000, 90000, 3000, 3000);
}

void TestStartup::placementRoundTrip()
{
    QFETCH(QStringList, texts);
    QFETCH(QRectF, placement);
    TemporarySettings settings;
    DictionaryFolder folder(lookup_test::kWords);
    QVERIFY2(folder.isValid(), qPrintable(folder.error()));
    storePlacement(texts);

    // The main window is first seen at the stored placement, in the normal state.
    ShowWatcher watcher;
    // No placement text is given to held(), so the stored values must be applied exactly as read.
    QVERIFY(startProgram());
    QVERIFY(watcher.mainPainted);
    QCOMPARE(watcher.mainFirstSeen, placement);
    QCOMPARE(placementOf(Module1::frmMainInstance), placement);
    QCOMPARE(Module1::frmMainInstance->WindowState(), int(ui::vbNormal));

    // Closed where it stands, it writes the same texts back.
    storePlacement({"0", "0", "0", "0"});
    stopProgram();
    // The main instance is cleared once the main window has unloaded.
    QVERIFY(!Module1::frmMainInstance);
    QCOMPARE(storedPlacement(), texts);
}

void TestStartup::movedWindowOpensWhereItWasLeft()
{
    TemporarySettings settings;
    DictionaryFolder folder(lookup_test::kWords);
    QVERIFY2(folder.isValid(), qPrintable(folder.error()));

    QVERIFY(startProgram());
    frmMain *main = Module1::frmMainInstance;
    // The setters take twips; the flush lets the geometry change take effect before it is read
    // back.
    main->setLeft(1500);
    main->setTop(900);
    main->setWidth(9000);
    main->setHeight(6000);
    lookup_test::flush();
    const QRectF placement(1500, 900, 9000, 6000);
    QCOMPARE(placementOf(main), placement);
    stopProgram();
    // The close writes each value as the text of a whole number, e.g. "1500", with no decimals.
    QCOMPARE(storedPlacement(), (QStringList{"1500", "900", "9000", "6000"}));

    ShowWatcher watcher;
    QVERIFY(startProgram());
    QCOMPARE(watcher.mainFirstSeen, placement);
    QCOMPARE(placementOf(Module1::frmMainInstance), placement);
}

void TestStartup::minimizedCloseWritesNothing_data()
{
    QTest::addColumn<QStringList>("before");
    QTest::newRow("first close") << QStringList{"-", "-", "-", "-"};
    QTest::newRow("written before") << QStringList{"1500", "900", "9000", "6000"};
}

void TestStartup::minimizedCloseWritesNothing()
{
    QFETCH(QStringList, before);
    TemporarySettings settings;
    DictionaryFolder folder(lookup_test::kWords);
    QVERIFY2(folder.isValid(), qPrintable(folder.error()));
    // The "first close" row stores nothing, so its keys stay absent and read as "-". Storing it
    // would write the "-" texts as real values.
    if (!before.contains(QStringLiteral("-")))
        storePlacement(before);

    QVERIFY(startProgram());
    frmMain *main = Module1::frmMainInstance;
    // The window is moved before it is minimized, so the check shows that a minimized close writes
    // nothing at all, not even the new left of 3000.
    main->setLeft(3000);
    main->setWindowState(ui::vbMinimized);
    lookup_test::flush();
    QCOMPARE(main->WindowState(), int(ui::vbMinimized));
    stopProgram();
    QCOMPARE(storedPlacement(), before);
}

void TestStartup::maximizedCloseWritesTheMaximizedArea()
{
    TemporarySettings settings;
    DictionaryFolder folder(lookup_test::kWords);
    QVERIFY2(folder.isValid(), qPrintable(folder.error()));

    QVERIFY(startProgram());
    frmMain *main = Module1::frmMainInstance;
    main->setWindowState(ui::vbMaximized);
    // QTRY_COMPARE retries because the window system applies maximizing asynchronously.
    QTRY_COMPARE(main->WindowState(), int(ui::vbMaximized));
    lookup_test::flush();
    const QRectF maximized = placementOf(main);
    // This guards against a maximize that left the window at the defaults, which would let the
    // checks below pass without testing anything.
    QVERIFY(maximized != QRectF(held(1000), held(1000), held(6500), held(6500)));
    stopProgram();
    // QString::number of the maximized area's twips is exactly the text form expected in the
    // store.
    QCOMPARE(
        storedPlacement(),
        (QStringList{QString::number(maximized.left()), QString::number(maximized.top()),
                     QString::number(maximized.width()), QString::number(maximized.height())}));

    // The next start opens a normal window over that area.
    QVERIFY(startProgram());
    // The next start restores the area but not the maximized state.
    QCOMPARE(Module1::frmMainInstance->WindowState(), int(ui::vbNormal));
    QCOMPARE(placementOf(Module1::frmMainInstance), maximized);
}

void TestStartup::unreadableValueFallsBackToTheKeysDefault_data()
{
    // key is an index into kKeys: 0 left, 1 top, 2 width, 3 height.
    QTest::addColumn<int>("key");
    QTest::addColumn<QString>("text");
    QTest::newRow("left, letters") << 0 << QStringLiteral("abc");
    QTest::newRow("top, empty") << 1 << QString();
    // Trailing letters make the whole value unreadable; it is not read as 9000.
    QTest::newRow("width, number and junk") << 2 << QStringLiteral("9000px");
    QTest::newRow("height, not a number") << 3 << QStringLiteral("nan");
    QTest::newRow("width, infinite") << 2 << QStringLiteral("inf");
}

void TestStartup::unreadableValueFallsBackToTheKeysDefault()
{
    QFETCH(int, key);
    QFETCH(QString, text);
    TemporarySettings settings;
    DictionaryFolder folder(lookup_test::kWords);
    QVERIFY2(folder.isValid(), qPrintable(folder.error()));
    // Valid values everywhere, then one key is replaced by the bad text.
    QStringList stored{"1500", "900", "9000", "6000"};
    stored[key] = text;
    storePlacement(stored);

    QVERIFY(startProgram());
    const double defaults[] = {1000, 1000, 6500, 6500};
    double expected[] = {1500, 900, 9000, 6000};
    // Only the broken key falls back to its default, rounded through pixels; the others keep their
    // stored twips. For example, "width, number and junk" expects 1500, 900, held(6500), 6000.
    expected[key] = held(defaults[key]);
    QCOMPARE(placementOf(Module1::frmMainInstance),
             QRectF(expected[0], expected[1], expected[2], expected[3]));
}

// QTEST_MAIN creates the QApplication that the windows and the event filter need.
QTEST_MAIN(TestStartup)
#include "tst_startup.moc"
