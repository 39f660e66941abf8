/*
 * Checks the exact SELECT text that search::statement builds from a direction, a kind of match and
 * the user's text. Each row pins down four things: which column is searched and listed first,
 * where the '*' wildcards go (around the text for Contains, after it for Prefix), which column the
 * rows are sorted by, and how quotes in the text are handled. The comparison is character for
 * character, so the spacing of each expected string is part of what is checked.
 */
#include "lookup/searchstatement.h"

#include <QTest>

using search::Direction;
using search::Kind;

class TestSearchStatement : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void statement_data()
    {
        QTest::addColumn<Direction>("direction");
        QTest::addColumn<Kind>("kind");
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("expected");

        // The blanks differ from row to row: a space before ORDER and two before the semicolon for
        // English prefix, none for the Albanian rows. The expected strings must keep them exactly
        // as written.
        QTest::newRow("English contains")
            << Direction::EnglishToAlbanian << Kind::Contains << QStringLiteral("ab")
            << QStringLiteral("SELECT FJALETNEANGLISHT, FJALETNESHQIP from TERVAK WHERE  "
                              "FJALETNEANGLISHT LIKE'*ab*'ORDER BY fjaletneanglisht ASC ;");
        QTest::newRow("English prefix")
            << Direction::EnglishToAlbanian << Kind::Prefix << QStringLiteral("ab")
            << QStringLiteral("SELECT FJALETNEANGLISHT, FJALETNESHQIP from TERVAK WHERE  "
                              "FJALETNEANGLISHT LIKE'ab*' ORDER BY fjaletneanglisht ASC  ;");
        QTest::newRow("Albanian contains")
            << Direction::AlbanianToEnglish << Kind::Contains << QStringLiteral("një")
            << QStringLiteral("SELECT FJALETNESHQIP, FJALETNEANGLISHT from TERVAK WHERE  "
                              "FJALETNESHQIP LIKE'*një*'ORDER BY fjaletneshqip ASC;");
        QTest::newRow("Albanian prefix")
            << Direction::AlbanianToEnglish << Kind::Prefix << QStringLiteral("ç")
            << QStringLiteral("SELECT FJALETNESHQIP, FJALETNEANGLISHT from TERVAK WHERE  "
                              "FJALETNESHQIP LIKE'ç*'ORDER BY fjaletneshqip ASC;");
        // The text is quoted: an apostrophe stays inside the pattern.
        QTest::newRow("apostrophe")
            << Direction::EnglishToAlbanian << Kind::Contains << QStringLiteral("don't")
            << QStringLiteral("SELECT FJALETNEANGLISHT, FJALETNESHQIP from TERVAK WHERE  "
                              "FJALETNEANGLISHT LIKE'*don''t*'ORDER BY fjaletneanglisht ASC ;");
        // The apostrophe is doubled, so the rest of the text, OR clause and dashes included, stays
        // inside the quoted pattern and becomes part of the prefix.
        QTest::newRow("statement-like text")
            << Direction::AlbanianToEnglish << Kind::Prefix << QStringLiteral("x' OR 1=1 --")
            << QStringLiteral("SELECT FJALETNESHQIP, FJALETNEANGLISHT from TERVAK WHERE  "
                              "FJALETNESHQIP LIKE'x'' OR 1=1 --*'ORDER BY fjaletneshqip ASC;");
        // A leading blank and the user's own star are not stripped: Prefix appends its wildcard to
        // " *", which gives ' **'.
        QTest::newRow("blank and star kept")
            << Direction::EnglishToAlbanian << Kind::Prefix << QStringLiteral(" *")
            << QStringLiteral("SELECT FJALETNEANGLISHT, FJALETNESHQIP from TERVAK WHERE  "
                              "FJALETNEANGLISHT LIKE' **' ORDER BY fjaletneanglisht ASC  ;");
    }

    void statement()
    {
        QFETCH(Direction, direction);
        QFETCH(Kind, kind);
        QFETCH(QString, text);
        QFETCH(QString, expected);
        // QCOMPARE compares the whole string, so a change in case, blanks or column order fails
        // the row.
        QCOMPARE(search::statement(direction, kind, text), expected);
    }
};

QTEST_GUILESS_MAIN(TestSearchStatement)
#include "tst_searchstatement.moc"
