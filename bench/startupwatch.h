#pragma once

#include <QString>

namespace bench {

// Once the widget named `objectName` has handled its first paint event, prints
// "painted" on standard output and ends the process at once: start-up is over,
// the rest is not measured. Call with a QCoreApplication in place.
void exitOnFirstPaintOf(const QString &objectName);

} // namespace bench
