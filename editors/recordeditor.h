#pragma once

#include "app/ui/form.h"

#include <array>

namespace data {
struct DataError;
}
namespace ui {
class CommandButton;
class DataBar;
} // namespace ui

// What sets one record editor apart from the other: its table, its texts and
// the divisor of its vertical placement.
struct RecordEditorDesign
{
    const char *name;            // the window's name
    QString caption;             // title bar
    QString databaseName;        // as the data control names the file
    QString table;               // record source
    QString positionPrefix;      // caption of the data control before the position
    QString errorPrefix;         // data-error message before the error's text
    double topDivisor;           // Top = screen height / 2 - inner height / topDivisor
    double innerWidth, innerHeight;
};

// A window over one table with two bound boxes, five buttons and a data
// control: the behaviour the word editor and the lesson editor share. The
// boxes and the look are each editor's own.
class RecordEditor : public ui::Form
{
    Q_OBJECT

public:
    explicit RecordEditor(const RecordEditorDesign &design);

    void Form_Resize() override;
    void Form_Unload(int &Cancel) override;

    virtual void cmdAdd_Click();
    void cmdDelete_Click();
    void cmdRefresh_Click();
    virtual void cmdUpdate_Click();
    void cmdGrid_Click();

    void Data1_Error(const data::DataError &DataErr, int &Response);
    void Data1_Reposition();
    void Data1_Validate(int &Action, int &Save);

    ui::CommandButton *cmdAdd;
    ui::CommandButton *cmdDelete;
    ui::CommandButton *cmdRefresh;
    ui::CommandButton *cmdUpdate;
    ui::CommandButton *cmdGrid;
    ui::DataBar *Data1;

    // Where an editor with the inner size scaleWidth x scaleHeight stands on a
    // screen of screenWidth x screenHeight, all in twips.
    static QPointF placement(double screenWidth, double screenHeight, double scaleWidth,
                             double scaleHeight, double topDivisor);

protected:
    // Creates the buttons (graphical, the shared texture) and the data control;
    // each editor places them and sets their order.
    ui::CommandButton *makeButton(const char *name, const QString &caption);
    // Shows a failed action in the editor's data-error message; true if it failed.
    bool reportFailure(const data::DataError &error);
    // Starts a new record, or says why it cannot.
    data::DataError addNew();
    // The save step: the boxes into the record, then the saved record current.
    bool saveRecord();
    // Sets the tab order; the first control gets the focus when the window comes up.
    void setTabOrder(const QList<QWidget *> &order);
    void openDataControls() override;
    void closeDataControls() override;

    const RecordEditorDesign m_design;
};
