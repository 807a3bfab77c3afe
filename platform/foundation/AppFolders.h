// AppFolders: where the app keeps its files (the Linux stand-ins for the phone's app folders).
//
//   std::filesystem::path docs = vx::AppFolders::documentsDirectory();   // created when missing
//   std::filesystem::path cfg  = vx::AppFolders::configDirectory();      // user defaults live here
//
//   dataRoot()                $XDG_DATA_HOME/iVelmorantix        (default ~/.local/share/iVelmorantix)
//   documentsDirectory()      <dataRoot>/Documents               session files, imports
//   libraryDirectory()        <dataRoot>/Library                 the app's private files (edit buffer)
//   applicationSupportDirectory() <dataRoot>/Library/Application Support
//   cachesDirectory()         <dataRoot>/Library/Caches          downloads, popular lists
//   appGroupContainer(id)     <dataRoot>/AppGroup/<id>           the folder shared with sibling apps
//   temporaryDirectory()      <dataRoot>/tmp
//   configDirectory()         $XDG_CONFIG_HOME/iVelmorantix      (default ~/.config/iVelmorantix)
//
// The environment is read on every call (tests point XDG_DATA_HOME / XDG_CONFIG_HOME at a temporary
// folder). A relative XDG value is ignored, as the XDG rules say. Each accessor creates its folder
// when missing; creation failures are reported by the file operations that follow.
// A group id is reduced to letters, digits, '.', '-' and '_' so it cannot leave the data root.
#pragma once

#include <filesystem>
#include <string>

namespace vx {

class AppFolders {
  public:
    static constexpr const char* kAppFolderName = "iVelmorantix";

    static std::filesystem::path homeDirectory();
    static std::filesystem::path dataRoot();
    static std::filesystem::path configDirectory();
    static std::filesystem::path documentsDirectory();
    static std::filesystem::path libraryDirectory();
    static std::filesystem::path applicationSupportDirectory();
    static std::filesystem::path cachesDirectory();
    static std::filesystem::path appGroupContainer(const std::string& groupId);
    static std::filesystem::path temporaryDirectory();
};

}  // namespace vx
