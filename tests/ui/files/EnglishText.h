#pragma once
// A message as the English interface shows it, for the file page tests.

#include <string>

#include "app/VMXLocalizedMessage.h"

namespace vx::test {

inline std::string en(LocalizedMessageId id) { return VMXLocalizedMessage::textFor(id, false); }

}  // namespace vx::test
