#pragma once

#include "editors/recordeditor.h"

class QLabel;
namespace ui {
class MultiLineTextBox;
class TextBox;
} // namespace ui

// The lesson editor: one lesson at a time, its title and its text.
class frmMESIMET : public RecordEditor
{
    Q_OBJECT

public:
    frmMESIMET();

    ui::TextBox *txtFields0;           // "txtFields(0)": the title
    ui::MultiLineTextBox *txtFields1;  // "txtFields(1)": the lesson
    QLabel *lblLabels0;                // "lblLabels(0)"
    QLabel *Image1;
    QLabel *Image2;
    QLabel *Image3;
};
