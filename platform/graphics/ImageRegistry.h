// ImageRegistry: the named images of the app, drawn by our own code. A painter is registered under a
// name with its size in points; UIImage::imageNamed draws it once at the main screen's scale and keeps
// it. Names without a painter are looked up as "<name>.png" in the search folders, then through the
// resolver (the hosts install one that asks the app bundle's "images" folder).
#pragma once

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "platform/graphics/CGContext.h"
#include "platform/graphics/UIImage.h"

class ImageRegistry {
  public:
    using Painter = std::function<void(CGContextRef context, CGSize size)>;
    static ImageRegistry& sharedInstance();

    void registerImage(const std::string& name, CGSize size, Painter painter);
    void addSearchFolder(const std::string& folder);
    // Maps a name to a PNG file path ("" when there is none).
    void setResolver(std::function<std::string(const std::string& name)> resolver) {
        resolver_ = std::move(resolver);
    }
    bool hasImage(const std::string& name) const;
    std::shared_ptr<UIImage> imageNamed(const std::string& name);
    void clearCache();  // drops drawn images (after a scale change)

  private:
    struct Entry {
        CGSize size;
        Painter painter;
    };
    std::map<std::string, Entry> painters_;
    std::map<std::string, std::shared_ptr<UIImage>> cache_;
    std::vector<std::string> folders_;
    std::function<std::string(const std::string&)> resolver_;
};
