#pragma once

#include <QString>

class QWidget;

namespace testsupport {

// Types `text` into `w` key by key, as a user would. Letters outside ASCII
// (ë, ç) go as key events that carry only their text, which Qt Test's own
// keyClicks cannot send.
void typeText(QWidget *w, const QString &text);

} // namespace testsupport
