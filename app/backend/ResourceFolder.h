#pragma once
// The folder of downloaded resource files. A resource is stored as "<name>.<ext>.<version>"; a "zip"
// resource is also unpacked beside it into "<name>.<ext>.<version>.dir". At most one version of a
// resource stays. Names, extensions and versions are accepted only when they match [A-Za-z0-9_-]+.
// Downloads go to a temporary file and replace the old version only once they have succeeded.

#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "platform/services/BackendTransport.h"
#include "platform/services/ZipExtractor.h"

namespace vx {

using ResourceList = std::vector<std::pair<std::string, std::string>>;  // (name, extension)

struct ResourceLimits {
    uint64_t maxDownloadBytes = 32ull << 20;
    ZipLimits zip;
};

// Whether a resource name, extension or version from the service may become part of a file name.
bool isSafeResourceToken(const std::string& token);

class ResourceFolder {
  public:
    ResourceFolder(std::filesystem::path folder, std::shared_ptr<BackendTransport> transport,
                   ResourceLimits limits = {});

    const std::filesystem::path& folder() const { return folder_; }
    bool ensureFolder() const;

    // The version of the local file of a resource, or nullopt; unpacked folders do not count.
    std::optional<std::string> versionOf(const std::string& name, const std::string& ext) const;
    std::optional<std::filesystem::path> filePath(const std::string& name, const std::string& ext) const;
    std::optional<std::filesystem::path> dirPath(const std::string& name, const std::string& ext) const;

    // Deletes every entry that belongs to none of the listed resources (stray temporary files too).
    void removeUnused(const ResourceList& keep) const;
    // Deletes every local version and unpacked folder of a resource, except the entry named keep.
    void remove(const std::string& name, const std::string& ext, const std::string& keep = {}) const;

    // Blocking: downloads url into a temporary file and, when that succeeded, moves it into place as
    // the resource's only version. On failure the old version stays and false is returned.
    bool save(const std::string& name, const std::string& ext, const std::string& version,
              const std::string& url) const;
    // Blocking: unpacks every listed "zip" resource that has a local file; false when one was refused.
    bool prepare(const ResourceList& list) const;

  private:
    std::string prefix(const std::string& name, const std::string& ext) const {
        return name + "." + ext + ".";
    }

    std::filesystem::path folder_;
    std::shared_ptr<BackendTransport> transport_;
    ResourceLimits limits_;
};

}  // namespace vx
