#include "tools/vx_render/DumpImport.h"

bool ImportDumpFile(CVXCore&, const std::string& path, std::string& error) {
  error = "cannot import " + path + ": --import is not available yet";
  return false;
}
