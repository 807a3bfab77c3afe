// The name of a class as a person reads it in a report: demangled, without its namespaces.
//
//   shortTypeName(typeid(*view));   // "VMXRotaryKnob", not "N2vx13VMXRotaryKnobE"
#pragma once

#include <string>
#include <typeinfo>

std::string shortTypeName(const std::type_info& type);
