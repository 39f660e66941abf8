/*
 * Types a string into a widget one character at a time, as a user would. Newline and tab become
 * Return and Tab clicks, and printable ASCII goes as ordinary key clicks. Anything else is sent as
 * a Key_unknown event carrying only its text.
 */
#include "typing.h"

#include <QTest>

namespace testsupport {

void typeText(QWidget *w, const QString &text)
{
    for (qsizetype i = 0; i < text.size(); ++i) {
        const QChar ch = text.at(i);
        if (ch == QLatin1Char('\n')) {
            QTest::keyClick(w, Qt::Key_Return);
            continue;
        }
        if (ch == QLatin1Char('\t')) {
            QTest::keyClick(w, Qt::Key_Tab);
            continue;
        }
        if (ch.unicode() >= 0x20 && ch.unicode() < 0x7f) {
            QTest::keyClick(w, char(ch.unicode()));
            continue;
        }
        // A surrogate pair is one character: send both halves as one text.
        const qsizetype length = ch.isHighSurrogate() && i + 1 < text.size() ? 2 : 1;
        QTest::sendKeyEvent(QTest::Click, w, Qt::Key_unknown, text.mid(i, length),
                            Qt::NoModifier);
        // Skips the low half when both halves of a pair went out together; the loop's own
        // increment then reaches the next character.
        i += length - 1;
    }
}

} // namespace testsupport
