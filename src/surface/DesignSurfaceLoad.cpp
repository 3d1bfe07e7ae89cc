#include "surface/DesignSurface.h"

namespace vantrel {

void DesignSurface::LoadForm(const QString &) {}

} // namespace vantrel
