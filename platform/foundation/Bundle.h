// Bundle: finds the app's resource files (wave data, app-information JSON, images, fonts config).
//
//   auto path = vx::Bundle::mainBundle().pathForResource("vxdatex", "");        // nullopt when missing
//   auto icon = vx::Bundle::mainBundle().pathForResource("icon", "png", "images");
//   std::string v = vx::Bundle::mainBundle().shortVersionString();              // "1.7.0"
//
// The main bundle searches, in order: $VX_RESOURCE_DIR when set; then the install's share folder
// (<prefix>/share/iVelmorantix next to <prefix>/bin/<program>) when there is one, else (a program run
// from the build tree) the build tree's resources folder (generated files) and the source tree's
// resources folder.
// Bundle(roots) searches the given folders only (tests). Names are joined as <name>.<type> ("" type:
// the bare name); a name or folder that would leave the root ("..", absolute) is refused.
#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "platform/foundation/Value.h"

namespace vx {

class Bundle {
  public:
    static Bundle& mainBundle();

    explicit Bundle(std::vector<std::filesystem::path> roots);

    std::optional<std::filesystem::path> pathForResource(const std::string& name, const std::string& type,
                                                         const std::string& inDirectory = {}) const;
    // Every file of that type (extension without the dot; "" = all) in the folder, from every root,
    // first root winning for equal names; sorted by name.
    std::vector<std::filesystem::path> pathsForResourcesOfType(const std::string& type,
                                                               const std::string& inDirectory = {}) const;
    // The first root that exists (where new resources would be looked for first).
    std::filesystem::path resourcePath() const;
    const std::vector<std::filesystem::path>& searchRoots() const { return roots_; }

    // The app's version, "CFBundleShortVersionString" of the phone's bundle.
    std::string shortVersionString() const;
    // Info values: "CFBundleShortVersionString", "CFBundleVersion", "CFBundleName", "CFBundleDisplayName"
    // (the name people read: "iVelmorantix"), "CFBundleIdentifier".
    std::optional<Value> objectForInfoDictionaryKey(const std::string& key) const;

  private:
    std::vector<std::filesystem::path> roots_;
};

}  // namespace vx
