#pragma once

#include "app/ui/form.h"

class QLabel;

// The splash window: a picture with three lines of text, up while the main
// window loads. It has no code of its own; the grid window takes it down.
class frmSplash : public ui::Form
{
    Q_OBJECT

public:
    frmSplash();

    QLabel *Label1;
    QLabel *Label2;
    QLabel *Label3;
};
