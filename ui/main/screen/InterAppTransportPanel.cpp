/*
 * Keeps the two installed functions in function-local statics, so they exist on first use whatever
 * the start-up order is. Until both are filled it answers "no host" and a null view.
 */
#include "ui/main/screen/InterAppTransportPanel.h"

namespace vx {

namespace {
InterAppTransportPanel::Availability& availability() {
    static InterAppTransportPanel::Availability a;
    return a;
}
InterAppTransportPanel::ViewMaker& maker() {
    static InterAppTransportPanel::ViewMaker m;
    return m;
}
}  // namespace

void InterAppTransportPanel::install(Availability available, ViewMaker make) {
    availability() = std::move(available);
    maker() = std::move(make);
}

// An empty function counts as "no host" and is never called.
bool InterAppTransportPanel::interAppAudioAvailable() { return availability() && availability()(); }

std::shared_ptr<UIView> InterAppTransportPanel::makeView(const CGRect& frame) {
    // With no maker installed no view is made, even when a host is available.
    return maker() ? maker()(frame) : nullptr;
}

}  // namespace vx
