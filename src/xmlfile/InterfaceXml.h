#pragma once

#include "core/ControlKind.h"
#include "core/DesignControl.h"

#include <QString>
#include <QStringView>
#include <array>
#include <vector>

namespace vantrel {

class Design;

// The kinds that appear in Interface.xml, in the order of their fragments.
// Multi-line edit boxes are never written.
inline constexpr std::array<ControlKind, 5> exportedKinds{
    ControlKind::Label, ControlKind::TextBox, ControlKind::CheckBox, ControlKind::OptionButton,
    ControlKind::Button};

// The words the script host knows a kind by.
struct ExportedKindInfo {
    ControlKind kind;
    const char *typeName; // xsi:type, "StaticControl", ...
    const char *idPrefix; // "Lbl", ...
    bool hasCaption;      // text boxes carry no Caption element
};

const ExportedKindInfo &exportedKindInfo(ControlKind kind);

// The Id Interface.xml gives a control ("Lbl3": its kind's prefix and its
// pool index), or an empty text for a kind it leaves out. Every view that
// names a control by its Id takes it from here.
QString exportIdOf(ControlRef ref);

// What the document is made of, taken from the design at one moment so that
// building the text needs nothing else.
struct ExportedControl {
    qint16 index = 0;
    float left = 0;  // twips
    float top = 0;   // twips
    float width = 0; // twips
    QString caption; // empty for text boxes
    bool visible = false;
};

struct ExportSnapshot {
    // One list per entry of exportedKinds, in pool index order.
    std::array<std::vector<ExportedControl>, exportedKinds.size()> controls;
    double windowWidth = 0;  // outer size of the surface window, twips
    double windowHeight = 0;
    QString caption;
    QString windowId;
};

// Reads every created element (index 1 up to the counter) of the exported
// pools, together with the surface window's outer size and the two texts
// the wizard asked for.
ExportSnapshot gatherExportSnapshot(const Design &design, double windowWidthTwips, double windowHeightTwips,
                                    const QString &caption, const QString &windowId);

// XML 1.0 text content: & < > become entities, and characters a document
// cannot carry (controls other than tab, LF and CR, lone surrogates,
// U+FFFE, U+FFFF) are left out. Everything else is kept as it is.
QString escapeXmlText(QStringView text);
// The same for a value between quotation marks, where " becomes &quot; and
// tab, LF and CR become &#9;, &#10; and &#13;, so that a parser reads them
// back as they were rather than as blanks.
QString escapeXmlAttribute(QStringView text);

struct InterfaceXmlText {
    bool ok = false;
    QString text;    // the whole document, when ok
    QString failure; // why it could not be built, when not ok
};

// The document text of Interface.xml: header, one fragment per exported kind
// holding its visible controls (Ids keep the pool index, so deleting a
// control leaves a gap), footer; CR LF line ends and nothing after
// "</Interfaces>". Fails only for a value that is not a number or lies beyond
// geometryLimitTwips, which no design holds.
InterfaceXmlText buildInterfaceXml(const ExportSnapshot &snapshot, QStringView decimalSeparator);

} // namespace vantrel
