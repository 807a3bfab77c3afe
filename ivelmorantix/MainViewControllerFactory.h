// The window's root view controller: the main screen, with the header's inter-app transport bar (the JACK
// transport) installed.
#pragma once

#include <memory>
#include <string>

#include "platform/uikit/UIViewController.h"

std::shared_ptr<UIViewController> makeMainViewController();

// The edit performance's name without its padding ("" before the engine exists).
std::string editPerformanceTitle();
