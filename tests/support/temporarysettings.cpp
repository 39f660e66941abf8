/*
 * For the fixture's life, QSettings keeps its user-scope files of both formats in the temporary
 * folder, with Qt's test mode on; afterwards they point into the test-mode config location.
 */
#include "temporarysettings.h"

#include <QSettings>
#include <QStandardPaths>

namespace testsupport {

TemporarySettings::TemporarySettings()
{
    QStandardPaths::setTestModeEnabled(true);
    QSettings::setPath(QSettings::NativeFormat, QSettings::UserScope, m_dir.path());
    QSettings::setPath(QSettings::IniFormat, QSettings::UserScope, m_dir.path());
}

TemporarySettings::~TemporarySettings()
{
    // Back to the test-mode folder, never to the user's own settings.
    const QString fallback = QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation);
    QSettings::setPath(QSettings::NativeFormat, QSettings::UserScope, fallback);
    QSettings::setPath(QSettings::IniFormat, QSettings::UserScope, fallback);
}

} // namespace testsupport
