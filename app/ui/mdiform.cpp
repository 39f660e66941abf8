/*
 * Implements the main window, which holds the child windows in a QMdiArea with optional strips
 * above and below it. The last frame constructed is kept in a file-level QPointer that current()
 * returns. addChild wraps each child in a hidden subwindow frame, and childActivated passes
 * activation changes on to Form_Activate, queued. Unload asks each child to unload in creation
 * order before MDIForm_Unload runs, and any refusal stops it. Outer sizes set before the frame
 * exists are kept in m_wantedOuter and applied from event() once the frame is known.
 */
#include "app/ui/mdiform.h"

#include "app/ui/form.h"
#include "app/ui/twips.h"

#include <QCloseEvent>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenu>
#include <QTimer>
#include <QVBoxLayout>

namespace ui {

namespace {

QPointer<MDIForm> &currentFrame()
{
    // A QPointer, so current() becomes null once the frame is deleted.
    static QPointer<MDIForm> frame;
    return frame;
}

Form *formOf(QMdiSubWindow *window)
{
    return window ? qobject_cast<Form *>(window->widget()) : nullptr;
}

} // namespace

MDIForm::MDIForm(const QString &name)
{
    setObjectName(name);
    // Each new frame replaces the previous one as current.
    currentFrame() = this;

    auto *client = new QWidget(this);
    client->setObjectName(QStringLiteral("clientArea"));
    m_clientLayout = new QVBoxLayout(client);
    m_clientLayout->setContentsMargins(0, 0, 0, 0);
    m_clientLayout->setSpacing(0);

    m_area = new QMdiArea(client);
    m_area->setObjectName(QStringLiteral("mdiArea"));
    // A child standing partly outside the client area stays reachable.
    m_area->setHorizontalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    m_area->setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    // Closing the active child hands the activation to the one active before it.
    m_area->setActivationOrder(QMdiArea::ActivationHistoryOrder);
    // A fixed-size editor shown over the maximized grid stands where it places
    // itself; it is not maximized along with the child before it.
    m_area->setOption(QMdiArea::DontMaximizeSubWindowOnActivation);
    // A stretch of 1 gives the area all the room the strips leave.
    m_clientLayout->addWidget(m_area, 1);
    setCentralWidget(client);

    connect(m_area, &QMdiArea::subWindowActivated, this, &MDIForm::childActivated);
}

MDIForm::~MDIForm()
{
    // Closing the frame's window below hides the children, and the area reports
    // activations to a frame already half destroyed.
    disconnect(m_area, nullptr, this, nullptr);
}

MDIForm *MDIForm::current()
{
    return currentFrame();
}

double MDIForm::Left() const
{
    return toTwips(frameGeometry().x());
}

double MDIForm::Top() const
{
    return toTwips(frameGeometry().y());
}

double MDIForm::Width() const
{
    return toTwips(frameGeometry().width());
}

double MDIForm::Height() const
{
    return toTwips(frameGeometry().height());
}

void MDIForm::setLeft(double twips)
{
    move(toPixels(twips), frameGeometry().y());
}

void MDIForm::setTop(double twips)
{
    move(frameGeometry().x(), toPixels(twips));
}

void MDIForm::setWidth(double twips)
{
    const int outer = std::max(0, toPixels(twips));
    const int extra = frameGeometry().width() - width();
    // When the frame is known, the outer width is converted now and -1 records nothing pending.
    // Otherwise the outer width is kept for applyWantedOuterSize: an outer width of 800 with a
    // frame 16 pixels wider later resizes to 784.
    m_wantedOuter.setWidth(isVisible() && extra > 0 ? -1 : outer);
    resize(std::max(0, outer - extra), height());
}

void MDIForm::setHeight(double twips)
{
    const int outer = std::max(0, toPixels(twips));
    const int extra = frameGeometry().height() - height();
    m_wantedOuter.setHeight(isVisible() && extra > 0 ? -1 : outer);
    resize(width(), std::max(0, outer - extra));
}

bool MDIForm::event(QEvent *event)
{
    // The base class handles the event first, so the frame geometry read afterwards already
    // reflects the show, move or resize.
    const bool handled = QMainWindow::event(event);
    switch (event->type()) {
    case QEvent::Show:
    case QEvent::Move:
    case QEvent::Resize:
    case QEvent::WindowStateChange:
        applyWantedOuterSize();
        break;
    default:
        break;
    }
    return handled;
}

void MDIForm::applyWantedOuterSize()
{
    if (m_wantedOuter == QSize(-1, -1))
        return;
    // The window system sizes a minimized, maximized or full-screen window, so the wanted size is
    // dropped.
    if (windowState() & (Qt::WindowMinimized | Qt::WindowMaximized | Qt::WindowFullScreen)) {
        m_wantedOuter = QSize(-1, -1);
        return;
    }
    // A window gets its frame when it is shown, or later from the window manager;
    // until then the size set is the inner size, too large by the frame.
    const QSize extra = frameGeometry().size() - size();
    if (!isVisible() || extra.isNull())
        return;
    const QSize wanted = m_wantedOuter;
    // Cleared before resize, because the resize raises a Resize event that comes back here.
    m_wantedOuter = QSize(-1, -1);
    resize(wanted.width() < 0 ? width() : std::max(0, wanted.width() - extra.width()),
           wanted.height() < 0 ? height() : std::max(0, wanted.height() - extra.height()));
}

double MDIForm::ScaleWidth() const
{
    // The inner area is the MDI area alone, without the strips and the menu.
    return toTwips(m_area->width());
}

double MDIForm::ScaleHeight() const
{
    return toTwips(m_area->height());
}

int MDIForm::WindowState() const
{
    return windowStateOf(this);
}

void MDIForm::setWindowState(int state)
{
    setWindowStateOf(this, state);
}

void MDIForm::Load()
{
    if (m_loaded)
        return;
    // Set before MDIForm_Load, so a Show from inside the handler does not run it again.
    m_loaded = true;
    MDIForm_Load();
}

void MDIForm::Show()
{
    Load();
    if (m_unloaded)
        return;
    show();
    raise();
    activateWindow();
}

void MDIForm::Unload()
{
    if (m_unloaded || m_unloading)
        return;
    m_unloading = true;
    const auto windows = m_area->subWindowList(QMdiArea::CreationOrder);
    // QPointer copies make a frame deleted during an earlier child's Form_Unload read as null,
    // which formOf turns into no child.
    for (const QPointer<QMdiSubWindow> window : windows) {
        Form *child = formOf(window);
        if (!child || child->m_unloading)
            continue;
        // The first child that cancels stops the whole unload; children already unloaded stay
        // unloaded.
        if (!child->unload()) {
            m_unloading = false;
            return;
        }
    }
    int cancel = 0;
    MDIForm_Unload(cancel);
    if (cancel) {
        m_unloading = false;
        return;
    }
    // Once set, closeEvent accepts, and later Show and Unload calls do nothing.
    m_unloaded = true;
    hide();
    deleteLater();
}

void MDIForm::closeEvent(QCloseEvent *event)
{
    Unload();
    if (m_unloaded)
        event->accept();
    else
        event->ignore();
}

void MDIForm::Arrange(int arrangement)
{
    if (m_area->subWindowList().isEmpty())
        return;
    // 0 cascades, 1 stacks the children top to bottom, 2 places them side by side, 3 lines up the
    // minimized ones; any other value is ignored.
    switch (arrangement) {
    case 0:
        m_area->cascadeSubWindows();
        break;
    case 1:
        tile(Qt::Vertical);
        break;
    case 2:
        tile(Qt::Horizontal);
        break;
    case 3:
        arrangeIcons();
        break;
    default:
        break;
    }
}

void MDIForm::tile(Qt::Orientation orientation)
{
    QList<QMdiSubWindow *> windows;
    for (QMdiSubWindow *window : m_area->subWindowList(QMdiArea::CreationOrder)) {
        // Only visible children that are not minimized are tiled, and a maximized one is restored
        // first.
        if (!window->isVisible() || window->isMinimized())
            continue;
        if (window->isMaximized())
            window->showNormal();
        windows.append(window);
    }
    if (windows.isEmpty())
        return;
    const QSize room = m_area->contentsRect().size();
    const int count = int(windows.size());
    for (int i = 0; i < count; ++i) {
        if (orientation == Qt::Vertical) {
            // Integer division spreads the remainder without gaps: a height of 100 shared by 3
            // children gives bands 0–33, 33–66 and 66–100.
            const int top = room.height() * i / count;
            const int bottom = room.height() * (i + 1) / count;
            windows[i]->setGeometry(0, top, room.width(), bottom - top);
        } else {
            const int left = room.width() * i / count;
            const int right = room.width() * (i + 1) / count;
            windows[i]->setGeometry(left, 0, right - left, room.height());
        }
    }
}

void MDIForm::arrangeIcons()
{
    // Left to right along the bottom edge; a full row continues above it.
    const QSize room = m_area->contentsRect().size();
    int x = 0;
    int bottom = room.height();
    int rowHeight = 0;
    for (QMdiSubWindow *window : m_area->subWindowList(QMdiArea::CreationOrder)) {
        if (!window->isVisible() || !window->isMinimized())
            continue;
        const QSize size = window->size();
        // A window that would overflow the row starts a new row, raised by the tallest window of
        // the row just filled; the first window in a row is placed even if it is wider than the
        // room.
        if (x > 0 && x + size.width() > room.width()) {
            bottom -= rowHeight;
            x = 0;
            rowHeight = 0;
        }
        window->move(x, bottom - size.height());
        x += size.width();
        rowHeight = std::max(rowHeight, size.height());
    }
}

void MDIForm::addTopStrip(QWidget *strip)
{
    // Inserted just before the area, so each later strip sits below the earlier ones, next to the
    // area.
    m_clientLayout->insertWidget(m_clientLayout->indexOf(m_area), strip);
}

void MDIForm::addBottomStrip(QWidget *strip)
{
    m_clientLayout->addWidget(strip);
}

void MDIForm::setWindowListMenu(QMenu *menu)
{
    m_windowList = menu;
    connect(menu, &QMenu::aboutToShow, this, &MDIForm::rebuildWindowList);
}

void MDIForm::rebuildWindowList()
{
    if (!m_windowList)
        return;
    // Only the actions added here are removed; the menu's own items stay.
    for (QAction *action : std::as_const(m_windowListActions)) {
        m_windowList->removeAction(action);
        delete action;
    }
    m_windowListActions.clear();

    QList<QMdiSubWindow *> windows;
    for (QMdiSubWindow *window : m_area->subWindowList(QMdiArea::CreationOrder)) {
        const Form *child = formOf(window);
        if (window->isVisible() && !(child && child->m_unloading))
            windows.append(window);
    }
    if (windows.isEmpty())
        return;

    m_windowListActions.append(m_windowList->addSeparator());
    int number = 1;
    for (QMdiSubWindow *window : windows) {
        QString caption = window->windowTitle();
        // Ampersands in a caption are doubled so they are not read as mnemonics; the number
        // carries the mnemonic, giving entries like "&1 Orders".
        caption.replace(QLatin1Char('&'), QStringLiteral("&&"));
        QAction *action = m_windowList->addAction(QStringLiteral("&%1 %2").arg(number++).arg(caption));
        action->setCheckable(true);
        action->setChecked(window == m_area->activeSubWindow());
        // The frame may be gone by the time the action fires.
        const QPointer<QMdiSubWindow> target(window);
        connect(action, &QAction::triggered, this, [this, target] {
            if (!target)
                return;
            if (target->isMinimized())
                target->showNormal();
            m_area->setActiveSubWindow(target);
        });
        m_windowListActions.append(action);
    }
}

void MDIForm::addChild(Form *child)
{
    if (child->m_subWindow)
        return;
    // The frame is sized from this inner size plus its title bar and border.
    const QSize inner = child->size();
    QMdiSubWindow *window = m_area->addSubWindow(child, child->designFlags(true));
    // Unloading decides when the frame goes, not the close box.
    window->setAttribute(Qt::WA_DeleteOnClose, false);
    // Loaded is not shown: the frame stays hidden until the child's Show.
    window->hide();
    // Set before outerSizeFor is called, because that function uses the subwindow's margins only
    // once m_subWindow is set.
    child->m_subWindow = window;
    window->resize(child->outerSizeFor(inner));
}

void MDIForm::childActivated(QMdiSubWindow *window)
{
    // The area also reports the same child again when the program gets the focus
    // back and reports null when it loses it; only a change of child counts.
    if (!window || window == m_lastActivated)
        return;
    m_lastActivated = window;
    if (m_unloading || m_unloaded)
        return;
    Form *child = formOf(window);
    if (!child)
        return;
    // Queued: the handler may run a modal dialog, which must not run inside the
    // area's activation.
    const QPointer<Form> target(child);
    // The child is the context object, so the call is dropped if the child is deleted first;
    // target is checked again for an unload begun in between.
    QTimer::singleShot(0, child, [target] {
        if (target && !target->m_unloading)
            target->Form_Activate();
    });
}

} // namespace ui
