#include "editors/recordeditor.h"

#include "app/ui/controls.h"
#include "app/ui/databar.h"
#include "app/ui/services.h"
#include "data/recordset.h"
#include "lookup/frmdatagrid.h"

namespace {

// What a button says when the table could not be opened.
data::DataError noOpenRecords()
{
    return data::makeError(data::kNoCurrentRecord,
                           QStringLiteral("The records could not be read; nothing was changed."));
}

} // namespace

RecordEditor::RecordEditor(const RecordEditorDesign &design)
    : Form(QString::fromLatin1(design.name), MdiChild), m_design(design)
{
    setCaption(design.caption);
    setBorderStyle(3);
    setMinButton(false);
    setMaxButton(false);
    setShowInTaskbar(false);
    setScaleSize(design.innerWidth, design.innerHeight);

    cmdAdd = makeButton("cmdAdd", QStringLiteral("&I ri"));
    cmdDelete = makeButton("cmdDelete", QStringLiteral("&Anulone"));
    cmdRefresh = makeButton("cmdRefresh", QString());
    cmdUpdate = makeButton("cmdUpdate", QString());
    cmdGrid = makeButton("cmdGrid", QString());
    connect(cmdAdd, &QPushButton::clicked, this, &RecordEditor::cmdAdd_Click);
    connect(cmdDelete, &QPushButton::clicked, this, &RecordEditor::cmdDelete_Click);
    connect(cmdRefresh, &QPushButton::clicked, this, &RecordEditor::cmdRefresh_Click);
    connect(cmdUpdate, &QPushButton::clicked, this, &RecordEditor::cmdUpdate_Click);
    connect(cmdGrid, &QPushButton::clicked, this, &RecordEditor::cmdGrid_Click);

    Data1 = new ui::DataBar(QStringLiteral("Data1"), this);
    data::DataControl *control = Data1->control();
    control->setDatabaseName(design.databaseName);
    control->setRecordSource(design.table);
    connect(control, &data::DataControl::Error, this, &RecordEditor::Data1_Error);
    connect(control, &data::DataControl::Reposition, this, &RecordEditor::Data1_Reposition);
    connect(control, &data::DataControl::Validate, this, &RecordEditor::Data1_Validate);
}

ui::CommandButton *RecordEditor::makeButton(const char *name, const QString &caption)
{
    auto *button = new ui::CommandButton(QString::fromLatin1(name), caption, this);
    button->setPicture(QStringLiteral(":/pictures/button.svg"));
    button->setFont(ui::tahoma(8.25));
    return button;
}

bool RecordEditor::reportFailure(const data::DataError &error)
{
    if (!error)
        return false;
    // The action is over: no Reposition follows to take the hourglass away.
    ui::Screen.setMousePointer(ui::vbDefault);
    ui::MsgBox(m_design.errorPrefix + error.text);
    return true;
}

void RecordEditor::setTabOrder(const QList<QWidget *> &order)
{
    for (qsizetype i = 1; i < order.size(); ++i)
        QWidget::setTabOrder(order[i - 1], order[i]);
    // The focus chain is a ring that starts with the controls made first (the
    // buttons); the window's first control is named here instead.
    if (!order.isEmpty())
        order.front()->setFocus();
}

void RecordEditor::openDataControls()
{
    // The frame hands the first control the focus as soon as the window joins
    // it, before any record is shown; it gets it again over the first record,
    // so that its GotFocus sees the boxes filled.
    QWidget *first = focusWidget();
    if (first)
        first->clearFocus();
    Data1->control()->open();
    if (first)
        first->setFocus();
}

void RecordEditor::closeDataControls()
{
    // Closing raises Validate, which shows the hourglass: the pointer must be
    // the default once the window is gone.
    Data1->control()->close();
    ui::Screen.setMousePointer(ui::vbDefault);
}

data::DataError RecordEditor::addNew()
{
    const auto rs = Data1->Recordset();
    return rs ? rs->AddNew() : noOpenRecords();
}

void RecordEditor::cmdAdd_Click()
{
    reportFailure(addNew());
}

void RecordEditor::cmdDelete_Click()
{
    auto rs = Data1->Recordset();
    if (rs && rs->isAdding()) {
        // The record shown is the new one, not stored yet: deleting it drops it,
        // and the stored record current before it must not be touched.
        rs->CancelUpdate();
        Data1->control()->showCurrentRecord();
        Data1_Reposition();
        return;
    }
    if (!rs)
        return void(reportFailure(noOpenRecords()));
    if (rs->AbsolutePosition() < 0)
        return void(reportFailure(data::makeError(data::kNoCurrentRecord)));
    // Deleting the only record would leave nothing to move to: refuse it whole.
    if (rs->RecordCount() == 1)
        return void(reportFailure(data::makeError(
            data::kNoCurrentRecord,
            QStringLiteral("The last record cannot be deleted: the table would be empty."))));
    if (reportFailure(rs->Delete()))
        return;
    if (reportFailure(rs->MoveNext()))
        return;
    if (rs->Eof())
        reportFailure(rs->MoveLast(0));
}

void RecordEditor::cmdRefresh_Click()
{
    reportFailure(Data1->Refresh());
}

bool RecordEditor::saveRecord()
{
    auto rs = Data1->Recordset();
    if (!rs)
        return !reportFailure(noOpenRecords());
    if (reportFailure(Data1->UpdateRecord()))
        return false;
    return !reportFailure(rs->setBookmark(rs->LastModified()));
}

void RecordEditor::cmdUpdate_Click()
{
    saveRecord();
}

void RecordEditor::cmdGrid_Click()
{
    ui::Forms::get<frmDataGrid>().Show();
}

void RecordEditor::Data1_Error(const data::DataError &DataErr, int &Response)
{
    ui::MsgBox(m_design.errorPrefix + DataErr.text);
    Response = 0;
}

void RecordEditor::Data1_Reposition()
{
    ui::Screen.setMousePointer(ui::vbDefault);
    // Errors here are skipped: the caption keeps its previous text.
    if (auto rs = Data1->Recordset())
        Data1->setCaption(m_design.positionPrefix + QString::number(rs->AbsolutePosition() + 1));
}

void RecordEditor::Data1_Validate(int &Action, int &Save)
{
    Q_UNUSED(Action)
    Q_UNUSED(Save)
    ui::Screen.setMousePointer(ui::vbHourglass);
}

QPointF RecordEditor::placement(double screenWidth, double screenHeight, double scaleWidth,
                                double scaleHeight, double topDivisor)
{
    return {screenWidth / 2 - scaleWidth / 2, screenHeight / 2 - scaleHeight / topDivisor};
}

void RecordEditor::Form_Resize()
{
    const QPointF at = placement(ui::Screen.Width(), ui::Screen.Height(), ScaleWidth(),
                                 ScaleHeight(), m_design.topDivisor);
    setLeft(at.x());
    setTop(at.y());
}

void RecordEditor::Form_Unload(int &Cancel)
{
    Q_UNUSED(Cancel)
    ui::Screen.setMousePointer(ui::vbDefault);
}
