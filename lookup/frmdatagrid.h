#pragma once

#include "app/ui/form.h"

namespace ui {
class CommandButton;
class DataBar;
class DBGrid;
} // namespace ui

// The grid window: the word pairs of its data control in a bound grid, with the
// search button and the help button.
class frmDataGrid : public ui::Form
{
    Q_OBJECT

public:
    frmDataGrid();

    void Form_Load() override;
    void Form_Resize() override;
    void Form_Activate() override;
    void Command1_Click();
    void Command3_Click();
    void grdDataGrid_BeforeUpdate(int &Cancel);

    ui::CommandButton *Command1;
    ui::DBGrid *grdDataGrid;
    ui::CommandButton *Command3;
    ui::DataBar *Data1;

    // The file and the table the grid shows.
    static const QString kDatabaseName;
    static const QString kRecordSource;
    // Starts reading them on a worker thread, for the grid's first opening.
    static void prepareData();

    // The help viewer and its file, started by the help button.
    static const QString kHelpProgram;
    static const QString kHelpFile;

protected:
    void openDataControls() override;
    void closeDataControls() override;
};
