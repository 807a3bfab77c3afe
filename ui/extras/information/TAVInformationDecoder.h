#pragma once
// Reads the app-information resource ("TavoAppInfo", type "json") into records, picks the texts of the
// user's language and groups the rows into sorted sections for the current kind of device. Every JSON
// type is checked before use: a value of the wrong type counts as missing, and a missing resource or
// one that is not an array of objects gives an empty table.

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "ui/extras/information/InformationCellContent.h"

class TAVInformationDecoder {
  public:
    static std::vector<tavo::vmxapp::InformationCellContent> retrieveTable();
    static tavo::vmxapp::InformationTableContent retrieve();

    // The steps of the two above with their inputs given.
    static std::vector<tavo::vmxapp::InformationCellContent> decodeTable(const std::string& json,
                                                                         bool japanese);
    static std::vector<tavo::vmxapp::InformationCellContent> readTable(
        const std::optional<std::filesystem::path>& resource, bool japanese);
    static tavo::vmxapp::InformationTableContent group(
        const std::vector<tavo::vmxapp::InformationCellContent>& records, bool pad);

    // Japanese when the first preferred language begins with "ja".
    static bool prefersJapanese();
    // Whether the device is a tablet: the idiom of the device profile in use (the tablet unless the
    // phone layout was chosen).
    static bool (*deviceIsPad)();

    // Tests: while it lives, retrieveTable reads `resource` instead of the bundle's.
    class ResourceOverride {
      public:
        explicit ResourceOverride(std::filesystem::path resource);
        ~ResourceOverride();
        ResourceOverride(const ResourceOverride&) = delete;
        ResourceOverride& operator=(const ResourceOverride&) = delete;

      private:
        std::optional<std::filesystem::path> previous_;
    };

  private:
    static std::optional<std::filesystem::path>& resourceOverride();
};
