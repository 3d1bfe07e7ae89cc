#pragma once

#include "core/DesignControl.h"
#include "sizer/HandleId.h"
#include "sizer/HandlePlacement.h"
#include "sizer/SizerRect.h"

#include <QObject>
#include <QPointF>
#include <array>
#include <optional>

namespace vantrel {

class SizerHandle;
class SizerHost;

// The selection frame of the design surface: nine handles around the framed
// control, the dot grid, and dragging a handle to move or resize the control.
class ControlSizer : public QObject {
    Q_OBJECT
public:
    explicit ControlSizer(QObject *parent = nullptr);

    qint32 GridSize = 8;   // grid pitch in pixels
    qint32 HandleSize = 8; // side of an outer handle in pixels

    // Remembers the form and puts the nine handles on it, hidden; a form that
    // already carries a "pTL" keeps the handles it has.
    void AttachForm(SizerHost *frm);
    // Frames ctl: the handles are placed around it and shown.
    void AttachControl(ControlRef ctl);
    void HideHandles();
    // Makes the dot grid the form's background picture.
    void DrawGrid();

    SizerHost *hostForm() const { return m_host; }
    std::optional<ControlRef> sizedControl() const { return m_sizedControl; }
    SizerHandle *handle(HandleId id) const { return m_handles[static_cast<int>(id)]; }
    bool handlesVisible() const;
    HandleGeometry handleGeometry() const;

private:
    void createHandle(HandleId id);
    void styleHandle(SizerHandle *handle);
    void placeHandle(HandleId id, const DesignControl &ctl, const HandleGeometry &g);

    SizerHost *m_host = nullptr;
    std::optional<ControlRef> m_sizedControl;
    std::array<SizerHandle *, 9> m_handles{};
    float m_handleWidth = 0;  // outer handles, form units
    float m_handleHeight = 0;
    float m_moveHandleWidth = 0;
    float m_moveHandleHeight = 0;
};

} // namespace vantrel
