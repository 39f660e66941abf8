#pragma once

#include "data/datacontrol.h"

#include <QWidget>

class QLabel;

namespace ui {

// A window's data control: the logic of data::DataControl with its face, the
// four arrow buttons (first, previous, next, last) and the caption between them.
// Its failures that no handler answered are shown in a message box of its own.
class DataBar : public QWidget
{
    Q_OBJECT

public:
    DataBar(const QString &name, QWidget *parent);

    data::DataControl *control() const { return m_control; }

    QString Caption() const;
    void setCaption(const QString &caption);

    // The members windows call, as the data control offers them. Replacing or
    // rereading the record set goes through here, so that a bound grid can
    // write its pending row first.
    std::shared_ptr<data::Recordset> Recordset() const { return m_control->Recordset(); }
    void setRecordset(std::shared_ptr<data::Recordset> rs);
    data::DataError Refresh();
    data::DataError UpdateRecord() { return m_control->UpdateRecord(); }
    QString RecordSource() const { return m_control->RecordSource(); }
    int RecordsetType() const { return m_control->RecordsetType(); }

    void setFaceColor(const QColor &color);

Q_SIGNALS:
    // The record set is about to be replaced or reread.
    void recordsetAboutToChange();

private:
    data::DataControl *m_control;
    QLabel *m_caption;
};

} // namespace ui
