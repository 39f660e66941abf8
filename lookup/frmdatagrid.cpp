/*
 * Shows the word table as a maximized MDI child: a hidden data control feeds a bound grid, with a
 * search button and a help button above it. Each time the window becomes active, and on the search
 * button, the search dialog is shown modally; its result replaces the data control's records.
 * Edits in the grid need a Yes before they are written, and failed writes are reported in a
 * message box. On closing, a pending grid row is committed before the data control closes.
 */
#include "lookup/frmdatagrid.h"

#include "app/frmsplash.h"
#include "app/ui/controls.h"
#include "app/ui/databar.h"
#include "app/ui/dbgrid.h"
#include "app/ui/services.h"
#include "app/ui/twips.h"
#include "data/datacontrol.h"
#include "data/names.h"
#include "lookup/kerko1.h"

#include <algorithm>

const QString frmDataGrid::kDatabaseName = QStringLiteral("tervak.mdb");
const QString frmDataGrid::kRecordSource = QString::fromLatin1(data::kWordTable);
const QString frmDataGrid::kHelpProgram = QStringLiteral("winhelp");
const QString frmDataGrid::kHelpFile = QStringLiteral("kerkoni.hlp");

namespace {
constexpr unsigned kLightGreen = 0xC0FFC0;
}

frmDataGrid::frmDataGrid() : Form(QStringLiteral("frmDataGrid"), MdiChild)
{
    setWindowState(ui::vbMaximized);
    setWindowIcon(ui::loadIcon(QStringLiteral(":/pictures/book.svg")));
    ui::setBackgroundPicture(this, QStringLiteral(":/pictures/ground.svg"));

    // The data control only supplies records to the grid and stays hidden; the grid below is bound
    // to it and is created after it.
    Data1 = new ui::DataBar(QStringLiteral("Data1"), this);
    Data1->control()->setDatabaseName(kDatabaseName);
    Data1->control()->setRecordSource(kRecordSource);
    Data1->hide();

    Command1 = new ui::CommandButton(QStringLiteral("Command1"), QString(), this);
    Command1->setIconPicture(QStringLiteral(":/pictures/search.svg"),
                             QStringLiteral("Kerkoni nga e majta"));
    Command1->setBackColor(ui::vbColor(kLightGreen));
    ui::place(Command1, 180, 120, 620, 600);
    connect(Command1, &QPushButton::clicked, this, &frmDataGrid::Command1_Click);

    grdDataGrid = new ui::DBGrid(QStringLiteral("grdDataGrid"), Data1, this);
    grdDataGrid->setCaption(QStringLiteral("Tervak Anglisht - Shqip  &  Shqip - Anglisht "));
    connect(grdDataGrid, &ui::DBGrid::BeforeUpdate, this, &frmDataGrid::grdDataGrid_BeforeUpdate);
    connect(grdDataGrid, &ui::DBGrid::writeFailed, this, [](const data::DataError &error) {
        ui::MsgBox(error.text);
    });

    Command3 = new ui::CommandButton(QStringLiteral("Command3"), QString(), this);
    Command3->setIconPicture(QStringLiteral(":/pictures/info.svg"), QStringLiteral("Ndihma"));
    Command3->setBackColor(ui::vbColor(kLightGreen));
    ui::place(Command3, 840, 120, 620, 600);
    connect(Command3, &QPushButton::clicked, this, &frmDataGrid::Command3_Click);

    // A small window lets the grid overlap the buttons: keep them reachable on top.
    Command1->raise();
    Command3->raise();
    setTabOrder(Command1, grdDataGrid);
    setTabOrder(grdDataGrid, Command3);
}

void frmDataGrid::prepareData()
{
    data::DataControl::prepare(kDatabaseName, kRecordSource);
}

void frmDataGrid::Form_Load()
{
    // The caption is the data control's record source, the word table's name.
    setCaption(Data1->RecordSource());
    // The splash window is unloaded as soon as the grid window loads.
    ui::Forms::Unload<frmSplash>();
}

void frmDataGrid::openDataControls()
{
    Data1->control()->open();
}

void frmDataGrid::Form_Resize()
{
    // The grid takes 80% of the form's width and 75% of its height, and is then centred. For
    // example, a 10000 x 8000 form gives an 8000 x 6000 grid at left 1000 and top 1000, with each
    // column 8000 / 2 - 250 = 3750 wide.
    grdDataGrid->setWidth(Width() * 0.8);
    grdDataGrid->setHeight(Height() * 0.75);
    grdDataGrid->setLeft(Width() / 2 - grdDataGrid->Width() / 2);
    grdDataGrid->setTop(Height() / 2 - grdDataGrid->Height() / 2);
    // Below 625 twips the formula goes negative: such a column is simply empty.
    grdDataGrid->setColumnWidth(0, std::max(0.0, grdDataGrid->Width() / 2 - 250));
    grdDataGrid->setColumnWidth(1, std::max(0.0, grdDataGrid->Width() / 2 - 250));
}

void frmDataGrid::Form_Activate()
{
    // A dialog that is already up makes Show fail: that is of no concern here.
    ui::Forms::get<KERKO1>().Show(1);
}

void frmDataGrid::Command1_Click()
{
    ui::Forms::get<KERKO1>().Show(1);
}

void frmDataGrid::Command3_Click()
{
    // A return of 0 from Shell is taken as the help program not starting, and the message names
    // the full command.
    if (ui::Shell(kHelpProgram, {kHelpFile}) == 0)
        ui::MsgBox(QStringLiteral("Ndihma nuk u hap: komanda \"%1 %2\" nuk mund te niset.")
                       .arg(kHelpProgram, kHelpFile));
}

void frmDataGrid::grdDataGrid_BeforeUpdate(int &Cancel)
{
    // Any answer other than Yes cancels the update, so the grid does not write the row.
    if (ui::MsgBox(QStringLiteral("DONI TA RUANI ?"), ui::vbQuestionYesNo) != ui::vbYes)
        Cancel = true;
}

void frmDataGrid::closeDataControls()
{
    // The pending row is written first, while the data control is still open to receive it.
    // Closing the control first would leave the row nowhere to go.
    grdDataGrid->commitPendingRow();
    Data1->control()->close();
}
