/*
 * Maps an information link to an HTML page in the main bundle and returns it as a file address,
 * using the Japanese or the English page name. No address comes back for a link missing from the
 * table, a nullptr page, a page absent from the bundle, or a path that cannot be made absolute.
 * The product page, the manual and the FAQ share one page.
 */
#include "ui/extras/InformationLinks.h"

#include <filesystem>

#include "platform/foundation/Bundle.h"
#include "platform/uikit/OpenableURL.h"

namespace vx {

namespace {

// The bundle page of each link, English and Japanese editions ("name.html"); nullptr: no page.
struct LinkPage {
    InformationLink link;
    const char* english;
    const char* japanese;
};

constexpr LinkPage kLinkPages[] = {
    {InformationLink::ProductPage, "guide-en", "guide-ja"},
    {InformationLink::Manual, "guide-en", "guide-ja"},
    {InformationLink::OriginalManual, nullptr, nullptr},
    {InformationLink::Faq, "guide-en", "guide-ja"},
    {InformationLink::Review, nullptr, nullptr},
    {InformationLink::Newsletter, nullptr, nullptr},
    {InformationLink::Facebook, nullptr, nullptr},
    {InformationLink::Twitter, nullptr, nullptr},
};

}  // namespace

std::optional<std::string> informationLinkAddress(InformationLink link, bool japanese) {
    for (const auto& page : kLinkPages) {
        if (page.link != link) continue;
        const char* name = japanese ? page.japanese : page.english;
        if (!name) return std::nullopt;
        auto path = Bundle::mainBundle().pathForResource(name, "html");
        if (!path) return std::nullopt;
        std::error_code ec;
        auto absolute = std::filesystem::absolute(*path, ec);
        // The bundle path is made absolute and normalised before fileURLForPath turns it into the
        // address.
        return ec ? std::nullopt : std::optional<std::string>(fileURLForPath(absolute.lexically_normal()));
    }
    return std::nullopt;
}

std::optional<std::string> appStorePageAddress(const std::string&) { return std::nullopt; }

}  // namespace vx
