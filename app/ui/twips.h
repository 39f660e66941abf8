#pragma once

#include <QRect>
#include <cmath>

class QWidget;

namespace ui {

// Every place and size in the windows is given in twips. Qt works in
// device-independent pixels; at 96 dpi one such pixel is 15 twips, and Qt scales
// the whole window on screens of other densities, so the ratio stays fixed.
inline constexpr int kTwipsPerPixel = 15;

inline int toPixels(double twips) { return int(std::lround(twips / kTwipsPerPixel)); }
inline double toTwips(double pixels) { return pixels * kTwipsPerPixel; }

// Places `w` inside its parent at left, top with width x height, all in twips.
void place(QWidget *w, double left, double top, double width, double height);

} // namespace ui
