#pragma once
// Writes the factory tables as a C++ source file of constant byte arrays, compiled into engine/factory.

#include <string>

#include "content/factory/FactoryBuilder.h"

namespace vx::factory {

// The whole source text; deterministic for the same tables.
std::string FactorySource(const FactoryTables& tables);

// Writes the source to path (through a temporary file in the same folder, then a rename); false on failure.
bool WriteFactorySource(const FactoryTables& tables, const std::string& path);

}  // namespace vx::factory
