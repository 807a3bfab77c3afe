// Where the information screen's rows lead, all in one table: only pages of our own. The product page, the
// manual, the original instrument's manual, the FAQ and the controllers' rows (how to connect MIDI) open
// the short guide shipped with the app (resources/guide-en.html and guide-ja.html, by language), at their
// section of it; the rows we have no page for (the review page, the newsletter, the two networks) and the
// store pages have no address: nullopt, and the screen does not show them.
//
//   auto faq = vx::informationLinkAddress(vx::InformationLink::Faq, japanese);
//   // file://.../guide-ja.html#questions
#pragma once

#include <optional>
#include <string>

namespace vx {

enum class InformationLink {
    ProductPage,
    Manual,
    OriginalManual,
    Faq,
    MidiConnections,
    Review,
    Newsletter,
    Facebook,
    Twitter,
};

// The address of a link in that language's edition; nullopt when we have no such page (or the guide
// is missing from the bundle).
std::optional<std::string> informationLinkAddress(InformationLink link, bool japanese);

// The store page of an app by its number: nullopt, for no store sells our programs.
std::optional<std::string> appStorePageAddress(const std::string& appNumber);

}  // namespace vx
