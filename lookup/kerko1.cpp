/*
 * Lets the user enter a word, pick a direction with two radio buttons, and run either a contains
 * search or a prefix search. runSearch opens the dictionary file, builds the statement with
 * search::statement, and hands the resulting recordset to the grid window's data control. It also
 * re-splits the grid's two columns. An empty word only beeps, and a failed open or query is
 * reported with the data error's text.
 */
#include "lookup/kerko1.h"

#include "app/ui/controls.h"
#include "app/ui/databar.h"
#include "app/ui/dbgrid.h"
#include "app/ui/services.h"
#include "app/ui/twips.h"
#include "data/database.h"
#include "data/names.h"
#include "lookup/frmdatagrid.h"

#include <QRadioButton>

namespace {

const QString kSearchIcon = QStringLiteral(":/pictures/search.svg");
constexpr unsigned kLightGreen = 0xC0FFC0;

// The light green background shows only because autoFillBackground makes the radio button paint
// its palette's Window colour.
QRadioButton *makeOption(const char *name, const QString &caption, QWidget *parent)
{
    auto *option = new QRadioButton(caption, parent);
    option->setObjectName(QString::fromLatin1(name));
    option->setAutoFillBackground(true);
    QPalette palette = option->palette();
    palette.setColor(QPalette::Window, ui::vbColor(kLightGreen));
    option->setPalette(palette);
    return option;
}

} // namespace

KERKO1::KERKO1() : Form(QStringLiteral("KERKO1"), TopLevel)
{
    setCaption(QStringLiteral("Jepe fjalen qe e kerkoni"));
    setBorderStyle(3);
    setMinButton(false);
    setMaxButton(false);
    setShowInTaskbar(false);
    setStartUpPosition(2);
    // The inner area is 4050 x 1350 twips; every ui::place call below uses the same twip units.
    setScaleSize(4050, 1350);
    setWindowIcon(ui::loadIcon(kSearchIcon));
    setFont(ui::tahoma(8.25));
    ui::setBackgroundPicture(this, QStringLiteral(":/pictures/kerko.svg"));

    Text1 = new ui::TextBox(QStringLiteral("Text1"), this);
    Text1->setAccessibleName(QStringLiteral("Fjala qe kerkoni"));
    Text1->setFont(ui::tahoma(9.75, true));
    ui::place(Text1, 180, 120, 3675, 375);

    Command1 = new ui::CommandButton(QStringLiteral("Command1"), QString(), this);
    Command1->setIconPicture(kSearchIcon, QStringLiteral("Kerkimi i kombinuar"));
    Command1->setBackColor(ui::vbColor(kLightGreen));
    ui::place(Command1, 2520, 600, 615, 555);
    connect(Command1, &QPushButton::clicked, this, &KERKO1::Command1_Click);

    Command2 = new ui::CommandButton(QStringLiteral("Command2"), QString(), this);
    Command2->setIconPicture(QStringLiteral(":/pictures/lamp.svg"),
                             QStringLiteral("Kerkimi rendor"));
    Command2->setBackColor(ui::vbColor(kLightGreen));
    ui::place(Command2, 3240, 600, 615, 555);
    connect(Command2, &QPushButton::clicked, this, &KERKO1::Command2_Click);

    Option1 = makeOption("Option1", QStringLiteral("Kerkoni Anglisht - Shqip"), this);
    ui::place(Option1, 240, 660, 2175, 195);
    Option2 = makeOption("Option2", QStringLiteral("Kerkoni Shqip - Anglisht"), this);
    ui::place(Option2, 240, 900, 2175, 195);

    // Focus moves from the word box, through the two search buttons, to the two direction options.
    setTabOrder(Text1, Command1);
    setTabOrder(Command1, Command2);
    setTabOrder(Command2, Option1);
    setTabOrder(Option1, Option2);
}

void KERKO1::Form_Load()
{
    // English to Albanian is checked on each load, so a direction is already chosen before the
    // first search.
    Option1->setChecked(true);
}

void KERKO1::Command1_Click()
{
    runSearch(search::Kind::Contains);
}

void KERKO1::Command2_Click()
{
    runSearch(search::Kind::Prefix);
}

void KERKO1::runSearch(search::Kind kind)
{
    // An empty word gets a beep, and nothing is opened or searched.
    if (Text1->text() == QString()) {
        ui::Beep();
    } else {
        setMousePointer(ui::vbHourglass);
        data::DataError error;
        std::shared_ptr<data::Recordset> result;
        // If the file does not open, result stays null and error holds the reason, which the
        // message below shows.
        if (auto db = data::Database::OpenDatabase(QString::fromLatin1(data::kDatabaseFile), &error)) {
            // The two options are radio buttons in the same parent, so at most one of these
            // branches builds a query.
            if (Option1->isChecked())
                result = db->OpenRecordset(
                    search::statement(search::Direction::EnglishToAlbanian, kind, Text1->text()),
                    &error);
            if (Option2->isChecked())
                result = db->OpenRecordset(
                    search::statement(search::Direction::AlbanianToEnglish, kind, Text1->text()),
                    &error);
        }
        if (result) {
            auto &grid = ui::Forms::get<frmDataGrid>();
            grid.Data1->setRecordset(result);
            // The columns are split again from the grid's current width, with the same formula
            // Form_Resize uses.
            grid.grdDataGrid->setColumnWidth(0, grid.grdDataGrid->Width() / 2 - 250);
            grid.grdDataGrid->setColumnWidth(1, grid.grdDataGrid->Width() / 2 - 250);
        }
        // The pointer is reset before any message box, so the message is not shown under an
        // hourglass.
        setMousePointer(ui::vbDefault);
        if (!result)
            ui::MsgBox(QStringLiteral("Kerkimi nuk u krye: ") + error.text);
    }
    // On every path the word is selected, so the next typing replaces it.
    ui::selectAll(Text1);
}
