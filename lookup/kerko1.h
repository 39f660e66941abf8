#pragma once

#include "app/ui/form.h"
#include "lookup/searchstatement.h"

class QRadioButton;
namespace ui {
class CommandButton;
class TextBox;
} // namespace ui

// The search dialog: a word, a direction and two search buttons. The result
// goes to the grid window's data control.
class KERKO1 : public ui::Form
{
    Q_OBJECT

public:
    KERKO1();

    void Form_Load() override;
    void Command1_Click();
    void Command2_Click();

    ui::TextBox *Text1;
    ui::CommandButton *Command1;
    ui::CommandButton *Command2;
    QRadioButton *Option1;
    QRadioButton *Option2;

private:
    void runSearch(search::Kind kind);
};
