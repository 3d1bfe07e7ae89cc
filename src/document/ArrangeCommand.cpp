/*
 * Gives each Arrange command the selection size it needs, its menu caption and its undo text. The
 * captions array is indexed by the enum value, so its order must follow the enum's.
 */
#include "document/ArrangeCommand.h"

namespace vantrel {

int fewestSelectedFor(ArrangeCommand command)
{
    switch (command) {
    case ArrangeCommand::DistributeHorizontally:
    case ArrangeCommand::DistributeVertically: return 3;
    case ArrangeCommand::CentreHorizontally:
    case ArrangeCommand::CentreVertically:
    case ArrangeCommand::BringToFront:
    case ArrangeCommand::SendToBack: return 1;
    // The six align commands and the three same-size commands need the framed control and at least
    // one other.
    default: return 2;
    }
}

QString arrangeMenuCaption(ArrangeCommand command)
{
    static const char *const captions[arrangeCommandCount] = {
        "Align &Lefts",          "Align &Centres",          "Align &Rights",
        "Align &Tops",           "Align &Middles",          "Align &Bottoms",
        "Make Same &Width",      "Make Same &Height",       "Make Same &Size",
        "Distribute Hori&zontally", "Distribute &Vertically", "Centre in Window H&orizontally",
        "Centre in Window V&ertically", "Bring to &Front",  "Send to Bac&k",
    };
    return QString::fromLatin1(captions[static_cast<int>(command)]);
}

// The caption loses its access-key marker: "Align &Lefts" becomes "Align Lefts".
QString arrangeUndoText(ArrangeCommand command) { return arrangeMenuCaption(command).remove(u'&'); }

} // namespace vantrel
