// FontRegistry: the one table that maps the system's font names ("Roboto-Light", "Verdana-Bold",
// "HelveticaNeue", ...) to faces installed on this machine. The Roboto faces come from fonts-roboto; the
// non-free faces map to substitutes (Verdana-Bold and the other bold sans faces to Roboto Bold, the
// condensed faces to Roboto Condensed, the light faces to Roboto Light). Pages may register more names.
#pragma once

#include <string>
#include <vector>

struct FontFace {
    std::string family;  // fontconfig family, e.g. "Roboto"
    int weight =
        400;  // CSS-style weight: 100 thin .. 300 light, 400 regular, 500 medium, 700 bold, 900 black
    bool italic = false;
    bool operator==(const FontFace&) const = default;
};

class FontRegistry {
  public:
    static FontRegistry& sharedInstance();

    // The face a name maps to; false when the name is unknown.
    bool faceForName(const std::string& name, FontFace* face) const;
    void registerFont(const std::string& name, const FontFace& face);
    // Every registered name, sorted.
    std::vector<std::string> registeredFontNames() const;
    // Whether fontconfig has an installed face of that family and weight (within 100).
    static bool isInstalled(const FontFace& face);

  private:
    FontRegistry();
    struct Entry {
        std::string name;
        FontFace face;
    };
    std::vector<Entry> entries_;
};
