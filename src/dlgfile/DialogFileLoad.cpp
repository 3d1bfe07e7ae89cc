/*
 * Builds the two outcomes of a load. A failed load must carry a message, as succeeded() tests only
 * whether the message is empty.
 */
#include "dlgfile/DialogFileLoad.h"

namespace vantrel {

DialogFileLoad DialogFileLoad::loaded(QList<ControlRecord> records)
{
    DialogFileLoad load;
    load.m_records = std::move(records);
    return load;
}

DialogFileLoad DialogFileLoad::failed(QString errorMessage)
{
    Q_ASSERT(!errorMessage.isEmpty());
    DialogFileLoad load;
    load.m_errorMessage = std::move(errorMessage);
    return load;
}

} // namespace vantrel
