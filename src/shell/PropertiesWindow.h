#pragma once

#include "core/ControlGeometry.h"
#include "core/ExportTexts.h"
#include "core/TwipScale.h"
#include "shell/ToolWindow.h"

#include <functional>

class QFormLayout;
class QLabel;
class QLineEdit;
class QStackedWidget;

namespace vantrel {

class Document;
class PropertyField;
struct SharedValues;

// View > Properties: the exact values of the selected control, the values
// the selected controls share, or, with nothing selected, the design window's.
// Every edit is one undo step of the document.
//
// It reads the document only when it shows, and at most once per batch of
// changes: a change marks it out of date and the refresh runs when the
// event loop comes round, so a selection of every control costs one walk
// per edit rather than one per control change or per paint.
class PropertiesWindow : public ToolWindow {
    Q_OBJECT
public:
    PropertiesWindow(Document &document, const TwipScale &scale, QWidget *owner);

    // Reads the document now, if the window shows.
    void refresh();
    // Where a drag on the surface puts the framed control, shown while the
    // pointer moves; the drag's end (applied or cancelled) reads the
    // document again.
    void showDragGeometry(const ControlGeometry &geometry);
    void dragEnded() { markOutOfDate(); }
    // The caption and window ID that Create XML will offer; without a
    // source, the document's.
    void setExportTextsSource(std::function<ExportTexts()> source) { m_exportTexts = std::move(source); }
    bool isOutOfDate() const { return m_outOfDate; }

    // For tests and the accessibility tree: the fields by their names.
    PropertyField *field(const QString &name) const;
    QString message() const;
    bool showsWindowPage() const;

protected:
    void showEvent(QShowEvent *event) override;

private:
    QWidget *buildControlPage();
    QWidget *buildWindowPage();
    PropertyField *addTwipsRow(QFormLayout *form, const QString &label, const QString &name, QLabel **host);
    void markOutOfDate();
    void refreshControls(const SharedValues &shared);
    void refreshWindow();
    void commitControlTwips(PropertyField *field, const QString &text);
    void commitWords(const QString &text);
    void commitToolTip(const QString &text);
    void commitWindowCaption(const QString &text);
    void commitWindowSize(PropertyField *field, const QString &text);
    void refuse(PropertyField *field, const QString &why);
    void accepted(PropertyField *field);

    Document &m_document;
    TwipScale m_scale;
    bool m_outOfDate = true;
    bool m_refreshQueued = false;
    std::function<ExportTexts()> m_exportTexts;

    QStackedWidget *m_pages = nullptr;
    QLabel *m_message = nullptr;
    // One or more controls.
    QLabel *m_kind = nullptr;
    QLineEdit *m_id = nullptr;
    PropertyField *m_left = nullptr, *m_top = nullptr, *m_width = nullptr, *m_height = nullptr;
    QLabel *m_leftHost = nullptr, *m_topHost = nullptr, *m_widthHost = nullptr, *m_heightHost = nullptr;
    QLabel *m_wordsLabel = nullptr;
    PropertyField *m_words = nullptr;
    PropertyField *m_toolTip = nullptr;
    // Nothing selected: the window.
    PropertyField *m_caption = nullptr;
    PropertyField *m_windowWidth = nullptr, *m_windowHeight = nullptr;
    QLabel *m_windowWidthHost = nullptr, *m_windowHeightHost = nullptr;
    QLineEdit *m_exportCaption = nullptr, *m_exportWindowId = nullptr;
};

} // namespace vantrel
