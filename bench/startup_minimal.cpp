// The yardstick of the start-up bench: a minimal Qt program, an MDI main window
// with one child. Prints one line once the child has been painted, then ends.

#include "bench/startupwatch.h"

#include <QApplication>
#include <QMainWindow>
#include <QMdiArea>
#include <QMdiSubWindow>

int main(int argc, char **argv)
{
    QApplication app(argc, argv);
    bench::exitOnFirstPaintOf(QStringLiteral("child"));
    QMainWindow window;
    auto *area = new QMdiArea(&window);
    window.setCentralWidget(area);
    auto *child = new QWidget;
    child->setObjectName(QStringLiteral("child"));
    area->addSubWindow(child)->resize(300, 200);
    window.resize(800, 600);
    window.show();
    return QApplication::exec();
}
