#pragma once

#include "editors/recordeditor.h"

class QLabel;
namespace ui {
class TextBox;
}

// The word editor: walks through the word pairs, corrects, adds (as a copy of
// the pair shown), saves with a check against the pair last copied, deletes
// and rereads.
class frmTERVAK : public RecordEditor
{
    Q_OBJECT

public:
    frmTERVAK();

    void cmdAdd_Click() override;
    void cmdUpdate_Click() override;
    void cmdAdd_GotFocus();
    void cmdUpdate_GotFocus();
    void txtFields_GotFocus(int Index);

    std::array<ui::TextBox *, 2> txtFields;
    // The remembered words: the pair last copied by "I ri".
    QLabel *Label1;
    QLabel *Label2;
    QLabel *Image1;
};
