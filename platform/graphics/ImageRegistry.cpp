/*
 * Resolves image names to shared images, trying in turn a cached result, a registered painter
 * drawn into an image context, a PNG in the search folders, and then the resolver. Found images
 * stay cached by name until clearCache runs or the painter is registered again.
 */
#include "platform/graphics/ImageRegistry.h"

#include <filesystem>

#include "platform/graphics/ImageContext.h"

ImageRegistry& ImageRegistry::sharedInstance() {
    static ImageRegistry registry;
    return registry;
}

void ImageRegistry::registerImage(const std::string& name, CGSize size, Painter painter) {
    painters_[name] = {size, std::move(painter)};
    // Drops any cached image so the next imageNamed draws the new painter.
    cache_.erase(name);
}

void ImageRegistry::addSearchFolder(const std::string& folder) { folders_.push_back(folder); }

bool ImageRegistry::hasImage(const std::string& name) const {
    if (painters_.count(name)) return true;
    // Only "<name>.png" is checked here, and the resolver is not asked.
    for (const auto& f : folders_)
        if (std::filesystem::exists(std::filesystem::path(f) / (name + ".png"))) return true;
    return false;
}

std::shared_ptr<UIImage> ImageRegistry::imageNamed(const std::string& name) {
    if (auto it = cache_.find(name); it != cache_.end()) return it->second;
    std::shared_ptr<UIImage> image;
    if (auto it = painters_.find(name); it != painters_.end()) {
        // Scale 0 means the main screen's scale.
        UIGraphicsBeginImageContextWithOptions(it->second.size, false, 0);
        it->second.painter(UIGraphicsGetCurrentContext(), it->second.size);
        image = UIGraphicsGetImageFromCurrentImageContext();
        UIGraphicsEndImageContext();
    } else {
        for (const auto& f : folders_) {
            // Within each folder the "@2x" file is tried before the plain one, and the first
            // folder that yields an image wins.
            for (const char* suffix : {"@2x.png", ".png"}) {
                const auto path = std::filesystem::path(f) / (name + suffix);
                if (std::filesystem::exists(path) &&
                    (image = UIImage::imageWithContentsOfFile(path.string())))
                    break;
            }
            if (image) break;
        }
        if (!image && resolver_) {
            const std::string path = resolver_(name);
            if (!path.empty()) image = UIImage::imageWithContentsOfFile(path);
        }
    }
    // Failed lookups are not cached, so they are retried on every call.
    if (image) cache_[name] = image;
    return image;
}

void ImageRegistry::clearCache() { cache_.clear(); }
