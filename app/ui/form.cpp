/*
 * Implements the program's windows as single named instances, standing alone or inside the main
 * window's MDI area. A file-level registry lists the loaded windows: Forms::adopt appends each one
 * and runs Form_Load and then openDataControls, and unload() removes it once Form_Unload agrees,
 * then hides it and deletes it later. Geometry in twips goes through outerGeometry and
 * setOuterGeometry, which use the QMdiSubWindow frame when there is one and the window's own frame
 * otherwise. Design setters only store values; applyDesign turns them into window flags when Show
 * runs, and a modal Show runs its own event loop, which hiding or unloading ends.
 */
#include "app/ui/form.h"

#include "app/ui/mdiform.h"
#include "app/ui/services.h"
#include "app/ui/twips.h"

#include <QCloseEvent>
#include <QEventLoop>
#include <QApplication>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QResizeEvent>
#include <QWindow>

namespace ui {

namespace {

enum BorderStyleValue : int { vbBSNone = 0, vbSizable = 2, vbFixedDialog = 3 };
enum StartUpPositionValue : int { vbStartUpManual = 0, vbStartUpOwner = 1, vbStartUpScreen = 2 };

QList<Form *> &registry()
{
    // A function-local static, so the list exists on first use; because adopt appends, it holds
    // the oldest window first.
    static QList<Form *> forms;
    return forms;
}

} // namespace

Form::Form(const QString &name, Kind kind)
    : QWidget(nullptr), m_kind(kind)
{
    setObjectName(name);
}

Form::~Form()
{
    // A window destroyed other than through unload still leaves the registry and releases a modal
    // Show waiting on it.
    registry().removeAll(this);
    if (m_modalLoop)
        m_modalLoop->quit();
}

QWidget *Form::outer() const
{
    if (m_subWindow)
        return m_subWindow;
    return const_cast<Form *>(this);
}

QRect Form::outerGeometry() const
{
    return m_subWindow ? m_subWindow->geometry() : frameGeometry();
}

double Form::Left() const
{
    return toTwips(outerGeometry().x());
}

double Form::Top() const
{
    return toTwips(outerGeometry().y());
}

double Form::Width() const
{
    return toTwips(outerGeometry().width());
}

double Form::Height() const
{
    return toTwips(outerGeometry().height());
}

void Form::setLeft(double twips)
{
    QRect r = outerGeometry();
    r.moveLeft(toPixels(twips));
    setOuterGeometry(r);
}

void Form::setTop(double twips)
{
    QRect r = outerGeometry();
    r.moveTop(toPixels(twips));
    setOuterGeometry(r);
}

void Form::setWidth(double twips)
{
    QRect r = outerGeometry();
    // Negative twips clamp to a zero size.
    r.setWidth(std::max(0, toPixels(twips)));
    setOuterGeometry(r);
}

void Form::setHeight(double twips)
{
    QRect r = outerGeometry();
    r.setHeight(std::max(0, toPixels(twips)));
    setOuterGeometry(r);
}

double Form::ScaleWidth() const
{
    return toTwips(width());
}

double Form::ScaleHeight() const
{
    return toTwips(height());
}

QSize Form::outerSizeFor(const QSize &inner) const
{
    if (m_subWindow) {
        const QMargins m = m_subWindow->contentsMargins();
        // For a child, the frame's contents margins are its title bar and border. For a top-level
        // window, the extra is the difference between the frame and the inner size, which can be
        // zero before the window is shown.
        return inner.grownBy(m);
    }
    const QRect frame = frameGeometry();
    return inner + (frame.size() - size());
}

void Form::setScaleSize(double widthTwips, double heightTwips)
{
    const QSize inner(std::max(0, toPixels(widthTwips)), std::max(0, toPixels(heightTwips)));
    if (m_subWindow) {
        QRect r = m_subWindow->geometry();
        r.setSize(outerSizeFor(inner));
        setOuterGeometry(r);
        // The frame lays the window out only when it is shown; the inner size counts now.
        resize(inner);
        return;
    }
    // A fixed dialog is pinned with setFixedSize so the user cannot resize it.
    if (m_borderStyle == vbFixedDialog)
        setFixedSize(inner);
    else
        resize(inner);
}

void Form::setOuterGeometry(const QRect &r)
{
    if (m_subWindow) {
        if (m_borderStyle == vbFixedDialog)
            m_subWindow->setFixedSize(r.size());
        m_subWindow->setGeometry(r);
        return;
    }
    // A window moves by its frame but is sized by its inner area.
    const QSize extra = frameGeometry().size() - size();
    // With a frame 2 pixels wider and 30 taller than the inner area, an outer rectangle of 400x300
    // gives an inner size of 398x270.
    const QSize inner(std::max(0, r.width() - extra.width()),
                      std::max(0, r.height() - extra.height()));
    move(r.topLeft());
    if (m_borderStyle == vbFixedDialog)
        setFixedSize(inner);
    else
        resize(inner);
}

int Form::WindowState() const
{
    // A hidden child's frame has no state to read, so the value stored by setWindowState stands in
    // until the frame shows.
    if (m_subWindow && m_subWindow->isHidden())
        return m_windowState;
    return windowStateOf(outer());
}

void Form::setWindowState(int state)
{
    // isMdiChild also covers a child not yet placed in the main window; its state is only stored,
    // and Show applies it.
    if (m_subWindow || isMdiChild()) {
        m_windowState = state;
        if (!m_subWindow || m_subWindow->isHidden())
            return; // applied when the window is shown
        if (state == vbMinimized)
            m_subWindow->showMinimized();
        else if (state == vbMaximized)
            m_subWindow->showMaximized();
        else
            m_subWindow->showNormal();
        return;
    }
    setWindowStateOf(this, state);
}

int windowStateOf(const QWidget *window)
{
    if (window->isMinimized())
        return vbMinimized;
    if (window->isMaximized())
        return vbMaximized;
    return vbNormal;
}

void setWindowStateOf(QWidget *window, int state)
{
    // Only the minimized and maximized bits are cleared, so full screen and the other bits are
    // kept; vbNormal leaves both bits clear.
    Qt::WindowStates s = window->windowState() & ~(Qt::WindowMinimized | Qt::WindowMaximized);
    if (state == vbMinimized)
        s |= Qt::WindowMinimized;
    else if (state == vbMaximized)
        s |= Qt::WindowMaximized;
    window->setWindowState(s);
}

void Form::setBorderStyle(int style)
{
    m_borderStyle = style;
}

void Form::setControlBox(bool on)
{
    m_controlBox = on;
}

void Form::setMinButton(bool on)
{
    m_minButton = on;
}

void Form::setMaxButton(bool on)
{
    m_maxButton = on;
}

void Form::setShowInTaskbar(bool on)
{
    m_showInTaskbar = on;
}

void Form::setStartUpPosition(int position)
{
    m_startUpPosition = position;
}

void Form::setMousePointer(int pointer)
{
    m_pointer = pointer;
    // The application's override cursor (the Screen's pointer) stays in front of this.
    if (pointer == vbHourglass)
        setCursor(Qt::WaitCursor);
    else
        unsetCursor();
}

Qt::WindowFlags Form::designFlags(bool child) const
{
    // On X11 a tool window is transient for the program and stays out of the task bar.
    Qt::WindowFlags flags = child ? Qt::SubWindow : (m_showInTaskbar ? Qt::Window : Qt::Tool);
    // With no buttons and no caption the title bar would be empty, so the window is made
    // frameless, as with BorderStyle 0.
    const bool noTitleBar =
        !m_controlBox && !m_minButton && !m_maxButton && windowTitle().isEmpty();
    if (m_borderStyle == vbBSNone || noTitleBar)
        return flags | Qt::FramelessWindowHint;
    // CustomizeWindowHint drops the default decorations, so only the hints added here appear; the
    // min and max buttons come only with the control box.
    flags |= Qt::CustomizeWindowHint | Qt::WindowTitleHint;
    if (m_controlBox) {
        flags |= Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint;
        if (m_minButton)
            flags |= Qt::WindowMinimizeButtonHint;
        if (m_maxButton)
            flags |= Qt::WindowMaximizeButtonHint;
    }
    if (m_borderStyle == vbFixedDialog && !child)
        flags |= Qt::MSWindowsFixedSizeDialogHint;
    return flags;
}

void Form::applyDesign()
{
    if (m_subWindow) {
        // Only while hidden: new flags hide a frame, and a child may be shown
        // before its main window is.
        if (!m_subWindow->isHidden())
            return;
        m_subWindow->setWindowFlags(designFlags(true));
        if (m_borderStyle == vbFixedDialog) {
            m_subWindow->setFixedSize(outerSizeFor(size()));
            m_subWindow->setOption(QMdiSubWindow::RubberBandResize, false);
        }
        return;
    }
    if (isVisible())
        return;
    const QPoint pos = this->pos();
    // WA_Moved marks a position that was set explicitly; only such a position is restored after
    // the flags change.
    const bool moved = testAttribute(Qt::WA_Moved);
    const Qt::WindowFlags flags = designFlags(false);
    if (windowFlags() != flags) {
        setWindowFlags(flags);
        if (moved)
            move(pos); // setWindowFlags forgets where the window stood
    }
    if (m_borderStyle == vbFixedDialog)
        setFixedSize(size());
}

void Form::placeAtStart(QWidget *owner)
{
    // Placement runs once per window and never for a child, whose position lies within the area.
    if (m_placed || m_subWindow)
        return;
    m_placed = true;
    QRect around;
    if (m_startUpPosition == vbStartUpOwner && owner) {
        auto *form = qobject_cast<Form *>(owner);
        const QWidget *o = form ? form->outer() : owner->window();
        // A top-level owner is centred on with its frame, as the user sees it.
        around = o->isWindow() ? o->frameGeometry()
                               : QRect(o->mapToGlobal(QPoint(0, 0)), o->size());
    } else if (m_startUpPosition == vbStartUpOwner || m_startUpPosition == vbStartUpScreen) {
        around = primaryScreenGeometry();
    } else {
        return;
    }
    const QSize outerSize = outerSizeFor(size());
    // Centred on the area by the outer size: for a 1920x1080 area at the origin and a 400x300
    // window, QRect::center gives 959,539, so the window goes to 759,389.
    move(around.center() - QPoint(outerSize.width() / 2, outerSize.height() / 2));
}

bool Form::Show(int modal, QWidget *owner)
{
    if (m_unloading)
        return false;

    if (modal) {
        // A child window cannot be modal, and neither can a window already up.
        if (m_modalLoop || isMdiChild() || isVisible())
            return false;
        applyDesign();
        placeAtStart(owner);
        if (owner) {
            // winId creates native windows for both, so windowHandle() is not null when the
            // transient parent is set.
            winId();
            owner->window()->winId();
            windowHandle()->setTransientParent(owner->window()->windowHandle());
        }
        // Passed to restoreActivation once the loop ends; the QPointer becomes null if that window
        // is deleted in the meantime.
        const QPointer<QWidget> previous = QApplication::activeWindow();
        setWindowModality(Qt::ApplicationModal);
        show();
        raise();
        activateWindow();

        QEventLoop loop;
        m_modalLoop = &loop;
        // The window may be unloaded and deleted during the loop, and self tells whether its
        // members can still be touched.
        const QPointer<Form> self(this);
        loop.exec(QEventLoop::DialogExec);
        if (self) {
            self->m_modalLoop = nullptr;
            // Modality and the transient parent are dropped only once the window is hidden, so a
            // later modeless Show is not application-modal.
            if (!self->isVisible()) {
                self->setWindowModality(Qt::NonModal);
                if (self->windowHandle())
                    self->windowHandle()->setTransientParent(nullptr);
            }
        }
        restoreActivation(previous);
        return true;
    }

    // A child that found no main window when it was loaded is placed in one now.
    if (isMdiChild() && !m_subWindow && MDIForm::current())
        MDIForm::current()->addChild(this);
    applyDesign();
    if (m_subWindow) {
        if (m_subWindow->isHidden()) {
            if (m_windowState == vbMaximized)
                m_subWindow->showMaximized();
            else if (m_windowState == vbMinimized)
                m_subWindow->showMinimized();
            else
                m_subWindow->show();
        }
        show();
        if (QMdiArea *area = m_subWindow->mdiArea())
            area->setActiveSubWindow(m_subWindow);
        return true;
    }
    if (!isVisible()) {
        placeAtStart(owner);
        show();
    }
    raise();
    activateWindow();
    return true;
}

void Form::Hide()
{
    hideOuter();
}

void Form::hideOuter()
{
    if (!m_subWindow) {
        hide();
        return;
    }
    QMdiArea *area = m_subWindow->mdiArea();
    const bool wasCurrent = area && area->currentSubWindow() == m_subWindow;
    m_subWindow->hide();
    if (!wasCurrent)
        return;
    // If the area has already moved to another child, nothing more is needed.
    if (QMdiSubWindow *now = area->currentSubWindow(); now && now != m_subWindow)
        return;
    // The area keeps a hidden child active; as when the active child closes,
    // the child that was active before it takes over.
    const auto history = area->subWindowList(QMdiArea::ActivationHistoryOrder);
    // Walks the activation history from the most recent entry and picks the latest visible child
    // other than this one; when none is left, no child is active.
    for (auto it = history.crbegin(); it != history.crend(); ++it) {
        if (*it != m_subWindow && (*it)->isVisible()) {
            area->setActiveSubWindow(*it);
            return;
        }
    }
    area->setActiveSubWindow(nullptr);
}

void Form::Refresh()
{
    outer()->repaint();
}

void Form::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    if (!m_unloading)
        Form_Resize();
}

void Form::closeEvent(QCloseEvent *event)
{
    // The window closes only if unload agrees; an unload already under way is accepted directly.
    if (m_unloading || unload())
        event->accept();
    else
        event->ignore();
}

void Form::hideEvent(QHideEvent *event)
{
    QWidget::hideEvent(event);
    // A window minimized by the window manager is hidden spontaneously; that
    // does not end a modal Show.
    if (m_modalLoop && !event->spontaneous())
        m_modalLoop->quit();
}

bool Form::unload()
{
    if (m_unloading)
        return true;
    // A close or Unload request made from inside Form_Unload gets false here.
    if (m_inUnloadHandler)
        return false; // the Unload that is running decides
    const QPointer<Form> self(this);
    int cancel = 0;
    m_inUnloadHandler = true;
    Form_Unload(cancel);
    // Form_Unload may have deleted the window; it then counts as unloaded, and no member is
    // touched.
    if (!self)
        return true;
    m_inUnloadHandler = false;
    if (cancel)
        return false;

    // Set before the data controls close and the signal goes out, so anything they trigger sees
    // the window as discarded.
    m_unloading = true;
    closeDataControls();
    Q_EMIT unloading();
    // Gone from the registry at once: the next reference loads a fresh window.
    registry().removeAll(this);
    if (m_modalLoop)
        m_modalLoop->quit();
    QWidget *w = outer();
    hideOuter();
    // Later, so that a handler that unloaded its own window can go on.
    w->deleteLater();
    return true;
}

void Forms::Unload(Form *form)
{
    if (form)
        form->unload();
}

Form *Forms::find(const char *className)
{
    for (Form *f : registry()) {
        // The class name is compared exactly, so a subclass of T is not found as T.
        if (qstrcmp(f->metaObject()->className(), className) == 0)
            return f;
    }
    return nullptr;
}

QList<Form *> Forms::loaded()
{
    return registry();
}

void Forms::adopt(Form *form)
{
    registry().append(form);
    // A child joins the main window only if one exists; otherwise Show places it later.
    if (form->isMdiChild()) {
        if (MDIForm *frame = MDIForm::current())
            frame->addChild(form);
    }
    // Form_Load runs after registration, so a reference to the same class made from inside it
    // finds this instance instead of loading a second one.
    form->Form_Load();
    form->openDataControls();
}

} // namespace ui
