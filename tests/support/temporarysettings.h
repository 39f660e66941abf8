#pragma once

#include <QTemporaryDir>

namespace testsupport {

// Points the per-user settings at a temporary folder while it lives, so that
// tests neither read nor write the settings of the user running them.
class TemporarySettings
{
public:
    TemporarySettings();
    ~TemporarySettings();
    TemporarySettings(const TemporarySettings &) = delete;
    TemporarySettings &operator=(const TemporarySettings &) = delete;

    QString path() const { return m_dir.path(); }

private:
    QTemporaryDir m_dir;
};

} // namespace testsupport
