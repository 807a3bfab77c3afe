#include "tools/vx_render/SessionFiles.h"

bool LoadStateFile(CVXCore&, const std::string& path, std::string& message) {
  message = "cannot load " + path + ": --load is not available yet";
  return false;
}

bool SaveSessionFile(CVXCore&, const std::string& path, std::string& message) {
  message = "cannot save " + path + ": --save is not available yet";
  return false;
}
