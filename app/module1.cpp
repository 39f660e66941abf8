#include "app/module1.h"

#include "app/frmmain.h"
#include "app/frmsplash.h"
#include "app/ui/controls.h"
#include "app/ui/services.h"

#include <QApplication>
#include <QFont>
#include <QFontDatabase>
#include <cstdio>
#include <future>

namespace Module1 {

QPointer<frmMain> frmMainInstance;

void Main()
{
    auto &splash = ui::Forms::get<frmSplash>();
    splash.Show();
    splash.Refresh();
    frmMainInstance = new frmMain();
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
    QApplication app(argc, argv);
    // The windows are laid out for Tahoma; where it is missing, a face of the
    // same width keeps their texts inside their boxes.
    QFont::insertSubstitution(QStringLiteral("Tahoma"), QStringLiteral("Liberation Sans"));
    // Loading the font configuration and the list of fonts takes several
    // milliseconds; a worker does it while the windows are being made, so it is
    // ready (or nearly) when the first text is measured. The font database may
    // be used from any thread. Waited for before the application goes.
    const auto fonts = std::async(std::launch::async, [] { QFontDatabase::families(); });
    QApplication::setApplicationName(QString::fromLatin1(ui::kAppTitle));
    QApplication::setWindowIcon(ui::loadIcon(QStringLiteral(":/pictures/book.svg")));
    Main();
    return QApplication::exec();
}

} // namespace Module1
