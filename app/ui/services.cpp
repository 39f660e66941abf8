#include "app/ui/services.h"

#include "app/ui/mdiform.h"
#include "app/ui/twips.h"

#include <QApplication>
#include <QMessageBox>
#include <QPointer>
#include <QProcess>
#include <QScreen>
#include <cstdio>
#include <cstdlib>

namespace ui {

ScreenObject Screen;

namespace {

// The button bits (low nibble) and the icon bits of a message box style.
constexpr int kButtonMask = 0x0f;
constexpr int kYesNoButtons = 4;
constexpr int kIconMask = 0x70;

QMessageBox::Icon iconOf(int style)
{
    switch (style & kIconMask) {
    case 16:
        return QMessageBox::Critical;
    case 32:
        return QMessageBox::Question;
    case 48:
        return QMessageBox::Warning;
    case 64:
        return QMessageBox::Information;
    default:
        return QMessageBox::NoIcon;
    }
}

} // namespace

QRect primaryScreenGeometry()
{
    const QScreen *screen = QGuiApplication::primaryScreen();
    return screen ? screen->geometry() : QRect();
}

int MsgBox(const QString &prompt, int style, const QString &title)
{
    const bool yesNo = (style & kButtonMask) == kYesNoButtons;
    // No parent: a window that unloads itself while the box is up must not take
    // the box down with it.
    QMessageBox box(iconOf(style), title.isEmpty() ? QString::fromLatin1(kAppTitle) : title,
                    prompt,
                    yesNo ? QMessageBox::Yes | QMessageBox::No : QMessageBox::Ok);
    box.setObjectName(QStringLiteral("MsgBox"));
    box.setTextFormat(Qt::PlainText);
    box.setWindowModality(Qt::ApplicationModal);
    if (yesNo) {
        box.setDefaultButton(QMessageBox::Yes);
        box.setEscapeButton(QMessageBox::No);
    } else {
        box.setEscapeButton(QMessageBox::Ok);
    }
    const QPointer<QWidget> previous = QApplication::activeWindow();
    box.exec();
    restoreActivation(previous);
    // A box closed without a button (by the window manager) answers as its Esc button.
    const auto clicked = box.standardButton(box.clickedButton());
    if (yesNo)
        return clicked == QMessageBox::Yes ? vbYes : vbNo;
    return vbOK;
}

void restoreActivation(QWidget *previous)
{
    // Not every window system hands the activation back when a modal window
    // goes; the window that had it gets it back, as the user expects, or the
    // main window when none had it (the search dialog at start). The window
    // that just went may still be reported active until the window system
    // has caught up.
    if (const QWidget *active = QApplication::activeWindow(); active && active->isVisible())
        return;
    QWidget *target = previous ? previous : MDIForm::current();
    if (target && target->isVisible())
        target->activateWindow();
}

void Beep()
{
    QApplication::beep();
    Q_EMIT Services::instance().beeped();
}

qint64 Shell(const QString &program, const QStringList &arguments)
{
    // Reported before the start, so that a test sees the request even when the
    // program is missing on this machine.
    Q_EMIT Services::instance().shellStarted(program, arguments);
    qint64 pid = 0;
    if (!QProcess::startDetached(program, arguments, QString(), &pid))
        return 0;
    return pid;
}

void End()
{
    if (const auto handler = Services::instance().endHandler()) {
        handler();
        throw EndRequested{};
    }
    std::fflush(stdout);
    std::fflush(stderr);
    // At once: no destructor, close handler or event runs after this.
    std::_Exit(0);
}

double ScreenObject::Width() const
{
    return toTwips(primaryScreenGeometry().width());
}

double ScreenObject::Height() const
{
    return toTwips(primaryScreenGeometry().height());
}

void ScreenObject::setMousePointer(int pointer)
{
    const bool wasBusy = m_pointer == vbHourglass;
    const bool busy = pointer == vbHourglass;
    m_pointer = pointer;
    // One override at most: Qt stacks overrides, and a second would outlive the reset.
    if (busy && !wasBusy)
        QApplication::setOverrideCursor(Qt::WaitCursor);
    else if (!busy && wasBusy)
        QApplication::restoreOverrideCursor();
}

Services &Services::instance()
{
    static Services services;
    return services;
}

} // namespace ui
