// Importing a SysEx dump into the user banks and settings before a render.
#pragma once

#include <string>

class CVXCore;

// Scans the dump and imports every recognised message; prints one line per message and the names of
// over-long sequences. False (with a reason in `error`) when the dump holds no recognised message.
bool ImportDumpFile(CVXCore& core, const std::string& path, std::string& error);
