#pragma once

#include <QString>
#include <QVariant>

namespace data {

// A control bound to one column of a data control's current record. The data
// control fills it when a record becomes current and reads it back on a save.
class BoundField
{
public:
    virtual ~BoundField() = default;

    virtual QString dataField() const = 0;
    virtual QVariant boundValue() const = 0;
    // Shows a record's value; clears the changed flag.
    virtual void setBoundValue(const QVariant &value) = 0;
    // True once the user (or code) changed the text since it was last filled.
    virtual bool isChanged() const = 0;
};

} // namespace data
