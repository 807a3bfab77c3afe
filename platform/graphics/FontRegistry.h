// FontRegistry: the one table that maps the system's font names ("Roboto-Light", "Verdana-Bold",
// "HelveticaNeue", ...) to faces installed on this machine. The Roboto faces come from fonts-roboto; the
// non-free faces map to substitutes (Verdana-Bold and the other bold sans faces to Roboto Bold, the
// condensed faces to Roboto Condensed, the light faces to Roboto Light). Pages may register more names.
// Roboto has no Japanese letters: every face falls back to VL PGothic (fonts-vlgothic) for the letters it
// lacks, so the Japanese messages read in any face.
//
//   FontFace face;
//   FontRegistry::sharedInstance().faceForName("Verdana-Bold", &face);
//   FontRegistry::familyList(face);   // "Roboto,VL PGothic"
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

    // The face for the letters the app's faces lack (Japanese).
    static constexpr const char* kFallbackFamily = "VL PGothic";
    // The families a text in that face is drawn with, in order: its own, then the fallback.
    static std::string familyList(const FontFace& face);

  private:
    FontRegistry();
    struct Entry {
        std::string name;
        FontFace face;
    };
    std::vector<Entry> entries_;
};
