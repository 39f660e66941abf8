/*
 * Builds the lesson editor on the shared RecordEditor. The design record gives the base its window
 * name, caption, file, lesson table, the texts put before the record number and before error
 * messages, and its placement and size. The constructor colours the window, lays out two banners,
 * a label and an icon, then the title box and the multi-line lesson box. It binds both boxes to
 * the base's data control, captions and places the five base buttons, and sets the tab order.
 * Widgets made later draw above earlier ones, which is why the buttons and the data bar are raised
 * at the end.
 */
#include "editors/frmmesimet.h"

#include "app/ui/controls.h"
#include "app/ui/databar.h"
#include "app/ui/twips.h"
#include "data/names.h"

#include <QLabel>

namespace {

const RecordEditorDesign kDesign{
    "frmMESIMET",
    QStringLiteral("MESIMET - Metoda pa mesues per mesimin e Anglishtes"),
    QStringLiteral("TERVAK.MDB"),
    QString::fromLatin1(data::kLessonTable),
    QStringLiteral("NUMRI I LEKSIONIT : "),
    QStringLiteral("Baza e leximit ne gabim:"),
    1.5,
    7350,
    6210,
};

// A bare label carrying an object name; each caller sets its picture and scaling.
QLabel *makeImage(const char *name, QWidget *parent)
{
    auto *image = new QLabel(parent);
    image->setObjectName(QString::fromLatin1(name));
    return image;
}

} // namespace

frmMESIMET::frmMESIMET() : RecordEditor(kDesign)
{
    setWindowIcon(ui::loadIcon(QStringLiteral(":/pictures/book.svg")));
    QPalette palette = this->palette();
    palette.setColor(QPalette::Window, ui::vbColor(0x00C0C0));
    setPalette(palette);
    ui::setBackgroundPicture(this, QStringLiteral(":/pictures/ground.svg"));

    // Back to front: lower banner, upper banner, the label, the icon.
    Image1 = makeImage("Image1", this);
    // Scaled, so one banner picture stretches to fill each banner's frame.
    Image1->setScaledContents(true);
    Image1->setPixmap(ui::loadPicture(QStringLiteral(":/pictures/banner.svg")));
    ui::place(Image1, 180, 4800, 6975, 1185);
    Image2 = makeImage("Image2", this);
    Image2->setScaledContents(true);
    Image2->setPixmap(ui::loadPicture(QStringLiteral(":/pictures/banner.svg")));
    ui::place(Image2, 180, 195, 6975, 585);
    lblLabels0 = new QLabel(QStringLiteral("TITULLI:"), this);
    lblLabels0->setObjectName(QStringLiteral("lblLabels(0)"));
    lblLabels0->setFont(ui::tahoma(8.25));
    ui::place(lblLabels0, 360, 360, 735, 255);
    Image3 = makeImage("Image3", this);
    Image3->setPixmap(ui::loadPicture(QStringLiteral(":/pictures/book.svg"), QSize(32, 32)));
    ui::place(Image3, 360, 5160, 480, 480);

    // Bound to the title column by name and limited to that column's maximum length.
    txtFields0 = new ui::TextBox(QStringLiteral("txtFields(0)"), this,
                                 QString::fromLatin1(data::kTitleColumn));
    txtFields0->setMaxLength(data::kTitleMaxLength);
    txtFields0->setFont(ui::tahoma(9.75, true));
    txtFields0->setAccessibleName(QStringLiteral("TITULLI"));
    ui::place(txtFields0, 1020, 300, 5535, 345);

    txtFields1 = new ui::MultiLineTextBox(QStringLiteral("txtFields(1)"), this,
                                          QString::fromLatin1(data::kLessonColumn));
    txtFields1->setFont(ui::tahoma(9, true));
    txtFields1->setAccessibleName(QStringLiteral("MESIMI"));
    ui::place(txtFields1, 180, 780, 6975, 4035);
    // Gives both boxes a white entry area whatever colours they take from the cyan window.
    for (QWidget *box : {static_cast<QWidget *>(txtFields0), static_cast<QWidget *>(txtFields1)}) {
        QPalette white = box->palette();
        white.setColor(QPalette::Base, Qt::white);
        box->setPalette(white);
    }
    Data1->control()->bind(txtFields0);
    Data1->control()->bind(txtFields1);

    // The buttons already exist in RecordEditor; only captions and positions are set here. They
    // sit 1080 twips apart (975 wide plus a 105 gap): 1020, 2100, 3180, 4260, 5340.
    const struct {
        ui::CommandButton *button;
        const char *caption;
        double left;
    } buttons[] = {
        {cmdAdd, "&I ri", 1020},
        {cmdDelete, "&Anulone", 2100},
        {cmdRefresh, "&Rrilexone", 3180},
        {cmdUpdate, "&Ruane", 4260},
        {cmdGrid, "&Rrjeta", 5340},
    };
    QList<QWidget *> tabOrder{txtFields0, txtFields1};
    for (const auto &b : buttons) {
        b.button->setText(QString::fromLatin1(b.caption));
        ui::place(b.button, b.left, 5040, 975, 360);
        // The buttons were made in the base constructor before the lower banner, which spans top
        // 4800 to 5985 and covers them at 5040. Without this raise they would be hidden.
        b.button->raise();
        tabOrder.append(b.button);
    }
    // Chains boxes then buttons, and gives the title box the first focus.
    setTabOrder(tabOrder);

    ui::place(Data1, 1020, 5460, 5295, 345);
    Data1->setFaceColor(ui::vbColor(0xC0FFFF));
    // The data bar, at top 5460, also lies inside the lower banner and was made before it, so it
    // is raised too. The boxes are raised as well so they stay above the banners.
    for (QWidget *w : {static_cast<QWidget *>(txtFields0), static_cast<QWidget *>(txtFields1),
                       static_cast<QWidget *>(Data1)})
        w->raise();
}
