#include "editors/frmtervak.h"

#include "app/ui/controls.h"
#include "app/ui/databar.h"
#include "app/ui/services.h"
#include "app/ui/twips.h"
#include "data/names.h"

#include <QLabel>

namespace {

const RecordEditorDesign kDesign{
    "frmTERVAK",
    QStringLiteral("TERVAK - Pasurimi"),
    QStringLiteral("Tervak.mdb"),
    QString::fromLatin1(data::kWordTable),
    QStringLiteral("Numri i fjales : "),
    QStringLiteral("Data error event hit err:"),
    1.0,
    6930,
    3480,
};

constexpr unsigned kBoxColour = 0xC0FFFF;
constexpr unsigned kButtonColour = 0xC0FFC0;

} // namespace

frmTERVAK::frmTERVAK() : RecordEditor(kDesign)
{
    setWindowIcon(ui::loadIcon(QStringLiteral(":/pictures/tervakicon.svg")));
    ui::setBackgroundPicture(this, QStringLiteral(":/pictures/tervakface.svg"));

    Image1 = new QLabel(this);
    Image1->setObjectName(QStringLiteral("Image1"));
    Image1->setPixmap(ui::loadPicture(QStringLiteral(":/pictures/hand.svg"), QSize(32, 32)));
    ui::place(Image1, 120, 300, 480, 480);

    // Top positions for the English and Albanian boxes, 355 twips apart.
    const struct {
        const char *name;
        const char *field;
        const char *toolTip;
        double top;
    } boxes[] = {
        {"txtFields(0)", data::kEnglishColumn, " Vendi ku shkruhen fjalet ne Anglisht", 755},
        {"txtFields(1)", data::kAlbanianColumn, " Vendi ku shkruhen fjalet ne shqip", 1110},
    };
    const QFont boxFont = ui::tahoma(9.75, true);
    for (int i = 0; i < 2; ++i) {
        auto *box = new ui::TextBox(QString::fromLatin1(boxes[i].name), this,
                                    QString::fromLatin1(boxes[i].field));
        box->setMaxLength(data::kWordMaxLength);
        box->setFont(boxFont);
        box->setToolTip(QString::fromLatin1(boxes[i].toolTip));
        // The accessible name is the tooltip with its leading space trimmed.
        box->setAccessibleName(QString::fromLatin1(boxes[i].toolTip).trimmed());
        QPalette palette = box->palette();
        palette.setColor(QPalette::Base, ui::vbColor(kBoxColour));
        box->setPalette(palette);
        ui::place(box, 2340, boxes[i].top, 3390, 360);
        Data1->control()->bind(box);
        // The captured index tells txtFields_GotFocus which box took the focus.
        connect(box, &ui::TextBox::GotFocus, this, [this, i] { txtFields_GotFocus(i); });
        txtFields[i] = box;
    }

    // The tab order follows this array, not the screen. Ruaj comes right after the boxes even
    // though it sits fourth from the left.
    const struct {
        ui::CommandButton *button;
        const char *caption;
        const char *toolTip;
        double left;
    } buttons[] = {
        {cmdUpdate, "&Ruaj", " Regjistrimi i informacioneve", 4080},
        {cmdAdd, "&I ri", " Krijimi i nje shkrimi te ri", 840},
        {cmdDelete, "&Anulone", " Anulimi i nje fjale", 1920},
        {cmdRefresh, "&Lexone", " Rileximi i nje fjale", 3000},
        {cmdGrid, "&Tabela", " Pamja e tabeles se fjaleve", 5160},
    };
    QList<QWidget *> tabOrder{txtFields[0], txtFields[1]};
    for (const auto &b : buttons) {
        b.button->setText(QString::fromLatin1(b.caption));
        b.button->setToolTip(QString::fromLatin1(b.toolTip));
        b.button->setBackColor(ui::vbColor(kButtonColour));
        ui::place(b.button, b.left, 2160, 975, 360);
        tabOrder.append(b.button);
    }
    setTabOrder(tabOrder);
    connect(cmdAdd, &ui::CommandButton::GotFocus, this, &frmTERVAK::cmdAdd_GotFocus);
    connect(cmdUpdate, &ui::CommandButton::GotFocus, this, &frmTERVAK::cmdUpdate_GotFocus);

    Label1 = new QLabel(QStringLiteral("Label1"), this);
    Label1->setObjectName(QStringLiteral("Label1"));
    ui::place(Label1, 480, 3000, 2595, 255);
    Label1->hide();
    Label2 = new QLabel(QStringLiteral("Label2"), this);
    Label2->setObjectName(QStringLiteral("Label2"));
    ui::place(Label2, 2220, 3240, 2235, 255);
    Label2->hide();

    ui::place(Data1, 840, 2580, 5325, 405);
    Data1->setFaceColor(ui::vbColor(0xB7F4FD));
}

void frmTERVAK::cmdAdd_Click()
{
    // The pair is read before addNew so the words shown are kept for the copy. If addNew fails,
    // the labels and boxes stay as they were.
    const QString english = txtFields[0]->text();
    const QString albanian = txtFields[1]->text();
    if (reportFailure(addNew()))
        return;
    Label1->setText(english);
    Label2->setText(albanian);
    txtFields[0]->setText(english);
    txtFields[1]->setText(albanian);
    // Selecting the English word lets typing replace it at once.
    ui::selectAll(txtFields[0]);
    cmdAdd->setFontBold(false);
}

void frmTERVAK::cmdUpdate_Click()
{
    if (txtFields[0]->text() == Label1->text() && txtFields[1]->text() == Label2->text()) {
        ui::Beep();
        ui::MsgBox(QStringLiteral("Gjendet nje kompje !!!"));
        txtFields[0]->setFocus();
        return;
    }
    if (saveRecord())
        cmdAdd->setFocus();
}

void frmTERVAK::cmdAdd_GotFocus()
{
    cmdUpdate->setFontBold(false);
    cmdAdd->setFontBold(true);
}

void frmTERVAK::cmdUpdate_GotFocus()
{
    // Only turns bold on; cmdAdd_GotFocus turns it off again.
    cmdUpdate->setFontBold(true);
}

void frmTERVAK::txtFields_GotFocus(int Index)
{
    // Whichever box gets the focus, the Albanian box's whole text is selected.
    Q_UNUSED(Index)
    ui::setSelection(txtFields[1], 0, ui::kSelectAllLength);
}
