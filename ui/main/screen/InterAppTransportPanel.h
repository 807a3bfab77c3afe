// How the header bar learns whether an inter-app audio host (on Linux: the JACK transport) is there and
// gets the transport view to show for it (the program's VMXIAATransportView). The program installs both once
// at start-up; until then there is no host and no view.
//
//   vx::InterAppTransportPanel::install([] { return jackTransportAvailable(); },
//                                      [](const CGRect& frame) { return makeTransportView(frame); });
#pragma once

#include <functional>
#include <memory>

#include "platform/graphics/Geometry.h"
#include "platform/uikit/UIView.h"

// The routing client's notification that the transport panel should show or hide, with its wish.
inline constexpr const char* ABIAATransportPanelNotification = "ABIAATransportPanelNotification";
inline constexpr const char* ABIAATransportPanelShouldAppear = "ABIAATransportPanelShouldAppear";

namespace vx {

class InterAppTransportPanel {
  public:
    using Availability = std::function<bool()>;
    using ViewMaker = std::function<std::shared_ptr<UIView>(const CGRect& frame)>;

    // Empty functions bring back "no host".
    static void install(Availability available, ViewMaker maker);
    static bool interAppAudioAvailable();
    // A new transport view at the frame, or nullptr when none is installed.
    static std::shared_ptr<UIView> makeView(const CGRect& frame);
};

}  // namespace vx
