// bench_grid: the bound grid with a large search result, beside L (plain SQLite
// stepping through every row of the same table). Not a test: it prints figures
// and ratios and judges nothing.
//
//   bench_grid [--reps N] [pairs]      (default: 1000000 pairs, 5 runs)
//
// Times, after a result of every row is handed to the grid's data bar, painting
// the first screen, then moving to the last row and painting that (medians).
// Memory: the process's resident size with that result in the grid, beside its
// size with an empty result, per row of the result.

#include "app/heap.h"
#include "app/ui/databar.h"
#include "app/ui/dbgrid.h"
#include "bench/benchtable.h"
#include "data/names.h"
#include "data/recordset.h"
#include "lookup/searchstatement.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QTableView>
#include <QTemporaryDir>
#include <QVBoxLayout>

#include <cstdio>
#include <vector>

using namespace bench;

namespace {

// The search dialog's "*" search and one that finds nothing, English first.
QString everyRow()
{
    return search::statement(search::Direction::EnglishToAlbanian, search::Kind::Contains,
                             QStringLiteral("*"));
}

QString noRow()
{
    return search::statement(search::Direction::EnglishToAlbanian, search::Kind::Contains,
                             QStringLiteral("0"));
}

// Resident set size from /proc, in bytes; -1 when it cannot be read.
qint64 residentBytes()
{
    QFile status(QStringLiteral("/proc/self/status"));
    if (!status.open(QIODevice::ReadOnly))
        return -1;
    for (const QByteArray &line : status.readAll().split('\n')) {
        if (line.startsWith("VmRSS:"))
            return line.mid(6).trimmed().split(' ').value(0).toLongLong() * 1024;
    }
    return -1;
}

// A window with the data bar and the grid, as the grid window has them.
class GridWindow
{
public:
    GridWindow()
    {
        auto *layout = new QVBoxLayout(&m_window);
        m_bar = new ui::DataBar(QStringLiteral("Data1"), &m_window);
        m_grid = new ui::DBGrid(QStringLiteral("grdDataGrid"), m_bar, &m_window);
        layout->addWidget(m_grid);
        layout->addWidget(m_bar);
        m_window.resize(800, 600);
        m_window.show();
        QApplication::processEvents();
    }

    // Hands `rs` over and paints: the first screen as the user first sees it.
    void handOver(std::shared_ptr<data::Recordset> rs)
    {
        m_bar->setRecordset(std::move(rs));
        m_window.repaint();
    }

    // Ctrl+End in the grid: the last row becomes current and is shown.
    void jumpToLastRow()
    {
        QTableView *view = m_grid->view();
        const QModelIndex last = view->model()->index(view->model()->rowCount() - 1, 0);
        view->setCurrentIndex(last);
        view->scrollTo(last);
        m_window.repaint();
    }

    int lastShownRow() const
    {
        QTableView *view = m_grid->view();
        return view->rowAt(view->viewport()->height() - 1);
    }

private:
    QWidget m_window;
    ui::DataBar *m_bar;
    ui::DBGrid *m_grid;
};

} // namespace

int main(int argc, char **argv)
{
    heap::setUp(); // as the program sets its heaps up
    if (!qEnvironmentVariableIsSet("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    const QStringList args = app.arguments().mid(1);
    int reps = 5;
    int pairs = 1000000;
    if (!parseArguments(args, "bench_grid [--reps N] [pairs]", &reps, &pairs))
        return 2;

    QTemporaryDir folder;
    if (!folder.isValid())
        return 1;
    const QString path = folder.filePath(QString::fromLatin1(data::kDatabaseFile));
    std::printf("The bound grid with every row of %d pairs (offscreen), beside L = stepping\n"
                "through every row with plain SQLite. Median of %d runs, warm cache.\n",
                pairs, reps);
    if (!fillTable(path, pairs))
        return 1;
    QDir::setCurrent(folder.path());
    const double limit = medianMs(reps, [&] { return stepEveryRow(path, pairs); });
    if (limit <= 0)
        return 1;

    GridWindow window;
    // Memory first, in a process that has not yet held a large result.
    auto none = openResult(noRow());
    auto every = openResult(everyRow());
    if (!none || !every || every->RecordCount() != pairs)
        return 1;
    every.reset();
    window.handOver(none);
    const qint64 emptyBytes = residentBytes();
    window.handOver(openResult(everyRow()));
    window.jumpToLastRow();
    const qint64 fullBytes = residentBytes();
    window.handOver(none);

    std::vector<double> firstScreen;
    std::vector<double> lastScreen;
    int lastRow = -1;
    for (int i = 0; i <= reps; ++i) {
        auto rs = openResult(everyRow());
        window.handOver(none);
        auto start = Clock::now();
        window.handOver(std::move(rs));
        const double first = msSince(start);
        start = Clock::now();
        window.jumpToLastRow();
        const double last = msSince(start);
        lastRow = window.lastShownRow();
        if (i > 0) { // the first run warms up
            firstScreen.push_back(first);
            lastScreen.push_back(last);
        }
    }
    if (lastRow != pairs - 1) {
        std::fprintf(stderr, "bench_grid: the last row shown is %d, not %d\n", lastRow, pairs - 1);
        return 1;
    }
    const double first = median(firstScreen);
    const double last = median(lastScreen);

    std::printf("  %-44s %11s %10s %9s\n", "", "ms", "x L", "target");
    std::printf("  %-44s %11.2f %10.3f\n", "L: every row", limit, 1.0);
    std::printf("  %-44s %11.2f %10.3f %9s\n", "grid: hand over the result, paint first screen",
                first, first / limit, "<= 0.05");
    std::printf("  %-44s %11.2f %10.3f %9s\n", "grid: jump to the last row, paint it", last,
                last / limit, "<= 0.05");
    std::printf("\n  %-44s %11s %10s %9s\n", "", "MB", "B/row", "target");
    std::printf("  %-44s %11.1f\n", "resident, empty result in the grid", emptyBytes / 1e6);
    std::printf("  %-44s %11.1f %10.1f %9s\n", "resident, every row in the grid", fullBytes / 1e6,
                double(fullBytes - emptyBytes) / pairs, "<= 32");
    return 0;
}
