#include "app/module1.h"

#include "app/frmmain.h"
#include "app/frmsplash.h"
#include "app/heap.h"
#include "app/ui/controls.h"
#include "app/ui/services.h"
#include "data/background.h"
#include "data/datacontrol.h"
#include "lookup/frmdatagrid.h"

#include <QApplication>
#include <QBuffer>
#include <QFont>
#include <QFontDatabase>
#include <QImageReader>
#include <QScopeGuard>
#include <atomic>
#include <cstdio>
#include <fontconfig/fontconfig.h>
#include <future>

namespace Module1 {

QPointer<frmMain> frmMainInstance;

namespace {

// Set by run while the font worker is busy; Main waits for it.
std::shared_future<void> fontsLoaded;
// Set by the font worker once it is done.
std::atomic<bool> fontsReady = false;

// What the windows allocate from the heap while they are made and first
// painted, the window's backing store among it: about 2 MB.
constexpr std::size_t kWindowsHeap = std::size_t(2) << 20;

} // namespace

void Main()
{
    auto &splash = ui::Forms::get<frmSplash>();
    splash.Show();
    splash.Refresh();
    frmMainInstance = new frmMain();
    // The main window's children measure their texts as they are made. Were the
    // font worker still loading, this thread would load the fonts a second time
    // beside it.
    if (fontsLoaded.valid()) {
        // Time this thread would spend idle: the pages the windows will take
        // are faulted in meanwhile.
        heap::faultIn(kWindowsHeap, [] { return fontsReady.load(); });
        fontsLoaded.wait();
    }
    frmMainInstance->Load();
    frmMainInstance->Show();
}

static bool hasDisplay()
{
    return qEnvironmentVariableIsSet("QT_QPA_PLATFORM") || qEnvironmentVariableIsSet("DISPLAY")
           || qEnvironmentVariableIsSet("WAYLAND_DISPLAY");
}

int run(int argc, char **argv)
{
    if (!hasDisplay()) {
        std::fputs("tervak: no display found (DISPLAY is not set); start it from a desktop "
                   "session or under xvfb-run\n",
                   stderr);
        return 1;
    }
    // Before any thread: the font worker's heap starts with a megabyte ready
    // instead of growing in some 70 steps, a system call each.
    heap::setUp();
    // Fonts cost the first window several milliseconds: fontconfig reads its
    // configuration and a cache file per font folder, then Qt lists the fonts.
    // A worker does both while the application and the main window are made;
    // fontconfig needs no application, Qt's font database may be used from any
    // thread. (Each thread loads faces of its own: the worker loads none.)
    std::promise<void> applicationMade;
    fontsReady = false;
    fontsLoaded = data::startThread([made = applicationMade.get_future()]() mutable {
        FcInit();
        made.get(); // throws, ending the worker, when the application never came
        QFontDatabase::families();
        fontsReady = true;
    }).share();
    QApplication app(argc, argv);
    std::future<void> plugins;
    // No worker outlives the application: dropping a worker's last future
    // waits for its thread to end.
    const auto finishWorkers = qScopeGuard([&] {
        fontsLoaded = {};
        plugins = {};
        data::DataControl::dropPrepared();
    });
    // The windows are laid out for Tahoma; where it is missing, a face of the
    // same width keeps their texts inside their boxes.
    QFont::insertSubstitution(QStringLiteral("Tahoma"), QStringLiteral("Liberation Sans"));
    applicationMade.set_value();
    // The grid's rows are read from the file meanwhile, in the background.
    // (Not before the application: the first thread to use Qt's objects
    // becomes its main thread.)
    frmDataGrid::prepareData();
    // The first standard icon (the menu bar's, the MDI child's buttons) makes Qt
    // load every image-format plugin, to ask each whether it reads PNG. They
    // are loaded meanwhile in the background.
    plugins = data::startInBackground([] {
        QBuffer nothing;
        QImageReader(&nothing, "png").canRead();
    });
    QApplication::setApplicationName(QString::fromLatin1(ui::kAppTitle));
    QApplication::setWindowIcon(ui::loadIcon(QStringLiteral(":/pictures/book.svg")));
    Main();
    return QApplication::exec();
}

} // namespace Module1
