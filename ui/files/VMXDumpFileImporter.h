// VMXDumpFileImporter: every import from a file, as the user sees it: asks what will be overwritten, runs
// the import and reports the result in alerts on the given controller (one after the other when several
// are due). Three kinds of file: the hardware instrument's SysEx dumps (.syx), converted into the user
// banks by the engine, and bank (.fxb) and session (.vmx) files, opened as a session by R5EditBuffer.
//
//   VMXDumpFileImporter::importSysExDump(url, menu);   // a .syx chosen in the file menu
//   VMXDumpFileImporter::importVmxDump(url, root);     // a document handed to the app
//
// A dump import that took every message says "The file was successfully loaded."; one that took some but
// refused or skipped others shows what was imported and what was not; both post
// VMXHostEventSyxDidImport at once. A dump import that took nothing reports the failure and posts nothing.
// What an import brought is saved at once (R5EditBuffer::keep), and its result is shown only once it is
// on disk, so nothing that was reported as loaded is lost to a crash; a save that failed says so in the
// result. Each result shown is also posted as VMXImportDidReport.
// Main thread only; the importer keeps no state (a confirmation holds the file and the controller until
// it is answered; "OK" is its preferred action, so Return answers it).
#pragma once

#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

class UIViewController;

namespace vx {

class PageEngine;

inline constexpr const char* VMXHostEventSyxDidImport = "VMXHostEventSyxDidImport";
// Posted (no object) when an import's result is shown, with the file's path, whether the file was loaded
// and whether what it brought is saved.
inline constexpr const char* VMXImportDidReport = "VMXImportDidReport";
inline constexpr const char* VMXImportFileInfo = "VMXImportFile";
inline constexpr const char* VMXImportLoadedInfo = "VMXImportLoaded";
inline constexpr const char* VMXImportSavedInfo = "VMXImportSaved";

class VMXDumpFileImporter {
  public:
    VMXDumpFileImporter() = delete;

    static void importSysExDump(const std::filesystem::path& url, UIViewController* rootViewController);
    static void importFxbDump(const std::filesystem::path& url, UIViewController* rootViewController);
    static void importVmxDump(const std::filesystem::path& url, UIViewController* rootViewController);
    static void doImport(const std::filesystem::path& url, UIViewController* rootViewController);
    static void loadSysEx(const std::string& path, UIViewController* rootViewController);
    static void waveseqTooLongWarningWithRootController(UIViewController* rootViewController);
    static void popErrorDialog(const std::string& title, const std::string& message,
                               UIViewController* rootViewController);
    static bool containsData(int kind, const std::vector<int32_t>& kinds);
    static PageEngine* retrieveCore();

    // The overwrite list of a dump holding no complete dump; empty when it holds nothing converted.
    static std::string overwriteWarning(const std::vector<int32_t>& kinds, bool japanese);
};

}  // namespace vx
