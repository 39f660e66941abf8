/*
 * Builds the about box: a top-level form with a picture background, a 32-pixel book picture and
 * one button that unloads the form through ui::Forms.
 */
#include "app/frmabout.h"

#include "app/ui/controls.h"
#include "app/ui/twips.h"

#include <QLabel>
#include <QShortcut>

frmAbout::frmAbout() : Form(QStringLiteral("frmAbout"), TopLevel)
{
    setBorderStyle(0);
    setShowInTaskbar(false);
    setStartUpPosition(1);
    setScaleSize(5535, 5160);
    ui::setBackgroundPicture(this, QStringLiteral(":/pictures/aboutface.svg"));

    Image1 = new QLabel(this);
    Image1->setObjectName(QStringLiteral("Image1"));
    Image1->setPixmap(ui::loadPicture(QStringLiteral(":/pictures/book.svg"), QSize(32, 32)));
    ui::place(Image1, 3240, 1320, 480, 480);

    cmdOK = new ui::CommandButton(QStringLiteral("cmdOK"), QStringLiteral("&Dalja"), this);
    // vbColor reads red from the low byte, then green, then blue, so 0xC0FFFF gives red 255, green
    // 255, blue 192.
    cmdOK->setBackColor(ui::vbColor(0xC0FFFF));
    ui::place(cmdOK, 2100, 4680, 1260, 285);
    connect(cmdOK, &QPushButton::clicked, this, &frmAbout::cmdOK_Click);
    // The box's Cancel button: Esc presses it.
    auto *cancel = new QShortcut(QKeySequence(Qt::Key_Escape), this);
    // click() emits clicked, so Esc reaches cmdOK_Click through the button's own connection.
    connect(cancel, &QShortcut::activated, cmdOK, &QPushButton::click);
    cmdOK->setFocus();
}

void frmAbout::cmdOK_Click()
{
    ui::Forms::Unload(this);
}
