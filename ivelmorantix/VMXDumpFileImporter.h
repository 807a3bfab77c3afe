// VMXDumpFileImporter: imports a document handed to the app, in alerts over the given controller: a
// hardware SysEx dump (.syx), a bank file (.fxb) or a session (.vmx). Each asks first ("OK" / "Cancel"),
// then loads and shows the result; nothing is returned. Without a controller (no main screen yet) the
// import is confirmed at once and the result goes to stderr.
#pragma once

#include <filesystem>

class UIViewController;

class VMXDumpFileImporter {
  public:
    static void importSysExDump(const std::filesystem::path& url, UIViewController* rootViewController);
    static void importFxbDump(const std::filesystem::path& url, UIViewController* rootViewController);
    static void importVmxDump(const std::filesystem::path& url, UIViewController* rootViewController);
};
