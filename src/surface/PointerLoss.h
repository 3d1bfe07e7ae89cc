#pragma once

class QEvent;
class QObject;
class QWidget;

namespace vantrel {

// Whether an event, seen by a filter on the whole application, takes the
// pointer away from a gesture on `form` before its release: a popup menu or
// a modal window that opens, or the activation going elsewhere.
bool takesPointerAway(const QWidget *form, const QObject *watched, const QEvent *event);

} // namespace vantrel
