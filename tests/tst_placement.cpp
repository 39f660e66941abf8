/*
 * Checks placement::toText and fromText, which turn a float into locale-formatted text and back
 * with a fallback for text they cannot use, and RecordEditor::placement, which places an editor
 * from screen and form sizes in twips.
 */
#include "app/placement.h"
#include "editors/recordeditor.h"

#include <QTest>

// The stored text form of the main window's placement and the editors'
// placement rule.
class TestPlacement : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    // The C locale makes the expected texts use "." as the decimal separator in every test but the
    // German one.
    void initTestCase() { QLocale::setDefault(QLocale::c()); }

    void toText_data()
    {
        QTest::addColumn<float>("value");
        QTest::addColumn<QString>("text");
        QTest::newRow("whole") << 6500.0f << QStringLiteral("6500");
        QTest::newRow("negative") << -1215.0f << QStringLiteral("-1215");
        QTest::newRow("zero") << 0.0f << QStringLiteral("0");
        QTest::newRow("fraction") << 1234.5f << QStringLiteral("1234.5");
        QTest::newRow("seven digits") << 1234567.0f << QStringLiteral("1234567");
        // Seven significant digits: 1/3 prints as 0.3333333, and 1234567 prints whole, with no
        // exponent.
        QTest::newRow("long fraction") << 1.0f / 3.0f << QStringLiteral("0.3333333");
    }
    void toText()
    {
        QFETCH(float, value);
        QFETCH(QString, text);
        QCOMPARE(placement::toText(value), text);
        // The text reads back as the same float; 42 is the fallback and goes unused when the text
        // is valid.
        QCOMPARE(placement::fromText(text, 42), value);
    }

    void fromTextFallsBack_data()
    {
        QTest::addColumn<QString>("text");
        QTest::newRow("empty") << QString();
        QTest::newRow("letters") << QStringLiteral("abc");
        QTest::newRow("number and junk") << QStringLiteral("12px");
        // Text that parses but is not a finite number also falls back.
        QTest::newRow("not a number") << QStringLiteral("nan");
        QTest::newRow("infinite") << QStringLiteral("inf");
        QTest::newRow("minus infinite") << QStringLiteral("-inf");
    }
    void fromTextFallsBack()
    {
        QFETCH(QString, text);
        QCOMPARE(placement::fromText(text, 6500), 6500.0f);
    }

    void decimalSeparatorFollowsTheUser()
    {
        QLocale::setDefault(QLocale(QLocale::German));
        QCOMPARE(placement::toText(1234.5f), QStringLiteral("1234,5"));
        QCOMPARE(placement::fromText(QStringLiteral("1234,5"), 0), 1234.5f);
        // The default is put back to C so the tests after this one still use ".".
        QLocale::setDefault(QLocale::c());
    }

    void editorPlacement_data()
    {
        QTest::addColumn<double>("screenWidth");
        QTest::addColumn<double>("screenHeight");
        QTest::addColumn<double>("scaleWidth");
        QTest::addColumn<double>("scaleHeight");
        QTest::addColumn<double>("divisor");
        QTest::addColumn<QPointF>("expected");
        // 800 x 600 pixels at 15 twips a pixel, the word editor's inner size.
        QTest::newRow("word editor") << 12000.0 << 9000.0 << 6930.0 << 3480.0 << 1.0
                                     << QPointF(2535, 1020);
        // The expected points fit x = (screenWidth - scaleWidth) / 2 and y = screenHeight / 2 -
        // scaleHeight / divisor: 4005 = (15360 - 7350) / 2 and 1620 = 5760 - 6210 / 1.5.
        QTest::newRow("lesson editor") << 15360.0 << 11520.0 << 7350.0 << 6210.0 << 1.5
                                       << QPointF(4005, 1620);
        // On a screen 7200 twips high the same rule gives y = 3600 - 4140 = -540, above the top of
        // the screen, and the result is not clamped.
        QTest::newRow("lesson editor, low screen") << 15360.0 << 7200.0 << 7350.0 << 6210.0
                                                   << 1.5 << QPointF(4005, -540);
    }
    void editorPlacement()
    {
        QFETCH(double, screenWidth);
        QFETCH(double, screenHeight);
        QFETCH(double, scaleWidth);
        QFETCH(double, scaleHeight);
        QFETCH(double, divisor);
        QFETCH(QPointF, expected);
        QCOMPARE(RecordEditor::placement(screenWidth, screenHeight, scaleWidth, scaleHeight,
                                         divisor),
                 expected);
    }
};

QTEST_GUILESS_MAIN(TestPlacement)
#include "tst_placement.moc"
