/*
 * Tests the ui services with the QTest runner. Message boxes are answered by a helper that presses
 * a chosen button and records what the box showed. The mouse pointer is checked through the
 * application's override-cursor stack. The twips checks rest on 15 twips per pixel. Shell and Beep
 * are checked through signals on the Services singleton. For End without a handler, main starts a
 * second copy of this program that takes the runEndChild path when kEndChild is set in its
 * environment.
 */
#include "app/ui/services.h"
#include "app/ui/twips.h"
#include "support/msgboxanswerer.h"

#include <QApplication>
#include <QDir>
#include <QProcess>
#include <QScreen>
#include <QSignalSpy>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>
#include <QWidget>
#include <cstdio>

using testsupport::MsgBoxAnswerer;

namespace {
// When set, the program is the child of TestServices::endStopsAtOnce.
constexpr char kEndChild[] = "TERVAK_TEST_END_CHILD";
} // namespace

class TestServices : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void msgBoxStylesAndAnswers_data();
    void msgBoxStylesAndAnswers();
    void msgBoxIsModalForTheProgram();
    void screenPointerIsOneOverride_data();
    void screenPointerIsOneOverride();
    void twips();
    void beepIsReported();
    void shellPassesArgumentsWithoutShell();
    void shellReportsMissingProgram();
    void endWithHandlerLeavesTheCaller();
    void endStopsAtOnce();
};

// Each row pairs a style with the icon and buttons the box must show and the number MsgBox must
// return for the pressed button; an empty title must show the program name instead.
void TestServices::msgBoxStylesAndAnswers_data()
{
    QTest::addColumn<int>("style");
    QTest::addColumn<QString>("title");
    QTest::addColumn<QMessageBox::StandardButton>("press");
    QTest::addColumn<int>("result");
    QTest::addColumn<QString>("shownTitle");
    QTest::addColumn<QMessageBox::Icon>("icon");
    QTest::addColumn<QMessageBox::StandardButtons>("buttons");

    const QString app = QStringLiteral("tervak");
    QTest::newRow("0: OK only, no icon, program title")
        << 0 << QString() << QMessageBox::Ok << 1 << app << QMessageBox::NoIcon
        << QMessageBox::StandardButtons(QMessageBox::Ok);
    QTest::newRow("36: Yes") << 36 << QString() << QMessageBox::Yes << 6 << app
                             << QMessageBox::Question
                             << QMessageBox::StandardButtons(QMessageBox::Yes | QMessageBox::No);
    QTest::newRow("36: No") << 36 << QString() << QMessageBox::No << 7 << app
                            << QMessageBox::Question
                            << QMessageBox::StandardButtons(QMessageBox::Yes | QMessageBox::No);
    // Cancel is what Esc presses, and on a Yes/No box it must give the same result as No, 7.
    QTest::newRow("36: Esc answers No")
        << 36 << QString() << QMessageBox::Cancel << 7 << app << QMessageBox::Question
        << QMessageBox::StandardButtons(QMessageBox::Yes | QMessageBox::No);
    QTest::newRow("64: information with its own title")
        << 64 << QStringLiteral("Tervak Version 1.0 for Win95") << QMessageBox::Ok << 1
        << QStringLiteral("Tervak Version 1.0 for Win95") << QMessageBox::Information
        << QMessageBox::StandardButtons(QMessageBox::Ok);
}

void TestServices::msgBoxStylesAndAnswers()
{
    QFETCH(int, style);
    QFETCH(QString, title);
    QFETCH(QMessageBox::StandardButton, press);
    QFETCH(int, result);

    // Rich-text look-alikes must show as typed.
    const QString prompt = QStringLiteral("DONI TA RUANI ? <b>ë</b> & ç");
    // The answerer is set up before the call because the box is answered while MsgBox is still
    // running; it presses `press` and records the box's text, title, icon, buttons and object
    // name.
    MsgBoxAnswerer answer(press);
    QCOMPARE(ui::MsgBox(prompt, style, title), result);
    // A count of exactly 1 shows that MsgBox opened one box and did not reopen it after the
    // answer.
    QCOMPARE(answer.count(), 1);
    QCOMPARE(answer.text(), prompt);
    QCOMPARE(answer.objectNameOfBox(), QStringLiteral("MsgBox"));
    QTEST(answer.title(), "shownTitle");
    QTEST(answer.icon(), "icon");
    QTEST(answer.buttons(), "buttons");
}

void TestServices::msgBoxIsModalForTheProgram()
{
    QWidget other;
    other.show();
    Qt::WindowModality modality = Qt::NonModal;
    bool otherBlocked = false;
    // The callback runs once the box named MsgBox is up. It records the modality and whether the
    // other window lost activation, then closes the box so that MsgBox returns.
    testsupport::WhenModal whenUp(QStringLiteral("MsgBox"), [&](QWidget *box) {
        modality = box->windowModality();
        // Both conditions must hold: the box is the active modal widget and the other window is no
        // longer active.
        otherBlocked = QApplication::activeModalWidget() == box && !other.isActiveWindow();
        box->close();
    });
    ui::MsgBox(QStringLiteral("x"));
    QVERIFY(whenUp.done());
    QCOMPARE(modality, Qt::ApplicationModal);
    QVERIFY(otherBlocked);
}

void TestServices::screenPointerIsOneOverride_data()
{
    QTest::addColumn<QList<int>>("settings");
    QTest::addColumn<bool>("busy");

    QTest::newRow("hourglass") << QList<int>{11} << true;
    QTest::newRow("hourglass twice") << QList<int>{11, 11} << true;
    QTest::newRow("hourglass, default") << QList<int>{11, 0} << false;
    QTest::newRow("hourglass twice, default") << QList<int>{11, 11, 0} << false;
    QTest::newRow("default alone") << QList<int>{0} << false;
    QTest::newRow("default twice after hourglass") << QList<int>{11, 0, 0} << false;
}

// However many hourglass settings (11) come in a row, exactly one wait cursor may be on the
// override stack, and a later 0 must remove it. For example, {11, 11} leaves one override, and
// {11, 11, 0} leaves none.
void TestServices::screenPointerIsOneOverride()
{
    QFETCH(QList<int>, settings);
    QFETCH(bool, busy);

    for (const int pointer : settings)
        ui::Screen.setMousePointer(pointer);
    QCOMPARE(ui::Screen.MousePointer(), settings.last());

    int overrides = 0;
    // Overrides are popped one by one to count them; the cap of 10 ends the loop if they keep
    // coming back.
    while (QApplication::overrideCursor() && overrides < 10) {
        QCOMPARE(QApplication::overrideCursor()->shape(), Qt::WaitCursor);
        QApplication::restoreOverrideCursor();
        ++overrides;
    }
    QCOMPARE(overrides, busy ? 1 : 0);
    // Give the screen its override back, then leave it at the default.
    if (busy)
        QApplication::setOverrideCursor(Qt::WaitCursor);
    // Going back to the default must empty the stack, which also leaves no override behind for the
    // next row.
    ui::Screen.setMousePointer(ui::vbDefault);
    QVERIFY(!QApplication::overrideCursor());
}

void TestServices::twips()
{
    // Screen sizes are in twips, 15 per pixel of the primary screen.
    const QSize screen = QGuiApplication::primaryScreen()->geometry().size();
    QCOMPARE(ui::Screen.Width(), screen.width() * 15.0);
    QCOMPARE(ui::Screen.Height(), screen.height() * 15.0);

    QCOMPARE(ui::toPixels(1500), 100);
    QCOMPARE(ui::toPixels(1007), 67); // 67.13 rounds to the nearest pixel
    // -1020 / 15 is exactly -68, so negative values convert with no rounding.
    QCOMPARE(ui::toPixels(-1020), -68);

    QWidget parent;
    auto *child = new QWidget(&parent);
    // In pixels this is left 180/15 = 12, top 120/15 = 8, width 620/15 = 41.33, rounded to 41, and
    // height 600/15 = 40.
    ui::place(child, 180, 120, 620, 600);
    QCOMPARE(child->geometry(), QRect(12, 8, 41, 40));
}

void TestServices::beepIsReported()
{
    // Each Beep must emit beeped once on the singleton, so two calls give two signals.
    QSignalSpy beeps(&ui::Services::instance(), &ui::Services::beeped);
    ui::Beep();
    ui::Beep();
    QCOMPARE(beeps.count(), 2);
}

void TestServices::shellPassesArgumentsWithoutShell()
{
    const QString touch = QStandardPaths::findExecutable(QStringLiteral("touch"));
    if (touch.isEmpty())
        QSKIP("no touch program on this machine");
    // The test runs inside a temporary folder, so touch makes its files there; the old working
    // folder is put back at the end.
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    const QString previous = QDir::currentPath();
    QDir::setCurrent(dir.path());

    // A shell would run the second command and expand the third argument.
    const QStringList arguments{QStringLiteral("a b; touch injected"),
                                QStringLiteral("$(touch expanded)")};
    QSignalSpy started(&ui::Services::instance(), &ui::Services::shellStarted);
    // Each argument must reach touch as one argv entry, so touch makes files whose names are the
    // argument texts as written.
    const qint64 pid = ui::Shell(touch, arguments);
    QVERIFY(pid > 0);
    QCOMPARE(started.count(), 1);
    QCOMPARE(started.at(0).at(0).toString(), touch);
    QCOMPARE(started.at(0).at(1).toStringList(), arguments);

    // QTRY_VERIFY polls because the started process runs on its own, and its files may appear only
    // after Shell returns.
    QTRY_VERIFY(QFile::exists(dir.filePath(arguments.at(0))));
    QTRY_VERIFY(QFile::exists(dir.filePath(arguments.at(1))));
    QVERIFY(!QFile::exists(dir.filePath(QStringLiteral("injected"))));
    QVERIFY(!QFile::exists(dir.filePath(QStringLiteral("expanded"))));
    QDir::setCurrent(previous);
}

void TestServices::shellReportsMissingProgram()
{
    QSignalSpy started(&ui::Services::instance(), &ui::Services::shellStarted);
    // A program that cannot be started gives 0, yet shellStarted is still emitted once with the
    // program and arguments as given.
    QCOMPARE(ui::Shell(QStringLiteral("winhelp"), {QStringLiteral("kerkoni.hlp")}), 0);
    QCOMPARE(started.count(), 1);
    QCOMPARE(started.at(0).at(0).toString(), QStringLiteral("winhelp"));
    QCOMPARE(started.at(0).at(1).toStringList(), QStringList{QStringLiteral("kerkoni.hlp")});
}

void TestServices::endWithHandlerLeavesTheCaller()
{
    int ended = 0;
    // With a handler set, End must call it once and then throw EndRequested, so the statement
    // after End in the caller never runs.
    ui::Services::instance().setEndHandler([&ended] { ++ended; });
    bool after = false;
    try {
        ui::End();
        after = true;
    } catch (const ui::EndRequested &) {
    }
    // The handler is cleared so that it does not stay set on the singleton after this test.
    ui::Services::instance().setEndHandler({});
    QCOMPARE(ended, 1);
    QVERIFY(!after);
}

void TestServices::endStopsAtOnce()
{
    // The child is this same test program. Because kEndChild is set in its environment, main sends
    // it to runEndChild; the wait allows up to 60 seconds.
    QProcess child;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QLatin1String(kEndChild), QStringLiteral("1"));
    child.setProcessEnvironment(environment);
    child.start(QCoreApplication::applicationFilePath(), {});
    QVERIFY(child.waitForFinished(60000));
    QCOMPARE(child.exitStatus(), QProcess::NormalExit);
    QCOMPARE(child.exitCode(), 0);
    // Output written before the end arrives; nothing after it runs, not even the
    // program's quit and destruction handlers.
    QCOMPARE(child.readAllStandardOutput(), QByteArray("before end"));
}

namespace {

// Its destructor prints, so " destructor" in the child's output would show that the stack was
// unwound after End.
struct Noisy
{
    ~Noisy() { std::printf(" destructor"); }
};

// No end handler is set here. The parent expects exit code 0 and only "before end" in the output,
// so neither the aboutToQuit slot nor Noisy's destructor may run once End is called.
int runEndChild(int argc, char **argv)
{
    QApplication app(argc, argv);
    QObject::connect(&app, &QCoreApplication::aboutToQuit, [] { std::printf(" quit"); });
    Noisy noisy;
    std::printf("before end");
    ui::End();
}

} // namespace

int main(int argc, char **argv)
{
    // A child started by endStopsAtOnce runs only runEndChild and never the tests.
    if (qEnvironmentVariableIsSet(kEndChild))
        return runEndChild(argc, argv);
    QApplication app(argc, argv);
    TestServices test;
    return QTest::qExec(&test, argc, argv);
}

#include "tst_ui_services.moc"
