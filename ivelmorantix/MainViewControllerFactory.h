// The window's root view controller: the main screen. Until the main screen's own controller is part of
// the build, a small stand-in takes its place behind this one function: a header bar with the app's
// name, the edit performance's name and, while an inter-app host (the JACK transport) is connected, the
// transport bar at its right end; under it the part list on the real engine.
#pragma once

#include <memory>

#include "platform/uikit/UIViewController.h"

std::shared_ptr<UIViewController> makeMainViewController();
