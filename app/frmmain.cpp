/*
 * Builds the main frame: a filter that paints a centred world map on the workspace, a toolbar
 * strip with three buttons, a status strip, and menus made through addItem. Loading reads left,
 * top, width and height from the settings store, with defaults, and shows the grid window;
 * unloading writes them back unless the frame is minimized. Each toolbar button leaves one data
 * window open by unloading the other two, while the View menu's data items show a window without
 * closing the others. The toolbar and status items carry check marks that toggleStrip flips
 * together with their strip's visibility.
 */
#include "app/frmmain.h"

#include "app/frmabout.h"
#include "app/placement.h"
#include "app/ui/controls.h"
#include "app/ui/services.h"
#include "app/ui/twips.h"
#include "editors/frmmesimet.h"
#include "editors/frmtervak.h"
#include "lookup/frmdatagrid.h"
#include "lookup/kerko1.h"

#include <QAction>
#include <QEvent>
#include <QMdiArea>
#include <QMenuBar>
#include <QPainter>

namespace {

const QString kMainCaption = QStringLiteral("Tervak Version 1.0 for Win95");

// Paints the world map centred on the workspace colour behind the children.
// The map is drawn the first time the workspace is painted: while a maximized
// child covers it, it costs nothing.
class MapBackground : public QObject
{
public:
    // Parented to the area, so the area deletes it; the constructor's caller keeps no pointer.
    explicit MapBackground(QMdiArea *area) : QObject(area), m_area(area)
    {
        area->viewport()->installEventFilter(this);
    }

    bool eventFilter(QObject *, QEvent *event) override
    {
        if (event->type() == QEvent::Resize) {
            m_stale = true;
            // Once the map is drawn, the ground follows the size at once, as before.
            if (m_mapLoaded)
                rebuild();
        } else if (event->type() == QEvent::Paint && m_stale) {
            // Before the area paints its background: the first paint shows the map.
            rebuild();
        }
        return false;
    }

private:
    // Fills a viewport-sized pixmap with grey and centres the map: an 800x600 viewport and a
    // 400x200 map put it at (200, 200); a map larger than the viewport gets negative offsets and
    // is cut about evenly on both sides.
    void rebuild()
    {
        const QSize size = m_area->viewport()->size();
        // A zero-sized viewport draws nothing and leaves m_stale set, so the next paint tries
        // again.
        if (size.isEmpty())
            return;
        // The map is loaded only once; a failed load leaves a null pixmap that is never reloaded
        // and draws nothing, leaving the plain grey.
        if (!m_mapLoaded) {
            m_map = ui::loadPicture(QStringLiteral(":/pictures/worldmap.svg"));
            m_mapLoaded = true;
        }
        m_stale = false;
        QPixmap ground(size);
        ground.fill(ui::vbColor(0xABABAB)); // the application workspace grey
        QPainter painter(&ground);
        const QSize mapSize = m_map.deviceIndependentSize().toSize();
        painter.drawPixmap((size.width() - mapSize.width()) / 2,
                           (size.height() - mapSize.height()) / 2, m_map);
        m_area->setBackground(ground);
    }

    QMdiArea *m_area;
    QPixmap m_map;
    bool m_mapLoaded = false;
    bool m_stale = true;
};

} // namespace

frmMain::frmMain() : MDIForm(QStringLiteral("frmMain"))
{
    setCaption(kMainCaption);
    setWindowIcon(ui::loadIcon(QStringLiteral(":/pictures/book.svg")));
    new MapBackground(mdiArea());
    createStrips();
    createMenus();
}

void frmMain::createStrips()
{
    sbStatusBar = new QWidget(this);
    sbStatusBar->setObjectName(QStringLiteral("sbStatusBar"));
    sbStatusBar->setFixedHeight(ui::toPixels(270));
    sbStatusBar->setAutoFillBackground(true);
    addBottomStrip(sbStatusBar);

    tbToolBar = new QWidget(this);
    tbToolBar->setObjectName(QStringLiteral("tbToolBar"));
    tbToolBar->setFixedHeight(ui::toPixels(420));
    // The texture once from the top-left corner; the strip's colour beyond it.
    tbToolBar->setAutoFillBackground(true);
    QPalette palette = tbToolBar->palette();
    // vbColor(0xC0C000) is red 0, green 192, blue 192; with autoFill it fills whatever part of the
    // strip the texture does not cover.
    palette.setColor(QPalette::Window, ui::vbColor(0xC0C000));
    tbToolBar->setPalette(palette);
    ui::setBackgroundPicture(tbToolBar, QStringLiteral(":/pictures/toolbar.svg"));
    addTopStrip(tbToolBar);

    // The buttons keep their places whatever the frame's width.
    const struct {
        // A reference to the member pointer, so the loop below assigns Command1, Command2 and
        // Command3 themselves.
        ui::CommandButton *&button;
        const char *name;
        const char *caption;
        // Left edges step by 1380 while each button is 1335 wide: 60 + 1335 = 1395 leaves a gap of
        // 45 before 1440, and 1440 + 1335 = 2775 leaves the same gap before 2820.
        double left;
        void (frmMain::*handler)();
    } buttons[] = {
        {Command1, "Command1", "&Tervaki", 60, &frmMain::Command1_Click},
        {Command2, "Command2", "&Regjistoni", 1440, &frmMain::Command2_Click},
        {Command3, "Command3", "&Mesimet", 2820, &frmMain::Command3_Click},
    };
    const QFont font = ui::tahoma(8.25);
    for (const auto &b : buttons) {
        b.button = new ui::CommandButton(QString::fromLatin1(b.name),
                                         QString::fromLatin1(b.caption), tbToolBar);
        b.button->setFont(font);
        b.button->setPicture(QStringLiteral(":/pictures/button.svg"));
        ui::place(b.button, b.left, 35, 1335, 315);
        connect(b.button, &QPushButton::clicked, this, b.handler);
    }
    // Only Command1 gets a back colour, red, green and blue 192; CommandButton fills it first and
    // draws the picture scaled over it, so it shows only where the picture leaves the face
    // uncovered.
    Command1->setBackColor(ui::vbColor(0xC0C0C0));
}

// A checkMark item is made checkable and checked at once, so the toolbar and status items start
// ticked.
QAction *frmMain::addItem(QMenu *menu, const char *name, const QString &caption,
                          void (frmMain::*handler)(), bool checkMark)
{
    QAction *item = menu->addAction(caption);
    item->setObjectName(QString::fromLatin1(name));
    item->setCheckable(checkMark);
    item->setChecked(checkMark);
    // For the toolbar item, which starts checked, a click makes Qt uncheck it and pass false; the
    // lambda checks it again, then mnuViewToolbar_Click sees it checked, hides the strip and
    // clears the mark.
    connect(item, &QAction::triggered, this, [this, item, handler](bool checked) {
        // Qt flips a check mark before the handler runs; the handlers test and
        // set the mark themselves, so they see it as it was.
        if (item->isCheckable())
            item->setChecked(!checked);
        (this->*handler)();
    });
    return item;
}

void frmMain::createMenus()
{
    auto addMenu = [this](const char *name, const QString &caption) {
        QMenu *menu = menuBar()->addMenu(caption);
        menu->setObjectName(QString::fromLatin1(name));
        menu->menuAction()->setObjectName(QString::fromLatin1(name));
        return menu;
    };

    mnuFile = addMenu("mnuFile", QStringLiteral("&Baza"));
    mnuFileExit = addItem(mnuFile, "mnuFileExit", QStringLiteral("E&xit"), &frmMain::mnuFileExit_Click);

    mnuView = addMenu("mnuView", QStringLiteral("&Pamje"));
    mnuViewData = mnuView->addMenu(QStringLiteral("&Forma e bazave"));
    mnuViewData->setObjectName(QStringLiteral("mnuViewData"));
    mnuViewData->menuAction()->setObjectName(QStringLiteral("mnuViewData"));
    mnuViewDataTERVAK = addItem(mnuViewData, "mnuViewDataTERVAK", QStringLiteral("TERVAK"),
                                &frmMain::mnuViewDataTERVAK_Click);
    mnuViewDataMESIMET = addItem(mnuViewData, "mnuViewDataMESIMET", QStringLiteral("MESIMET"),
                                 &frmMain::mnuViewDataMESIMET_Click);
    mnuView->addSeparator()->setObjectName(QStringLiteral("mnuViewBar1"));
    mnuViewToolbar = addItem(mnuView, "mnuViewToolbar", QStringLiteral("&Tabela me ikona"),
                             &frmMain::mnuViewToolbar_Click, true);
    mnuViewStatusBar = addItem(mnuView, "mnuViewStatusBar", QStringLiteral("&Statistika"),
                               &frmMain::mnuViewStatusBar_Click, true);

    mnuWindow = addMenu("mnuWindow", QStringLiteral("&Dritarja"));
    mnuWindowCascade = addItem(mnuWindow, "mnuWindowCascade", QStringLiteral("&E meparshme"),
                               &frmMain::mnuWindowCascade_Click);
    mnuWindowTileHorizontal = addItem(mnuWindow, "mnuWindowTileHorizontal",
                                      QStringLiteral("Titulli &Horizontal"),
                                      &frmMain::mnuWindowTileHorizontal_Click);
    mnuWindowTileVertical = addItem(mnuWindow, "mnuWindowTileVertical",
                                    QStringLiteral("Titulli &Vertikal"),
                                    &frmMain::mnuWindowTileVertical_Click);
    mnuWindowArrangeIcons = addItem(mnuWindow, "mnuWindowArrangeIcons",
                                    QStringLiteral("&Bene Icona"),
                                    &frmMain::mnuWindowArrangeIcons_Click);
    setWindowListMenu(mnuWindow);

    mnuHelp = addMenu("mnuHelp", QStringLiteral("&Ndihma"));
    mnuHelpContents = addItem(mnuHelp, "mnuHelpContents", QStringLiteral("&E gjitha"),
                              &frmMain::mnuHelpContents_Click);
    mnuHelp->addSeparator()->setObjectName(QStringLiteral("mnuHelpBar1"));
    mnuHelpAbout = addItem(mnuHelp, "mnuHelpAbout", QStringLiteral("&Autori..."),
                           &frmMain::mnuHelpAbout_Click);
}

// Each value is the stored text, or the default as text when the key is absent; fromText gives the
// default again for text that is not a finite number, so a stored "abc" for MainLeft yields 1000.
void frmMain::MDIForm_Load()
{
    using namespace placement;
    setLeft(fromText(GetSetting(QString::fromLatin1(kLeft), kDefaultLeft), kDefaultLeft));
    setTop(fromText(GetSetting(QString::fromLatin1(kTop), kDefaultTop), kDefaultTop));
    setWidth(fromText(GetSetting(QString::fromLatin1(kWidth), kDefaultWidth), kDefaultWidth));
    setHeight(fromText(GetSetting(QString::fromLatin1(kHeight), kDefaultHeight), kDefaultHeight));
    ui::Forms::get<frmDataGrid>().Show();
}

// Cancel is never set, so this handler never stops the unload; a minimized frame saves nothing, so
// the settings keep the last placement stored while it was not minimized.
void frmMain::MDIForm_Unload(int &Cancel)
{
    Q_UNUSED(Cancel)
    using namespace placement;
    if (WindowState() == ui::vbMinimized)
        return;
    SaveSetting(QString::fromLatin1(kLeft), toText(float(Left())));
    SaveSetting(QString::fromLatin1(kTop), toText(float(Top())));
    SaveSetting(QString::fromLatin1(kWidth), toText(float(Width())));
    SaveSetting(QString::fromLatin1(kHeight), toText(float(Height())));
}

void frmMain::mnuFileExit_Click()
{
    ui::Forms::get<KERKO1>().Hide();
    Unload();
    ui::End();
}

// Reads the mark as it stood before the click, because addItem restored it, and flips mark and
// visibility together, so the two stay equal after each click.
void frmMain::toggleStrip(QAction *item, QWidget *strip)
{
    if (item->isChecked()) {
        strip->setVisible(false);
        item->setChecked(false);
    } else {
        strip->setVisible(true);
        item->setChecked(true);
    }
}

void frmMain::mnuViewToolbar_Click() { toggleStrip(mnuViewToolbar, tbToolBar); }
void frmMain::mnuViewStatusBar_Click() { toggleStrip(mnuViewStatusBar, sbStatusBar); }

void frmMain::mnuWindowCascade_Click() { Arrange(0); }
void frmMain::mnuWindowTileHorizontal_Click() { Arrange(1); }
void frmMain::mnuWindowTileVertical_Click() { Arrange(2); }
void frmMain::mnuWindowArrangeIcons_Click() { Arrange(3); }

void frmMain::mnuHelpContents_Click()
{
    ui::MsgBox(QStringLiteral("Heqet ndihma nga funksioni ose nuk gjendet skedari HLP."),
               ui::vbInformation, Caption());
}

void frmMain::mnuHelpAbout_Click()
{
    ui::Forms::get<frmAbout>().Show(1, this);
}

void frmMain::Command1_Click()
{
    ui::Forms::Unload<frmTERVAK>();
    ui::Forms::Unload<frmMESIMET>();
    ui::Forms::get<frmDataGrid>().Show();
}

void frmMain::Command2_Click()
{
    ui::Forms::Unload<frmDataGrid>();
    ui::Forms::Unload<frmMESIMET>();
    ui::Forms::get<frmTERVAK>().Show();
}

void frmMain::Command3_Click()
{
    ui::Forms::Unload<frmDataGrid>();
    ui::Forms::Unload<frmTERVAK>();
    ui::Forms::get<frmMESIMET>().Show();
}

void frmMain::mnuViewDataTERVAK_Click() { ui::Forms::get<frmTERVAK>().Show(); }
void frmMain::mnuViewDataMESIMET_Click() { ui::Forms::get<frmMESIMET>().Show(); }
