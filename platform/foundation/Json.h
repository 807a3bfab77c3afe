// JSON text <-> Value, parsed with picojson.
//
//   std::string error;
//   std::optional<vx::Value> v = vx::parseJson(text, &error);   // nullopt + message on bad input
//   std::string out = vx::toJson(vx::Value(dict), /*pretty=*/true);
//
// Kinds survive a round trip: true/false stay Bool, integers stay Int, and a Double is always
// written with a fraction or exponent ("120.0") so it reads back as a Double. NaN and infinities
// have no JSON form and are written as null. Nesting deeper than 100 levels is refused.
// platform_foundation compiles picojson with PICOJSON_USE_INT64 and passes that definition on to
// every target that links it, so all picojson users of one program agree on its layout.
#pragma once

#include <optional>
#include <string>

#include "platform/foundation/Value.h"

namespace vx {

std::optional<Value> parseJson(const std::string& text, std::string* error = nullptr);
std::string toJson(const Value& value, bool pretty = false);

}  // namespace vx
