#pragma once

#include <QString>

// The main window's placement in the per-user settings store: application
// title "tervak", section "Settings", values in twips stored as text.
namespace placement {

inline constexpr char kSection[] = "Settings";
inline constexpr char kLeft[] = "MainLeft";
inline constexpr char kTop[] = "MainTop";
inline constexpr char kWidth[] = "MainWidth";
inline constexpr char kHeight[] = "MainHeight";
inline constexpr int kDefaultLeft = 1000;
inline constexpr int kDefaultTop = 1000;
inline constexpr int kDefaultWidth = 6500;
inline constexpr int kDefaultHeight = 6500;

// The stored text of `key`, or the default written as text when the key is absent.
QString GetSetting(const QString &key, int defaultValue);
void SaveSetting(const QString &key, const QString &value);

// A single-precision value as the store holds it: "6500", "-15", at most seven
// significant digits, the user's decimal separator, no grouping.
QString toText(float value);
// Reads a stored text back; a text that is not a finite number gives `fallback`.
float fromText(const QString &text, int fallback);

} // namespace placement
