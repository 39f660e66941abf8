#pragma once

#include <QObject>
#include <QRect>
#include <QString>
#include <QStringList>
#include <functional>

class QWidget;

// The small services the windows ask of the platform: message boxes, the beep,
// starting a program, the screen and its pointer, the end of the program.
namespace ui {

// The application title: the title of a message box without one of its own,
// and the name the settings are kept under.
inline constexpr char kAppTitle[] = "tervak";

// Message box styles and answers.
enum MsgBoxStyle : int { vbOKOnly = 0, vbQuestionYesNo = 36, vbInformation = 64 };
enum MsgBoxResult : int { vbOK = 1, vbYes = 6, vbNo = 7 };

// Shows a modal message box (objectName "MsgBox") and returns the button pressed.
int MsgBox(const QString &prompt, int style = vbOKOnly, const QString &title = {});

// Gives `previous` (or, when none was active, the main window) the activation
// back after a modal window closed, when no window has it (the window manager
// gave it to none).
void restoreActivation(QWidget *previous);

// Sounds the bell. Tests count beeps through Services::beeped.
void Beep();

// Starts `program` with `arguments` (no shell) in a normal window; returns its
// process id, or 0 when it could not be started.
qint64 Shell(const QString &program, const QStringList &arguments);

// Ends the program at once: no handler runs after it.
[[noreturn]] void End();

// Pointer shapes.
enum MousePointerShape : int { vbDefault = 0, vbHourglass = 11 };

// The screen: its size in twips and the pointer shown over every window.
class ScreenObject
{
public:
    double Width() const;
    double Height() const;
    int MousePointer() const { return m_pointer; }
    void setMousePointer(int pointer);

private:
    int m_pointer = vbDefault;
};
extern ScreenObject Screen;
// The primary screen's area in pixels; empty without a screen.
QRect primaryScreenGeometry();

// Signals that tests watch, and the hook that replaces End() in tests.
class Services : public QObject
{
    Q_OBJECT
public:
    static Services &instance();
    // Replaces the immediate end of the process (tests record it instead and
    // throw EndRequested to leave the handler).
    void setEndHandler(std::function<void()> handler) { m_endHandler = std::move(handler); }
    std::function<void()> endHandler() const { return m_endHandler; }

Q_SIGNALS:
    void beeped();
    // Emitted for every Shell call, before the program is started.
    void shellStarted(const QString &program, const QStringList &arguments);

private:
    std::function<void()> m_endHandler;
};

// Thrown by End() when a test installed an end handler, so that the handler
// that called End() does not go on.
struct EndRequested
{
};

} // namespace ui
