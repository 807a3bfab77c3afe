/*
 * Maps font names to FontFace records through one ordered table that comes prefilled with Roboto
 * faces, system names and substitute names, and that can be extended at run time. Lookups scan the
 * table and use the first exact match. isInstalled asks fontconfig whether the family resolves to
 * itself at a close weight, and caches each answer for the life of the process. The file also
 * supplies the leak checker's suppression list.
 */
#include "platform/graphics/FontRegistry.h"

#include <fontconfig/fontconfig.h>

#include <algorithm>
#include <cstdlib>
#include <map>

// A function-local static is built once, on first use, with thread-safe initialisation.
FontRegistry& FontRegistry::sharedInstance() {
    static FontRegistry registry;
    return registry;
}

// Several names share one face, so many non-free names resolve to the same Roboto weight.
FontRegistry::FontRegistry() {
    const FontFace thin{"Roboto", 100}, light{"Roboto", 300}, regular{"Roboto", 400}, medium{"Roboto", 500},
        bold{"Roboto", 700}, black{"Roboto", 900};
    const FontFace condensed{"Roboto Condensed", 400}, condensedBold{"Roboto Condensed", 700},
        condensedLight{"Roboto Condensed", 300};
    const FontFace mono{"DejaVu Sans Mono", 400}, monoBold{"DejaVu Sans Mono", 700};
    entries_ = {
        // The app's own faces (fonts-roboto).
        {"Roboto-Thin", thin},
        {"Roboto-Light", light},
        {"Roboto-Regular", regular},
        {"Roboto-Medium", medium},
        {"Roboto-Bold", bold},
        {"Roboto-Black", black},
        {"Roboto-Italic", {"Roboto", 400, true}},
        {"Roboto-LightItalic", {"Roboto", 300, true}},
        {"Roboto-BoldItalic", {"Roboto", 700, true}},
        {"RobotoCondensed-Light", condensedLight},
        {"RobotoCondensed-Regular", condensed},
        {"RobotoCondensed-Bold", condensedBold},
        // The system font.
        {".SFUIText", regular},
        {".SFUIText-Bold", bold},
        {"System", regular},
        {"System-Bold", bold},
        // Substitutes for faces that are not free: a bold sans for the value labels, condensed faces for the
        // track buttons, light faces for headers.
        {"Verdana", regular},
        {"Verdana-Bold", bold},
        {"Helvetica", regular},
        {"Helvetica-Bold", bold},
        {"Helvetica-Light", light},
        {"HelveticaNeue", regular},
        {"HelveticaNeue-Bold", bold},
        {"HelveticaNeue-Light", light},
        {"HelveticaNeue-UltraLight", thin},
        {"HelveticaNeue-Thin", thin},
        {"HelveticaNeue-Medium", medium},
        {"HelveticaNeue-CondensedBold", condensedBold},
        {"HelveticaNeue-CondensedBlack", condensedBold},
        {"ArialMT", regular},
        {"Arial-BoldMT", bold},
        {"AvenirNextCondensed-Regular", condensed},
        {"AvenirNextCondensed-Medium", condensed},
        {"AvenirNextCondensed-DemiBold", condensedBold},
        {"AvenirNextCondensed-Bold", condensedBold},
        {"AvenirNext-UltraLight", thin},
        {"AvenirNext-Regular", regular},
        {"AvenirNext-Bold", bold},
        {"Avenir-Light", light},
        {"Avenir-Book", regular},
        {"Avenir-Heavy", bold},
        {"Courier", mono},
        {"Courier-Bold", monoBold},
        {"Menlo-Regular", mono},
        {"Menlo-Bold", monoBold},
    };
}

// The scan is linear and case-sensitive, and the first matching name wins. face may be null when
// only the test is wanted.
bool FontRegistry::faceForName(const std::string& name, FontFace* face) const {
    for (const Entry& e : entries_) {
        if (e.name == name) {
            if (face) *face = e.face;
            return true;
        }
    }
    return false;
}

// An existing name is overwritten instead of duplicated, so names stay unique. New names go to the
// end.
void FontRegistry::registerFont(const std::string& name, const FontFace& face) {
    for (Entry& e : entries_) {
        if (e.name == name) {
            e.face = face;
            return;
        }
    }
    entries_.push_back({name, face});
}

// The returned copy is sorted, and the table's own order is left as it is.
std::vector<std::string> FontRegistry::registeredFontNames() const {
    std::vector<std::string> names;
    for (const Entry& e : entries_) names.push_back(e.name);
    std::sort(names.begin(), names.end());
    return names;
}

// Produces a comma-separated family list with the fallback family always last.
std::string FontRegistry::familyList(const FontFace& face) { return face.family + "," + kFallbackFamily; }

namespace {
// CSS weights fall into fontconfig buckets by upper bound. For example, 250 maps to LIGHT, 600 to
// BOLD and 800 to BLACK.
int toFontconfigWeight(int weight) {
    if (weight <= 100)
        return FC_WEIGHT_EXTRALIGHT;  // Roboto Thin reports itself between extra light and light
    if (weight <= 300) return FC_WEIGHT_LIGHT;
    if (weight <= 400) return FC_WEIGHT_REGULAR;
    if (weight <= 500) return FC_WEIGHT_MEDIUM;
    if (weight <= 700) return FC_WEIGHT_BOLD;
    return FC_WEIGHT_BLACK;
}
}  // namespace

bool FontRegistry::isInstalled(const FontFace& face) {
    // Answers are cached per family and weight/italic key. The key is weight·2 plus 1 for italic,
    // so 700 italic is 1401 and 700 upright is 1400. A negative answer also stays cached, so fonts
    // installed later in the same process are not seen.
    static std::map<std::pair<std::string, int>, bool> known;
    const auto key = std::make_pair(face.family, face.weight * 2 + (face.italic ? 1 : 0));
    if (auto it = known.find(key); it != known.end()) return it->second;
    bool found = false;
    FcPattern* pattern = FcPatternCreate();
    FcPatternAddString(pattern, FC_FAMILY, reinterpret_cast<const FcChar8*>(face.family.c_str()));
    FcPatternAddInteger(pattern, FC_WEIGHT, toFontconfigWeight(face.weight));
    // Configuration and default substitutions must run before FcFontMatch, which otherwise matches
    // on an incomplete pattern.
    FcConfigSubstitute(nullptr, pattern, FcMatchPattern);
    FcDefaultSubstitute(pattern);
    FcResult result = FcResultNoMatch;
    if (FcPattern* match = FcFontMatch(nullptr, pattern, &result)) {
        FcChar8* family = nullptr;
        int weight = 0;
        if (FcPatternGetString(match, FC_FAMILY, 0, &family) == FcResultMatch &&
            FcPatternGetInteger(match, FC_WEIGHT, 0, &weight) == FcResultMatch) {
            // fontconfig returns its nearest substitute when the family is absent, so the face
            // counts as installed only when the matched family is exactly the one asked for and
            // its weight lies within 10 fontconfig units of the bucket.
            found = face.family == reinterpret_cast<const char*>(family) &&
                    std::abs(weight - toFontconfigWeight(face.weight)) <= 10;
        }
        FcPatternDestroy(match);
    }
    FcPatternDestroy(pattern);
    known[key] = found;
    return found;
}

// fontconfig, pango and the libraries the display stack loads keep process-wide caches that they never
// free; the leak checker (when the build has one) is told so here, where every text user links.
extern "C" const char* __lsan_default_suppressions() {
    // LeakSanitizer calls this hook at startup. Each line is one "leak:" pattern, matched against
    // the libraries in a leak's stack.
    return "leak:libfontconfig.so\nleak:libpango\nleak:libharfbuzz.so\nleak:libdbus-1.so\nleak:libglib-2.0."
           "so\n"
           "leak:libgobject-2.0.so\nleak:libX11.so\nleak:libSDL2\n";
}
