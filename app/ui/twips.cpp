/*
 * Places a widget by a twips rectangle, rounded to whole pixels.
 */
#include "app/ui/twips.h"

#include <QWidget>

namespace ui {

void place(QWidget *w, double left, double top, double width, double height)
{
    // Width and height clamp at zero, while left and top may go negative.
    w->setGeometry(toPixels(left), toPixels(top), std::max(0, toPixels(width)),
                   std::max(0, toPixels(height)));
}

} // namespace ui
