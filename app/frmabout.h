#pragma once

#include "app/ui/form.h"

class QLabel;
namespace ui {
class CommandButton;
}

// The about box: a picture with one button that closes it.
class frmAbout : public ui::Form
{
    Q_OBJECT

public:
    frmAbout();

    void cmdOK_Click();

    ui::CommandButton *cmdOK;
    QLabel *Image1;
};
