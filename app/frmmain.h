/*
 * Declares the main frame: public click handlers, one for each menu item and toolbar button,
 * public pointers to the strips, buttons, menus and items, all set as the constructor builds them,
 * and private builders.
 */
#pragma once

#include "app/ui/mdiform.h"

class QAction;
class QMenu;
namespace ui {
class CommandButton;
}

// The main window: the frame the data windows live in, with its menus, the
// toolbar strip and the status strip.
class frmMain : public ui::MDIForm
{
    Q_OBJECT

public:
    frmMain();

    void MDIForm_Load() override;
    // Takes Cancel by reference, as the form's unload hook; frmMain's version leaves it unchanged.
    void MDIForm_Unload(int &Cancel) override;

    void mnuFileExit_Click();
    void mnuViewDataTERVAK_Click();
    void mnuViewDataMESIMET_Click();
    void mnuViewToolbar_Click();
    void mnuViewStatusBar_Click();
    void mnuWindowCascade_Click();
    void mnuWindowTileHorizontal_Click();
    void mnuWindowTileVertical_Click();
    void mnuWindowArrangeIcons_Click();
    void mnuHelpContents_Click();
    void mnuHelpAbout_Click();
    void Command1_Click();
    void Command2_Click();
    void Command3_Click();

    QWidget *sbStatusBar;
    QWidget *tbToolBar;
    // Assigned through references in createStrips' button table rather than one by one.
    ui::CommandButton *Command1;
    ui::CommandButton *Command2;
    ui::CommandButton *Command3;

    QMenu *mnuFile;
    QAction *mnuFileExit;
    QMenu *mnuView;
    QMenu *mnuViewData;
    QAction *mnuViewDataTERVAK;
    QAction *mnuViewDataMESIMET;
    QAction *mnuViewToolbar;
    QAction *mnuViewStatusBar;
    QMenu *mnuWindow;
    QAction *mnuWindowCascade;
    QAction *mnuWindowTileHorizontal;
    QAction *mnuWindowTileVertical;
    QAction *mnuWindowArrangeIcons;
    QMenu *mnuHelp;
    QAction *mnuHelpContents;
    QAction *mnuHelpAbout;

private:
    void createMenus();
    void createStrips();
    // A menu item; one with a check mark starts checked.
    QAction *addItem(QMenu *menu, const char *name, const QString &caption,
                     void (frmMain::*handler)(), bool checkMark = false);
    // Expects the item's mark to still show the strip's state before the click, as addItem's
    // trigger handler arranges.
    void toggleStrip(QAction *item, QWidget *strip);
};
