/*
 * Turns an information link into a file address inside the app bundle. A fixed table pairs each
 * link with an English and a Japanese page name and an optional section. informationLinkAddress
 * looks the link up, finds the page through the main bundle, makes the path absolute and
 * normalised, and adds the section as a fragment. A link with no page, and any failed lookup or
 * path step, yields nullopt.
 */
#include "ui/extras/information/InformationLinks.h"

#include <filesystem>

#include "platform/foundation/Bundle.h"
#include "platform/uikit/OpenableURL.h"

namespace vx {

namespace {

// The bundle page of each link, English and Japanese editions ("name.html"), and its section there
// (nullptr: the top); nullptr pages: no page.
struct LinkPage {
    InformationLink link;
    const char* english;
    const char* japanese;
    const char* section;
};

constexpr LinkPage kLinkPages[] = {
    {InformationLink::ProductPage, "guide-en", "guide-ja", nullptr},
    {InformationLink::Manual, "guide-en", "guide-ja", "sounds"},
    {InformationLink::OriginalManual, "guide-en", "guide-ja", "instrument"},
    {InformationLink::Faq, "guide-en", "guide-ja", "questions"},
    {InformationLink::MidiConnections, "guide-en", "guide-ja", "audio"},
    {InformationLink::Review, nullptr, nullptr, nullptr},
    {InformationLink::Newsletter, nullptr, nullptr, nullptr},
    {InformationLink::Facebook, nullptr, nullptr, nullptr},
    {InformationLink::Twitter, nullptr, nullptr, nullptr},
};

}  // namespace

// Only the first entry that matches counts, and a link missing from the table falls through to
// nullopt. For example, Faq with japanese set finds guide-ja.html, then appends "#questions".
std::optional<std::string> informationLinkAddress(InformationLink link, bool japanese) {
    for (const auto& page : kLinkPages) {
        if (page.link != link) continue;
        const char* name = japanese ? page.japanese : page.english;
        if (!name) return std::nullopt;
        auto path = Bundle::mainBundle().pathForResource(name, "html");
        if (!path) return std::nullopt;
        std::error_code ec;
        // The error_code overload turns a failure here into nullopt instead of an exception.
        auto absolute = std::filesystem::absolute(*path, ec);
        if (ec) return std::nullopt;
        std::string address = fileURLForPath(absolute.lexically_normal());
        if (page.section) address += std::string("#") + page.section;
        return address;
    }
    return std::nullopt;
}

std::optional<std::string> appStorePageAddress(const std::string&) { return std::nullopt; }

}  // namespace vx
