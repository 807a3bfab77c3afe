// Every message the app shows a Japanese user, in the faces its alerts and pages use, is drawn with
// letters: no glyph is missing (a missing one would be drawn as a box).
#include <gtest/gtest.h>

#include <string>

#include "app/VMXLocalizedMessage.h"
#include "platform/graphics/PangoText.h"
#include "platform/graphics/TextLayout.h"
#include "platform/graphics/UIFont.h"

namespace vx {
namespace {

int missingGlyphs(const std::string& text, const char* fontName) {
    TextStyle style;
    style.font = UIFont::fontWithName(fontName, 15);
    PangoLayout* layout = createTextLayout(measuringContext(), text, style, 0);
    const int missing = pango_layout_get_unknown_glyphs_count(layout);
    g_object_unref(layout);
    return missing;
}

TEST(JapaneseMessages, EveryMessageIsDrawnWithLettersInTheAlertAndPageFaces) {
    int checked = 0;
    for (int id = 0; id < VMXLocalizedMessage::kMessageCount; ++id) {
        const std::string text = VMXLocalizedMessage::textFor(LocalizedMessageId(id), true);
        if (text.empty()) continue;
        ++checked;
        for (const char* font : {"System", "System-Bold", "Roboto-Regular", "Roboto-Light"})
            EXPECT_EQ(missingGlyphs(text, font), 0) << id << " in " << font << ": " << text;
    }
    EXPECT_GT(checked, 30);
}

}  // namespace
}  // namespace vx
