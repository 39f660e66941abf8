#pragma once

#include <QPointer>

class frmMain;

// The program's start: the splash window, then the one main window.
namespace Module1 {

// The only reference to the main window. Main sets it once; nothing clears it.
extern QPointer<frmMain> frmMainInstance;

// Shows the splash window, creates, loads and shows the main window.
void Main();

// Sets up the application (title, icon), runs Main and the event loop. Without
// a display it says so in one line and returns 1.
int run(int argc, char **argv);

} // namespace Module1
