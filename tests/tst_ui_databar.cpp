/*
 * Tests the record navigation bar: its four arrow buttons, its caption, and the data control
 * behind it, which opens the word table, moves between records and writes bound boxes back. Each
 * test that uses data first sets up a DictionaryFolder with the three test words. It then builds
 * an EditorWindow with one text box bound to each column. Nothing moves until the test calls open
 * on the control. The error tests change the database name before open, so that opening fails and
 * raises Error.
 */
#include "app/ui/controls.h"
#include "app/ui/databar.h"
#include "data/names.h"
#include "support/dictionaryfolder.h"
#include "support/msgboxanswerer.h"
#include "support/typing.h"

#include <QLabel>
#include <QTest>
#include <QToolButton>

using testsupport::DictionaryFolder;
using testsupport::kThreeWords;
using testsupport::MsgBoxAnswerer;

namespace {

// A window with a data bar over the word table and one box bound to each column.
struct EditorWindow
{
    // The database name and record source are set but nothing is opened, so each test can show the
    // window or connect handlers before it calls open.
    EditorWindow()
    {
        bar = new ui::DataBar(QStringLiteral("Data1"), &window);
        bar->move(0, 80);
        bar->resize(355, 27);
        english = new ui::TextBox(QStringLiteral("txtFields(0)"), &window,
                                  QLatin1String(data::kEnglishColumn));
        albanian = new ui::TextBox(QStringLiteral("txtFields(1)"), &window,
                                   QLatin1String(data::kAlbanianColumn));
        albanian->move(0, 30);
        bar->control()->setDatabaseName(QStringLiteral("Tervak.mdb"));
        bar->control()->setRecordSource(QLatin1String(data::kWordTable));
        // Binding links each box to the column named by the box's third constructor argument, so
        // moving fills both boxes from the current record.
        bar->control()->bind(english);
        bar->control()->bind(albanian);
    }

    // Arrows are found by object name (moveFirst, movePrevious, moveNext, moveLast); findChild
    // returns null for any other name.
    QToolButton *arrow(const QString &name) const { return bar->findChild<QToolButton *>(name); }

    QWidget window;
    ui::DataBar *bar = nullptr;
    ui::TextBox *english = nullptr;
    ui::TextBox *albanian = nullptr;
};

} // namespace

class TestDataBar : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void arrowsMoveAndStopAtTheEnds_data();
    void arrowsMoveAndStopAtTheEnds();
    void arrowsAreNamedAndTakeNoFocus();
    void captionReadsBackAsWritten();
    void hiddenBarWorks();
    void typedLettersAreSavedOnMove();
    void unansweredErrorShowsItsOwnMessage();
    void answeredErrorShowsNothing();
};

void TestDataBar::arrowsMoveAndStopAtTheEnds_data()
{
    QTest::addColumn<QStringList>("clicks");
    QTest::addColumn<QString>("english");
    QTest::addColumn<QString>("albanian");

    // Each row lists arrow clicks in order and the pair shown after them. The records run apple,
    // book, cat, so extra clicks past either end must stay on the first or the last record.
    QTest::newRow("opened on the first") << QStringList{} << "apple" << "mollë";
    QTest::newRow("next") << QStringList{"moveNext"} << "book" << "libër";
    QTest::newRow("last") << QStringList{"moveLast"} << "cat" << "mace";
    QTest::newRow("next stops at the end")
        << QStringList{"moveLast", "moveNext", "moveNext"} << "cat" << "mace";
    QTest::newRow("previous stops at the start")
        << QStringList{"movePrevious", "movePrevious"} << "apple" << "mollë";
    QTest::newRow("last, previous") << QStringList{"moveLast", "movePrevious"} << "book" << "libër";
    QTest::newRow("last, first") << QStringList{"moveLast", "moveFirst"} << "apple" << "mollë";
}

void TestDataBar::arrowsMoveAndStopAtTheEnds()
{
    QFETCH(QStringList, clicks);
    DictionaryFolder folder(kThreeWords);
    QVERIFY2(folder.isValid(), qPrintable(folder.error()));
    EditorWindow w;
    w.window.show();
    // Created before open, so any message box raised while opening or clicking would be answered
    // and counted; the test expects none.
    MsgBoxAnswerer noMessage;
    w.bar->control()->open();
    for (const QString &name : clicks)
        QTest::mouseClick(w.arrow(name), Qt::LeftButton);
    QTEST(w.english->text(), "english");
    QTEST(w.albanian->text(), "albanian");
    QCOMPARE(noMessage.count(), 0);
    // Moving alone writes nothing, so the file still holds the original three words.
    QCOMPARE(folder.words(), kThreeWords);
}

void TestDataBar::arrowsAreNamedAndTakeNoFocus()
{
    // The bar has no parent and is never shown, so the arrows exist from construction on.
    ui::DataBar bar(QStringLiteral("Data1"), nullptr);
    QCOMPARE(bar.objectName(), QStringLiteral("Data1"));
    const QStringList names{"E para", "E meparshmja", "E radhes", "E fundit"};
    QStringList found;
    // The object names are visited in the same order as the expected accessible names, first to
    // last.
    for (const char *objectName : {"moveFirst", "movePrevious", "moveNext", "moveLast"}) {
        auto *arrow = bar.findChild<QToolButton *>(objectName);
        QVERIFY(arrow);
        found << arrow->accessibleName();
        QCOMPARE(arrow->toolTip(), arrow->accessibleName());
        // Arrows never take focus, so a click on one leaves keyboard focus in the bound box being
        // edited.
        QCOMPARE(arrow->focusPolicy(), Qt::NoFocus);
    }
    QCOMPARE(found, names);
}

void TestDataBar::captionReadsBackAsWritten()
{
    ui::DataBar bar(QStringLiteral("Data1"), nullptr);
    bar.resize(355, 27);
    bar.show();
    // Placed between the arrows.
    const QString caption = QStringLiteral("Numri i fjales : 12346 & <b>");
    bar.setCaption(caption);
    QCOMPARE(bar.Caption(), caption);
    auto *label = bar.findChild<QLabel *>(QStringLiteral("caption"));
    QVERIFY(label);
    QVERIFY(label->x() > bar.findChild<QToolButton *>(QStringLiteral("movePrevious"))->x());
    QVERIFY(label->x() < bar.findChild<QToolButton *>(QStringLiteral("moveNext"))->x());
}

void TestDataBar::hiddenBarWorks()
{
    DictionaryFolder folder(kThreeWords);
    QVERIFY2(folder.isValid(), qPrintable(folder.error()));
    EditorWindow w;
    // Hiding the bar leaves its control working, and the move is made by calling moveLast directly
    // instead of clicking.
    w.bar->hide();
    w.window.show();
    w.bar->control()->open();
    w.bar->control()->moveLast();
    QCOMPARE(w.english->text(), QStringLiteral("cat"));
    // AbsolutePosition counts from zero, so the third record, cat, is at position 2.
    QCOMPARE(w.bar->Recordset()->AbsolutePosition(), 2);
}

void TestDataBar::typedLettersAreSavedOnMove()
{
    DictionaryFolder folder(kThreeWords);
    QVERIFY2(folder.isValid(), qPrintable(folder.error()));
    EditorWindow w;
    w.window.show();
    w.bar->control()->open();
    w.albanian->setFocus();
    // Selecting all first makes the typed text replace the stored word instead of adding to it.
    w.albanian->selectAll();
    testsupport::typeText(w.albanian, QStringLiteral("mollë e kuqe ç"));
    // Moving to the next record writes the edited box to the file before it loads book's pair into
    // the boxes.
    QTest::mouseClick(w.arrow(QStringLiteral("moveNext")), Qt::LeftButton);
    QCOMPARE(w.albanian->text(), QStringLiteral("libër"));
    QCOMPARE(folder.words().at(0).albanian, QStringLiteral("mollë e kuqe ç"));
}

void TestDataBar::unansweredErrorShowsItsOwnMessage()
{
    DictionaryFolder folder(kThreeWords);
    QVERIFY2(folder.isValid(), qPrintable(folder.error()));
    EditorWindow w;
    w.bar->control()->setDatabaseName(QStringLiteral("missing.mdb"));
    QList<data::DataError> errors;
    // The handler gets the error and a response by reference; leaving the response untouched lets
    // the control show its own message box.
    QObject::connect(w.bar->control(), &data::DataControl::Error,
                     [&errors](const data::DataError &error, int &) { errors << error; });
    MsgBoxAnswerer answer(QMessageBox::Ok);
    w.bar->control()->open();
    QCOMPARE(errors.size(), 1);
    const data::DataError error = errors.at(0);
    QVERIFY(!error.text.isEmpty());
    QCOMPARE(answer.count(), 1);
    // The box shows the same text that the signal carried.
    QCOMPARE(answer.text(), error.text);
}

void TestDataBar::answeredErrorShowsNothing()
{
    DictionaryFolder folder(kThreeWords);
    QVERIFY2(folder.isValid(), qPrintable(folder.error()));
    EditorWindow w;
    w.bar->control()->setDatabaseName(QStringLiteral("missing.mdb"));
    int handled = 0;
    QObject::connect(w.bar->control(), &data::DataControl::Error,
                     [&handled](const data::DataError &, int &Response) {
                         ++handled;
                         // Setting Response to 0 marks the error as handled, so the control shows
                         // no box; the answerer's count of zero confirms this.
                         Response = 0;
                     });
    MsgBoxAnswerer answer(QMessageBox::Ok);
    w.bar->control()->open();
    QCOMPARE(handled, 1);
    QCOMPARE(answer.count(), 0);
}

QTEST_MAIN(TestDataBar)
#include "tst_ui_databar.moc"
