// The dictionary's LIKE rules and its Albanian order, without a database.
#include "data/collation.h"
#include "data/jetlike.h"

#include <QElapsedTimer>
#include <QTest>
#include <algorithm>

using namespace data;

// Checks the LIKE matcher and the Albanian collator directly on strings, with no database.
class tst_data_like : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void matches_data();
    void matches();
    void malformed_data();
    void malformed();
    void prefixPattern_data();
    void prefixPattern();
    void folding();
    void starIsLinearOnLongText();
    void albanianOrder();
    void caseIsIgnoredInOrder();
    void sortKeysFollowTheOrder();
};

// Each row is named "pattern ~ text"; after the Jet syntax cases come the dictionary's own rules
// for case, diacritics, literal % and _, empty input, brackets, stacked stars and non-BMP
// characters.
void tst_data_like::matches_data()
{
    QTest::addColumn<QString>("pattern");
    QTest::addColumn<QString>("text");
    QTest::addColumn<bool>("expected");

    struct Case
    {
        const char *pattern;
        const char *text;
        bool expected;
    };
    // The Jet documentation's examples, each with texts that match and texts that do not.
    const Case cases[] = {
        {"a*a", "aa", true},        {"a*a", "aBa", true},       {"a*a", "aBBBa", true},
        {"a*a", "aBC", false},      {"*ab*", "abc", true},      {"*ab*", "AABB", true},
        {"*ab*", "Xab", true},      {"*ab*", "aZb", false},     {"*ab*", "bac", false},
        {"a[*]a", "a*a", true},     {"a[*]a", "aaa", false},    {"ab*", "abcdefg", true},
        {"ab*", "abc", true},       {"ab*", "ab", true},        {"ab*", "cab", false},
        {"ab*", "aab", false},      {"a?a", "aaa", true},       {"a?a", "a3a", true},
        {"a?a", "aBa", true},       {"a?a", "aBBBa", false},    {"a?a", "aa", false},
        {"a#a", "a0a", true},       {"a#a", "a1a", true},       {"a#a", "a2a", true},
        {"a#a", "aaa", false},      {"a#a", "a10a", false},     {"[a-z]", "f", true},
        {"[a-z]", "p", true},       {"[a-z]", "j", true},       {"[a-z]", "2", false},
        {"[a-z]", "&", false},      {"[a-z]", "ab", false},     {"[!a-z]", "9", true},
        {"[!a-z]", "&", true},      {"[!a-z]", "%", true},      {"[!a-z]", "b", false},
        {"[!a-z]", "a", false},     {"[!0-9]", "A", true},      {"[!0-9]", "a", true},
        {"[!0-9]", "&", true},      {"[!0-9]", "~", true},      {"[!0-9]", "0", false},
        {"[!0-9]", "1", false},     {"[!0-9]", "9", false},     {"a[!b-m]#", "An9", true},
        {"a[!b-m]#", "az0", true},  {"a[!b-m]#", "a99", true},  {"a[!b-m]#", "abc", false},
        {"a[!b-m]#", "aj0", false}, {"b?ll", "ball", true},     {"b?ll", "bell", true},
        {"b?ll", "bill", true},     {"b?ll", "blle", false},    {"1#3", "103", true},
        {"1#3", "113", true},       {"1#3", "123", true},       {"1#3", "1a3", false},
        {"b[ae]ll", "ball", true},  {"b[ae]ll", "bell", true},  {"b[ae]ll", "bill", false},
        {"b[!ae]ll", "bill", true}, {"b[!ae]ll", "bull", true}, {"b[!ae]ll", "ball", false},
        {"b[!ae]ll", "bell", false}, {"b[a-c]d", "bad", true},  {"b[a-c]d", "bbd", true},
        {"b[a-c]d", "bcd", true},   {"b[a-c]d", "bdd", false},
        // Case, for every letter.
        {"ABC", "abc", true},       {"abc", "ABC", true},       {"*ë*", "NJË", true},
        {"Ë", "ë", true},           {"ë", "Ë", true},           {"Ç", "ç", true},
        {"ç", "Ç", true},           {"[A-Z]", "q", true},       {"[ç]", "Ç", true},
        // Diacritics: a plain letter finds its accented forms, not the other way round.
        {"nje", "një", true},       {"*nje*", "NJË", true},     {"një", "nje", false},
        {"c", "ç", true},           {"c", "Ç", true},           {"C", "ç", true},
        {"ç", "c", false},          {"ë", "e", false},          {"Ë", "E", false},
        {"e", "ë", true},           {"E", "Ë", true},           {"[c]", "ç", true},
        {"[ç]", "c", false},        {"[a-z]", "ë", true},       {"[!a-z]", "ç", false},
        {"celes", "çelës", true},   {"çelës", "celes", false},  {"*ës", "çelës", true},
        // "%" and "_" are themselves.
        {"a%b", "a%b", true},       {"a%b", "axb", false},      {"a%b", "ab", false},
        {"a_b", "a_b", true},       {"a_b", "axb", false},      {"100%", "100%", true},
        {"100%", "1000", false},    {"%", "", false},           {"_", "x", false},
        // Empty texts, empty patterns, literal brackets and blanks.
        {"*", "", true},            {"", "", true},             {"", "a", false},
        {"*", "anything at all", true}, {"a[]b", "ab", true},   {"[*]", "*", true},
        {"[?]", "?", true},         {"[?]", "a", false},        {"[#]", "#", true},
        {"[!]", "x", true},         {"a]", "a]", true},         {"[-a]", "-", true},
        {"[a-]", "-", true},        {"* *", "ice cream", true}, {"* *", "icecream", false},
        {"don't", "DON'T", true},   {"*'*", "don't", true},     {"a\"b", "a\"b", true},
        // Stars next to each other, a star that must backtrack.
        {"**a**", "bab", true},     {"*a*b", "xaxxb", true},    {"*a*b", "xaxxbx", false},
        {"*aab", "aaab", true},     {"a*b*c", "abbbc", true},   {"a*b*c", "acb", false},
        // Characters outside the Basic Multilingual Plane are one character.
        {"?", "😀", true},           {"a?b", "a😀b", true},      {"*😀*", "x😀y", true},
    };
    for (const Case &c : cases) {
        // fromUtf8 turns the source's UTF-8 literals into the letters they spell, so ë, ç and the
        // emoji reach the matcher as single characters.
        const QString text = QString::fromUtf8(c.text);
        QTest::addRow("%s ~ %s", c.pattern, c.text)
            << QString::fromUtf8(c.pattern) << text << c.expected;
    }
    // An embedded NUL is an ordinary character, both under ? and as a literal, so neither matcher
    // may end the text at it.
    QTest::addRow("NUL inside") << QStringLiteral("a?b") << QString(QStringLiteral("a") + QChar(0)
                                                                  + QStringLiteral("b"))
                                << true;
    QTest::addRow("NUL literal") << QString(QStringLiteral("*") + QChar(0) + QStringLiteral("*"))
                                 << QString(QStringLiteral("x") + QChar(0) + QStringLiteral("y"))
                                 << true;
}

void tst_data_like::matches()
{
    QFETCH(QString, pattern);
    QFETCH(QString, text);
    QFETCH(bool, expected);

    DataError error;
    // A valid pattern must leave the error clear.
    QCOMPARE(jetLike(pattern, text, &error), expected);
    QVERIFY2(!error, qPrintable(error.text));

    // The UTF-8 path the SQL function takes gives the same answer.
    LikePattern compiled;
    // Compiling once and matching raw bytes must agree with jetLike on every row, NUL and
    // surrogate-pair cases included.
    QVERIFY(LikePattern::compile(pattern, &compiled, &error));
    const QByteArray utf8 = text.toUtf8();
    // The explicit size keeps embedded NULs inside the text.
    QCOMPARE(compiled.matchesUtf8(utf8.constData(), utf8.size()), expected);
}

void tst_data_like::malformed_data()
{
    // Each pattern is rejected at compile time: a bracket left open, or a range whose ends are out
    // of order.
    QTest::addColumn<QString>("pattern");
    QTest::newRow("unclosed [") << QStringLiteral("[abc");
    QTest::newRow("[ at the end") << QStringLiteral("a[");
    QTest::newRow("unclosed [!") << QStringLiteral("*[!");
    QTest::newRow("reversed letters") << QStringLiteral("[z-a]");
    QTest::newRow("reversed digits") << QStringLiteral("a[9-0]b");
}

void tst_data_like::malformed()
{
    QFETCH(QString, pattern);
    DataError error;
    LikePattern compiled;
    QVERIFY(!LikePattern::compile(pattern, &compiled, &error));
    QCOMPARE(error.number, int(kBadPattern));
    // The message must quote the offending pattern.
    QVERIFY2(error.text.contains(pattern), qPrintable(error.text));
    // jetLike returns false for a bad pattern as for a non-match, so only the error number tells
    // them apart.
    QVERIFY(!jetLike(pattern, QStringLiteral("abc"), &error));
    QCOMPARE(error.number, int(kBadPattern));
}

void tst_data_like::prefixPattern_data()
{
    // A prefix pattern is literal text followed only by stars, and its prefix is that text; a lone
    // * counts, with an empty prefix, while a leading star, ?, brackets, no star or an inner star
    // do not.
    QTest::addColumn<QString>("pattern");
    QTest::addColumn<bool>("isPrefix");
    QTest::addColumn<QString>("prefix");
    QTest::newRow("ab*") << QStringLiteral("ab*") << true << QStringLiteral("ab");
    QTest::newRow("ab**") << QStringLiteral("ab**") << true << QStringLiteral("ab");
    QTest::newRow("një*") << QStringLiteral("një*") << true << QStringLiteral("një");
    QTest::newRow("*") << QStringLiteral("*") << true << QString();
    QTest::newRow("*ab*") << QStringLiteral("*ab*") << false << QString();
    QTest::newRow("a?*") << QStringLiteral("a?*") << false << QString();
    QTest::newRow("a[b]*") << QStringLiteral("a[b]*") << false << QString();
    QTest::newRow("ab") << QStringLiteral("ab") << false << QString();
    QTest::newRow("a*b") << QStringLiteral("a*b") << false << QString();
}

void tst_data_like::prefixPattern()
{
    QFETCH(QString, pattern);
    QFETCH(bool, isPrefix);
    QFETCH(QString, prefix);
    LikePattern compiled;
    // compile accepts nullptr for the error.
    QVERIFY(LikePattern::compile(pattern, &compiled, nullptr));
    QCOMPARE(compiled.isPrefixPattern(), isPrefix);
    QCOMPARE(compiled.literalPrefix(), prefix);
}

void tst_data_like::folding()
{
    // foldCase changes case only and keeps the mark; foldBase also strips the mark and lowers
    // case, and leaves plain letters and digits alone.
    QCOMPARE(foldCase(u'Ë'), u'ë');
    QCOMPARE(foldCase(u'Ç'), u'ç');
    QCOMPARE(foldCase(u'A'), u'a');
    QCOMPARE(foldBase(u'Ë'), u'e');
    QCOMPARE(foldBase(u'ç'), u'c');
    QCOMPARE(foldBase(u'é'), u'e');
    QCOMPARE(foldBase(u'x'), u'x');
    QCOMPARE(foldBase(u'7'), u'7');
}

void tst_data_like::starIsLinearOnLongText()
{
    // Three stars before a b that never comes, over 100000 characters; the two-second bound
    // catches a matcher whose work grows with the square of the text.
    const QString text = QString(100000, QLatin1Char('a'));
    LikePattern compiled;
    QVERIFY(LikePattern::compile(QStringLiteral("*a*a*a*b"), &compiled, nullptr));
    QElapsedTimer timer;
    timer.start();
    QVERIFY(!compiled.matches(text));
    QVERIFY(compiled.matches(text + QLatin1Char('b')));
    QVERIFY2(timer.elapsed() < 2000, "a failing match must not take quadratic time per star");
}

void tst_data_like::albanianOrder()
{
    QStringList words = {QStringLiteral("gj"), QStringLiteral("f"), QStringLiteral("ë"),
                         QStringLiteral("dh"), QStringLiteral("ç"), QStringLiteral("g"),
                         QStringLiteral("e"),  QStringLiteral("d"), QStringLiteral("c"),
                         QStringLiteral("dz")};
    // stable_sort with the collator: ç follows c, ë follows e, dz and dh follow d in that order,
    // and gj follows g.
    const auto &collator = AlbanianCollator::instance();
    std::stable_sort(words.begin(), words.end(), [&](const QString &a, const QString &b) {
        return collator.compare(a, b) < 0;
    });
    const QStringList expected = {QStringLiteral("c"), QStringLiteral("ç"), QStringLiteral("d"),
                                  QStringLiteral("dz"), QStringLiteral("dh"), QStringLiteral("e"),
                                  QStringLiteral("ë"), QStringLiteral("f"), QStringLiteral("g"),
                                  QStringLiteral("gj")};
    QCOMPARE(words, expected);
}

void tst_data_like::caseIsIgnoredInOrder()
{
    const auto &collator = AlbanianCollator::instance();
    // Case alone never makes two strings differ, but the cedilla does; Zebra follows çaj because ç
    // sorts next to c, far before z.
    QCOMPARE(collator.compare(QStringLiteral("Ëma"), QStringLiteral("ëma")), 0);
    QCOMPARE(collator.compare(QStringLiteral("ABC"), QStringLiteral("abc")), 0);
    QVERIFY(collator.compare(QStringLiteral("c"), QStringLiteral("Ç")) < 0);
    QVERIFY(collator.compare(QStringLiteral("Zebra"), QStringLiteral("çaj")) > 0);
}

void tst_data_like::sortKeysFollowTheOrder()
{
    // Byte-wise comparison of sort keys must keep this ascending list in order, and words that
    // differ only in case must get identical keys.
    const auto &collator = AlbanianCollator::instance();
    const QStringList words = {QStringLiteral("c"), QStringLiteral("Ça"), QStringLiteral("d"),
                               QStringLiteral("dhe"), QStringLiteral("e"), QStringLiteral("ëndërr"),
                               QStringLiteral("gjuhë")};
    for (int i = 0; i + 1 < words.size(); ++i) {
        const QByteArray a = collator.sortKey(words[i]);
        const QByteArray b = collator.sortKey(words[i + 1]);
        QVERIFY2(a < b, qPrintable(words[i] + QLatin1String(" < ") + words[i + 1]));
    }
    QCOMPARE(collator.sortKey(QStringLiteral("ABC")), collator.sortKey(QStringLiteral("abc")));
}

QTEST_GUILESS_MAIN(tst_data_like)
#include "tst_data_like.moc"
