#pragma once

#include <QMainWindow>
#include <QPointer>

class QAction;
class QMdiArea;
class QMdiSubWindow;
class QMenu;
class QVBoxLayout;

namespace ui {

class Form;

// The multiple-document frame. Its children live in the client area between the
// strips added with addTopStrip and addBottomStrip. Unloading it unloads each
// child first, then runs MDIForm_Unload.
class MDIForm : public QMainWindow
{
    Q_OBJECT

public:
    explicit MDIForm(const QString &name);
    ~MDIForm() override;

    // The one frame of the program, or null.
    static MDIForm *current();

    QMdiArea *mdiArea() const { return m_area; }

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
    int WindowState() const;
    void setWindowState(int state);

    // Loads (runs MDIForm_Load), then Show makes it visible.
    void Load();
    void Show();
    // Unloads every child, then runs MDIForm_Unload, then discards the frame.
    void Unload();

    // 0 cascade, 1 tile horizontally, 2 tile vertically, 3 arrange icons.
    void Arrange(int arrangement);

    // A strip along the top or bottom edge of the client area; hiding it gives
    // its room to the children.
    void addTopStrip(QWidget *strip);
    void addBottomStrip(QWidget *strip);

    // Makes `menu` the window list: after its own items it lists the open
    // children by caption and activates the one chosen.
    void setWindowListMenu(QMenu *menu);

    void addChild(Form *child);

    virtual void MDIForm_Load() {}
    virtual void MDIForm_Unload(int &Cancel) { Q_UNUSED(Cancel) }

protected:
    void closeEvent(QCloseEvent *event) override;

private:
    void childActivated(QMdiSubWindow *window);
    void rebuildWindowList();
    // The visible children that are not minimized (restored from maximized), side by side
    // (Qt::Horizontal) or one above another (Qt::Vertical), filling the client area.
    void tile(Qt::Orientation orientation);
    void arrangeIcons();

    QMdiArea *m_area = nullptr;
    QVBoxLayout *m_clientLayout = nullptr;
    QMenu *m_windowList = nullptr;
    QList<QAction *> m_windowListActions; // the separator and one item per child
    QPointer<QMdiSubWindow> m_lastActivated;
    bool m_loaded = false;
    bool m_unloading = false; // children are being unloaded: no Activate runs
    bool m_unloaded = false;
};

} // namespace ui
