// The program as it starts, watched: prints one line once the search dialog
// has been painted over the grid, then ends.

#include "app/module1.h"
#include "bench/startupwatch.h"

#include <QCoreApplication>

namespace {

void watchForTheSearchDialog()
{
    bench::exitOnFirstPaintOf(QStringLiteral("KERKO1"));
}

} // namespace

Q_COREAPP_STARTUP_FUNCTION(watchForTheSearchDialog)

int main(int argc, char **argv)
{
    return Module1::run(argc, argv);
}
