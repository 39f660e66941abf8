// bench_startup: the program's start-up on a 30,000-pair dictionary, beside a
// minimal Qt program that opens an MDI main window with one child. Not a test:
// it prints figures and the ratio and judges nothing.
//
//   bench_startup [--reps N] [pairs]      (default: 30000 pairs, 21 runs each)
//
// Each run is a new process, offscreen, timed from just before it is started to
// the line it prints once its window was painted: for the program, the search
// dialog over the grid; for the yardstick, its MDI child. The two run in turns.

#include "bench/benchtable.h"
#include "data/names.h"

#include <QCoreApplication>
#include <QProcess>
#include <QTemporaryDir>

#include <cstdio>
#include <vector>

using namespace bench;

namespace {

// Process start to the first paint, or a negative number when it failed.
double startToPaint(const QString &program, const QString &folder)
{
    QProcess process;
    process.setProgram(program);
    process.setWorkingDirectory(folder);
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
    // Settings go to the temporary folder, not to the user's.
    environment.insert(QStringLiteral("XDG_CONFIG_HOME"), folder);
    process.setProcessEnvironment(environment);
    process.setProcessChannelMode(QProcess::SeparateChannels);
    const auto start = Clock::now();
    process.start();
    while (process.waitForReadyRead(30000)) {
        if (process.readAllStandardOutput().contains("painted")) {
            const double ms = msSince(start);
            process.waitForFinished(5000);
            return ms;
        }
    }
    std::fprintf(stderr, "bench_startup: %s did not paint: %s\n", qPrintable(program),
                 process.readAllStandardError().constData());
    process.kill();
    process.waitForFinished();
    return -1;
}

} // namespace

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    const QStringList args = app.arguments().mid(1);
    int reps = 21;
    int pairs = 30000;
    if (!parseArguments(args, "bench_startup [--reps N] [pairs]", &reps, &pairs))
        return 2;
    QTemporaryDir folder;
    if (!folder.isValid() ||
        !fillTable(folder.filePath(QString::fromLatin1(data::kDatabaseFile)), pairs))
        return 1;

    const QString program = QStringLiteral(TERVAK_STARTUP_PROGRAM);
    const QString yardstick = QStringLiteral(MINIMAL_STARTUP_PROGRAM);
    std::vector<double> programTimes;
    std::vector<double> yardstickTimes;
    for (int i = 0; i <= reps; ++i) { // the first turn warms the caches
        const double a = startToPaint(yardstick, folder.path());
        const double b = startToPaint(program, folder.path());
        if (a < 0 || b < 0)
            return 1;
        if (i > 0) {
            yardstickTimes.push_back(a);
            programTimes.push_back(b);
        }
    }
    const double minimal = median(yardstickTimes);
    const double tervak = median(programTimes);
    std::printf("Start-up, process start to first paint, offscreen, %d pairs. Median of %d "
                "runs each.\n",
                pairs, reps);
    std::printf("  %-46s %9s %8s %8s\n", "", "ms", "ratio", "target");
    std::printf("  %-46s %9.1f %8.2f\n", "minimal Qt MDI window with one child", minimal, 1.0);
    std::printf("  %-46s %9.1f %8.2f %8s\n", "tervak: the search dialog over the grid", tervak,
                tervak / minimal, "<= 2");
    return 0;
}
