// Loading a session, bank or program file into the core before a render, and saving the edit state after it.
#pragma once

#include <string>

class CVXCore;

// Loads a session (.vmx), bank (.fxb) or program (.fxp); `message` is the one line to print (loaded, or
// refused and why). A refused file changes nothing.
bool LoadStateFile(CVXCore& core, const std::string& path, std::string& message);
// Writes the edit state as a session file.
bool SaveSessionFile(CVXCore& core, const std::string& path, std::string& message);
