/*
 * Keeps the main window's placement values as text in a per-user QSettings store named after the
 * application title, each under Settings/<key>. Every read and write opens a fresh store that is
 * released when the call returns.
 */
#include "app/placement.h"

#include "app/ui/services.h"

#include <QLocale>
#include <QSettings>
#include <cmath>
#include <memory>

namespace placement {

static QString settingPath(const QString &key)
{
    return QString::fromLatin1(kSection) + QLatin1Char('/') + key;
}

static std::unique_ptr<QSettings> store()
{
    const QString title = QString::fromLatin1(ui::kAppTitle);
    return std::make_unique<QSettings>(QSettings::UserScope, title, title);
}

QString GetSetting(const QString &key, int defaultValue)
{
    return store()->value(settingPath(key), QString::number(defaultValue)).toString();
}

void SaveSetting(const QString &key, const QString &value)
{
    store()->setValue(settingPath(key), value);
}

QString toText(float value)
{
    QLocale locale;
    locale.setNumberOptions(QLocale::OmitGroupSeparator);
    // Seven significant digits in 'g' form: 6500 gives "6500", and 1234.5678 gives "1234.568"
    // where the decimal separator is a point.
    return locale.toString(double(value), 'g', 7);
}

float fromText(const QString &text, int fallback)
{
    bool ok = false;
    // Reads with the same locale toText writes with, after trimming surrounding spaces.
    const float value = QLocale().toFloat(text.trimmed(), &ok);
    // "nan" and "inf" read as numbers, but no window can stand there.
    return ok && std::isfinite(value) ? value : float(fallback);
}

} // namespace placement
