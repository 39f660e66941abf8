#pragma once

#include <QMdiSubWindow>
#include <QPointer>
#include <QWidget>

class QEventLoop;

namespace ui {

class MDIForm;

enum WindowStateValue : int { vbNormal = 0, vbMinimized = 1, vbMaximized = 2 };

// A top-level window's state as one of those values, and setting it.
int windowStateOf(const QWidget *window);
void setWindowStateOf(QWidget *window, int state);

// A window of the program: a top-level window or a child of the main window.
// Each window class is a single named instance, loaded on first reference
// (Forms::get), its controls created in its constructor with their design
// values, its handlers the virtual functions below. Positions and sizes are in
// twips: Left, Top, Width and Height are the outer frame's (a child's within the
// main window's client area), ScaleWidth and ScaleHeight the inner area's.
class Form : public QWidget
{
    Q_OBJECT

public:
    enum Kind { TopLevel, MdiChild };

    // `name` becomes the objectName ("frmDataGrid").
    Form(const QString &name, Kind kind);
    ~Form() override;

    bool isMdiChild() const { return m_kind == MdiChild; }
    // The frame around a child window, once it stands in the main window.
    QMdiSubWindow *subWindow() const { return m_subWindow; }

    QString Caption() const { return windowTitle(); }
    void setCaption(const QString &caption) { setWindowTitle(caption); }

    double Left() const;
    double Top() const;
    double Width() const;
    double Height() const;
    void setLeft(double twips);
    void setTop(double twips);
    void setWidth(double twips);
    void setHeight(double twips);
    double ScaleWidth() const;
    double ScaleHeight() const;
    // Sets the inner area's size (the design size of a fixed window).
    void setScaleSize(double widthTwips, double heightTwips);

    int WindowState() const;
    void setWindowState(int state);

    // Design settings, applied when the window is shown: BorderStyle 0 none,
    // 2 sizable, 3 fixed dialog; StartUpPosition 0 manual, 1 centred on the
    // owner, 2 centred on the screen; ShowInTaskbar false keeps it out of the
    // task bar; the min and max buttons of the title bar.
    void setBorderStyle(int style);
    void setControlBox(bool on);
    void setMinButton(bool on);
    void setMaxButton(bool on);
    void setShowInTaskbar(bool on);
    void setStartUpPosition(int position);

    int MousePointer() const { return m_pointer; }
    void setMousePointer(int pointer);

    // Show 0: visible, modeless; a child comes to the front as the active child.
    // Show 1: modal, with an optional owner beneath it; returns once the window
    // is hidden or unloaded. A modal Show of a window already shown fails: false.
    bool Show(int modal = 0, QWidget *owner = nullptr);
    void Hide();
    // Paints at once.
    void Refresh();
    bool isModalShown() const { return m_modalLoop != nullptr; }

    // Handlers, named as the windows name them.
    virtual void Form_Load() {}
    virtual void Form_Unload(int &Cancel) { Q_UNUSED(Cancel) }
    virtual void Form_Activate() {}
    virtual void Form_Resize() {}

Q_SIGNALS:
    // Emitted when the window is about to be discarded (after Form_Unload).
    void unloading();

protected:
    void resizeEvent(QResizeEvent *event) override;
    void closeEvent(QCloseEvent *event) override;
    void hideEvent(QHideEvent *event) override;

    // Called once Form_Load has run (data controls open their record source here).
    virtual void openDataControls() {}
    // Called by unload() before the window is discarded (data controls close here).
    virtual void closeDataControls() {}

private:
    friend class Forms;
    friend class MDIForm;
    // Runs Form_Unload; returns false when it cancelled. Then discards the window.
    bool unload();
    QWidget *outer() const;
    // Hides the window; a child that was active hands the activation on.
    void hideOuter();
    QRect outerGeometry() const; // the frame in the main window, or the window's own
    void setOuterGeometry(const QRect &r);
    // The design settings as window flags, for the window itself or its frame in the main window.
    Qt::WindowFlags designFlags(bool child) const;
    void applyDesign();
    // The outer size of a window whose inner area is `inner`.
    QSize outerSizeFor(const QSize &inner) const;
    void placeAtStart(QWidget *owner);

    Kind m_kind;
    int m_borderStyle = 2;
    bool m_controlBox = true;
    bool m_minButton = true;
    bool m_maxButton = true;
    bool m_showInTaskbar = true;
    int m_startUpPosition = 0;
    int m_pointer = 0;
    QPointer<QMdiSubWindow> m_subWindow;
    QEventLoop *m_modalLoop = nullptr;
    bool m_unloading = false;       // discarded: no handler runs any more
    bool m_inUnloadHandler = false; // Form_Unload is running
    bool m_placed = false;          // the start-up position was applied
    int m_windowState = vbNormal;   // a child's state until its frame shows
};

// The registry of named single instances.
class Forms
{
public:
    // The window of class T, loaded first when it is not loaded: constructed
    // (design values), placed in the main window if it is a child, Form_Load run.
    template<class T> static T &get()
    {
        if (auto *f = qobject_cast<T *>(find(T::staticMetaObject.className())))
            return *f;
        auto *f = new T();
        adopt(f);
        return *f;
    }
    template<class T> static bool isLoaded() { return find(T::staticMetaObject.className()); }
    // Runs Form_Unload and discards the window; one not loaded is left alone.
    template<class T> static void Unload()
    {
        if (Form *f = find(T::staticMetaObject.className()))
            Unload(f);
    }
    static void Unload(Form *form);
    static Form *find(const char *className);
    // The loaded windows, oldest first.
    static QList<Form *> loaded();

private:
    static void adopt(Form *form);
};

} // namespace ui
