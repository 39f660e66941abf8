/*
 * Checks the app's widget helpers from the outside: how text boxes select text, how packed colour
 * numbers become colours, the changed flag on bound text boxes, focus and icons on command
 * buttons, and loading a picture into a pixmap, an icon or a window background. Each slot builds
 * its own widgets. Several first write a small two-colour picture into a temporary folder through
 * writeSvg. Tests that rely on focus show their window and wait for it to become active before
 * they send keys or move focus.
 */
#include "app/ui/controls.h"
#include "support/typing.h"

#include <QApplication>
#include <QFile>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>

using testsupport::typeText;

namespace {

// A 20 x 10 picture, red on the left half and green on the right.
QString writeSvg(const QTemporaryDir &dir)
{
    // Returns an empty string when the file cannot be created, and callers pass that path straight
    // on, so a failed write shows up later as a failed load.
    const QString path = dir.filePath(QStringLiteral("picture.svg"));
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly))
        return {};
    // The red rectangle covers x 0 to 9 and the green one x 10 to 19, so at any scale a pixel near
    // the left edge is red and one near the right edge is green.
    file.write(R"(<svg xmlns="http://www.w3.org/2000/svg" width="20" height="10">)"
               R"(<rect x="0" y="0" width="10" height="10" fill="#ff0000"/>)"
               R"(<rect x="10" y="0" width="10" height="10" fill="#00ff00"/></svg>)");
    return path;
}

} // namespace

class TestControls : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void selectAllCutsAtTheEnd_data();
    void selectAllCutsAtTheEnd();
    void vbColor_data();
    void vbColor();
    void textBoxChangedFlag();
    void textBoxTypesAlbanianLetters();
    void multiLineTextBox();
    void commandButton();
    void loadPicture();
    void loadIcon();
    void backgroundPictureIsNotScaledNorTiled();
};

void TestControls::selectAllCutsAtTheEnd_data()
{
    // The rows sit on both sides of a 6500-character cap, so the test covers a whole selection and
    // a cut one.
    QTest::addColumn<int>("length");
    QTest::newRow("empty") << 0;
    QTest::newRow("a word") << 10;
    QTest::newRow("exactly 6500") << 6500;
    QTest::newRow("longer than 6500") << 7000;
}

void TestControls::selectAllCutsAtTheEnd()
{
    QFETCH(int, length);
    QWidget window;
    auto *other = new QLineEdit(&window);
    auto *box = new ui::TextBox(QStringLiteral("Text1"), &window);
    box->move(0, 40);
    window.show();
    QVERIFY(QTest::qWaitForWindowActive(&window));
    // Focus starts on the other control so the test can show that selectAll moves focus into the
    // box.
    other->setFocus();
    box->setText(QString(length, QLatin1Char('x')));
    // With the cursor in the middle, a full selection proves that it is built from the start and
    // not extended from the cursor.
    box->setCursorPosition(length / 2);

    ui::selectAll(box);
    QVERIFY(box->hasFocus());
    // The selected length is the text length capped at 6500: 10 gives 10, 6500 gives 6500, 7000
    // gives 6500, and empty text gives 0.
    QCOMPARE(box->selectedText().size(), std::min(length, 6500));
    // QLineEdit reports a selectionStart of -1 when nothing is selected, so the start is checked
    // only when there is text.
    if (length > 0)
        QCOMPARE(box->selectionStart(), 0);

    // A start past the end selects nothing and puts the cursor at the end.
    ui::setSelection(box, length + 5, 3);
    QVERIFY(!box->hasSelectedText());
    // A start of length + 5 lies past the end, so the selection is empty and the cursor is clamped
    // to length.
    QCOMPARE(box->cursorPosition(), length);
}

void TestControls::vbColor_data()
{
    QTest::addColumn<uint>("bgr");
    QTest::addColumn<QColor>("color");
    QTest::newRow("light green") << 0x00C0FFC0u << QColor(192, 255, 192);
    // The number is laid out as 0x00BBGGRR, so 0x00B7F4FD gives red 0xFD = 253, green 0xF4 = 244
    // and blue 0xB7 = 183.
    QTest::newRow("pale yellow: red is the lowest byte") << 0x00B7F4FDu << QColor(253, 244, 183);
    QTest::newRow("blue-green") << 0x00C0C000u << QColor(0, 192, 192);
    // A set top bit marks a system colour instead of an RGB value, and the low byte picks a role
    // from the current application palette: 0x0C maps to Dark and 0x05 maps to Base.
    QTest::newRow("system: application workspace")
        << 0x8000000Cu << QApplication::palette().color(QPalette::Dark);
    QTest::newRow("system: window background")
        << 0x80000005u << QApplication::palette().color(QPalette::Base);
}

void TestControls::vbColor()
{
    QFETCH(uint, bgr);
    QTEST(ui::vbColor(bgr), "color");
}

void TestControls::textBoxChangedFlag()
{
    QWidget window;
    // The third argument names the bound column, which is read back through dataField.
    ui::TextBox box(QStringLiteral("txtFields(0)"), &window, QStringLiteral("FJALETNEANGLISHT"));
    QCOMPARE(box.objectName(), QStringLiteral("txtFields(0)"));
    QCOMPARE(box.dataField(), QStringLiteral("FJALETNEANGLISHT"));

    // A value loaded through the binding leaves the changed flag clear; only later edits set it.
    box.setBoundValue(QStringLiteral("book"));
    QVERIFY(!box.isChanged());
    QCOMPARE(box.boundValue().toString(), QStringLiteral("book"));

    // QLineEdit leaves the cursor at the end after setting its text, so the keystroke appends and
    // "book" becomes "books".
    QTest::keyClick(&box, Qt::Key_S);
    QVERIFY(box.isChanged());
    QCOMPARE(box.boundValue().toString(), QStringLiteral("books"));

    box.setBoundValue(QStringLiteral("cat"));
    QVERIFY(!box.isChanged());
    // Text set by code counts, even when it is the text already shown.
    box.setText(QStringLiteral("cat"));
    QVERIFY(box.isChanged());
}

void TestControls::textBoxTypesAlbanianLetters()
{
    QWidget window;
    ui::TextBox box(QStringLiteral("Text1"), &window);
    // The text is sent through the typing helper, and it must arrive exactly as given, letters
    // with diacritics included, with the changed flag set.
    typeText(&box, QStringLiteral("Një çelës Ë"));
    QCOMPARE(box.text(), QStringLiteral("Një çelës Ë"));
    QVERIFY(box.isChanged());
}

void TestControls::multiLineTextBox()
{
    QWidget window;
    auto *lesson = new ui::MultiLineTextBox(QStringLiteral("txtFields(1)"), &window,
                                            QStringLiteral("MESIMI"));
    auto *next = new QLineEdit(&window);
    next->move(0, 200);
    window.show();
    QVERIFY(QTest::qWaitForWindowActive(&window));

    lesson->setBoundValue(QStringLiteral("Mësimi 1"));
    QVERIFY(!lesson->isChanged());
    lesson->setFocus();
    // The cursor goes to the end so that the typed line break and the second line follow the bound
    // value.
    lesson->moveCursor(QTextCursor::End);
    typeText(lesson, QStringLiteral("\nrreshti i dytë"));
    QCOMPARE(lesson->Text(), QStringLiteral("Mësimi 1\nrreshti i dytë"));
    QVERIFY(lesson->isChanged());
    // Tab goes on to the next control instead of into the text.
    QTest::keyClick(lesson, Qt::Key_Tab);
    QVERIFY(next->hasFocus());
    QVERIFY(!lesson->Text().contains(QLatin1Char('\t')));
}

void TestControls::commandButton()
{
    QTemporaryDir dir;
    const QString svg = writeSvg(dir);
    QWidget window;
    auto *first = new QLineEdit(&window);
    auto *button = new ui::CommandButton(QStringLiteral("cmdAdd"), QStringLiteral("&I ri"), &window);
    button->move(0, 40);
    window.show();
    QVERIFY(QTest::qWaitForWindowActive(&window));

    QVERIFY(!button->FontBold());
    button->setFontBold(true);
    QVERIFY(button->FontBold());
    QCOMPARE(button->text(), QStringLiteral("&I ri"));

    // The spy is attached before focus moves, so it counts only the GotFocus that the Tab key
    // triggers.
    QSignalSpy gotFocus(button, &ui::CommandButton::GotFocus);
    first->setFocus();
    // Focus reaches the button by Tab from the line edit before it, which checks the signal for
    // keyboard focus.
    QTest::keyClick(first, Qt::Key_Tab);
    QVERIFY(button->hasFocus());
    QCOMPARE(gotFocus.count(), 1);

    // The second argument serves as both the tooltip and the accessible name, as the next two
    // checks show.
    button->setIconPicture(svg, QStringLiteral("Kerkoni nga e majta"));
    QVERIFY(!button->icon().isNull());
    QCOMPARE(button->toolTip(), QStringLiteral("Kerkoni nga e majta"));
    QCOMPARE(button->accessibleName(), QStringLiteral("Kerkoni nga e majta"));
}

void TestControls::loadPicture()
{
    QTemporaryDir dir;
    const QString svg = writeSvg(dir);
    const QPixmap natural = ui::loadPicture(svg);
    // deviceIndependentSize divides by the pixmap's device pixel ratio, so the 20 x 10 check holds
    // on high-density screens too.
    QCOMPARE(natural.deviceIndependentSize().toSize(), QSize(20, 10));
    const QImage image = natural.toImage();
    QCOMPARE(image.pixelColor(2, 2), QColor(255, 0, 0));
    QCOMPARE(image.pixelColor(image.width() - 2, 2), QColor(0, 255, 0));

    // A requested size overrides the picture's proportions: the 2:1 picture still comes back 48 x
    // 48.
    QCOMPARE(ui::loadPicture(svg, QSize(48, 48)).deviceIndependentSize().toSize(), QSize(48, 48));
    QVERIFY(ui::loadPicture(dir.filePath(QStringLiteral("missing.svg"))).isNull());
    // The test expects loadIcon to report exactly three available sizes for a picture that exists.
    QCOMPARE(ui::loadIcon(svg).availableSizes().size(), 3);
}

// Icons are drawn when shown, at the size shown: the picture stretched to it,
// greyed when disabled; a missing picture gives no icon at all.
void TestControls::loadIcon()
{
    QTemporaryDir dir;
    const QString svg = writeSvg(dir);
    const QIcon icon = ui::loadIcon(svg);
    QVERIFY(!icon.isNull());
    // A ratio of 1.0 keeps the image at 40 x 40 device pixels. Once the picture is stretched to
    // that size, x = 2 falls in the red half and x = 37 in the green half.
    const QImage normal = icon.pixmap(QSize(40, 40), 1.0).toImage();
    QCOMPARE(normal.size(), QSize(40, 40));
    QCOMPARE(normal.pixelColor(2, 20), QColor(255, 0, 0));
    QCOMPARE(normal.pixelColor(37, 20), QColor(0, 255, 0));
    const QImage disabled = icon.pixmap(QSize(40, 40), 1.0, QIcon::Disabled).toImage();
    QCOMPARE(disabled.size(), QSize(40, 40));
    // The disabled pixmap must differ from pure red at the same point, so it has been greyed.
    QVERIFY(disabled.pixelColor(2, 20) != QColor(255, 0, 0));

    QVERIFY(ui::loadIcon(dir.filePath(QStringLiteral("missing.svg"))).isNull());
}

void TestControls::backgroundPictureIsNotScaledNorTiled()
{
    QTemporaryDir dir;
    QWidget window;
    window.resize(60, 30);
    QPalette palette = window.palette();
    palette.setColor(QPalette::Window, Qt::blue);
    window.setPalette(palette);
    // Auto fill paints the blue Window colour wherever the picture does not reach, so a blue pixel
    // marks uncovered background.
    window.setAutoFillBackground(true);
    ui::setBackgroundPicture(&window, writeSvg(dir));

    const QImage shot = window.grab().toImage();
    // grab returns device pixels, so logical points are scaled by the ratio before sampling; at a
    // ratio of 2, the point (25, 5) is read at (50, 10).
    const qreal ratio = shot.devicePixelRatio();
    auto at = [&](int x, int y) { return shot.pixelColor(int(x * ratio), int(y * ratio)); };
    QCOMPARE(at(2, 2), QColor(255, 0, 0));
    QCOMPARE(at(15, 5), QColor(0, 255, 0));
    QCOMPARE(at(25, 5), QColor(Qt::blue)); // right of the picture: no second copy
    QCOMPARE(at(5, 20), QColor(Qt::blue)); // below it
}

// QTEST_MAIN creates the QApplication that widgets, focus and palettes need before any slot runs.
QTEST_MAIN(TestControls)
#include "tst_ui_controls.moc"
