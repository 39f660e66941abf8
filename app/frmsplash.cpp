/*
 * Builds the splash window: a top-level form with no control box, no minimize or maximize button
 * and no taskbar entry, a picture background, and three centred, word-wrapped bold labels over it.
 */
#include "app/frmsplash.h"

#include "app/ui/controls.h"
#include "app/ui/twips.h"

#include <QLabel>

// The translucent background lets the splash picture show through behind the text; the text colour
// goes in the palette's WindowText role.
static QLabel *makeLabel(const char *name, const QString &text, QColor colour, QWidget *parent)
{
    auto *label = new QLabel(text, parent);
    label->setObjectName(QString::fromLatin1(name));
    label->setAlignment(Qt::AlignCenter);
    label->setWordWrap(true);
    label->setAttribute(Qt::WA_TranslucentBackground);
    label->setFont(ui::tahoma(9.75, true));
    QPalette palette = label->palette();
    palette.setColor(QPalette::WindowText, colour);
    label->setPalette(palette);
    return label;
}

frmSplash::frmSplash() : Form(QStringLiteral("frmSplash"), TopLevel)
{
    setBorderStyle(3);
    setControlBox(false);
    setMinButton(false);
    setMaxButton(false);
    setShowInTaskbar(false);
    setStartUpPosition(2);
    setScaleSize(8220, 4365);
    ui::setBackgroundPicture(this, QStringLiteral(":/pictures/splash.svg"));

    const QColor navy(0, 0, 128);
    Label1 = makeLabel("Label1", QStringLiteral("Programues Ekipi i projektit Tervak"), navy, this);
    ui::place(Label1, 1260, 3120, 6195, 315);
    Label2 = makeLabel("Label2", QStringLiteral("Literatura Perkthyesit shqip te Debian-it"),
                       navy, this);
    // Label2 sits 300 below Label1, and Label3 a further 300 below, at 3720.
    ui::place(Label2, 1260, 3420, 6195, 315);
    Label3 = makeLabel("Label3",
                       QStringLiteral("TERVAK ANGLISHT SHQIP 30.000 FJALE  Tirane Dhjetor. 2026"),
                       QColor(64, 0, 64), this);
    ui::place(Label3, 1980, 3720, 4815, 495);
}
