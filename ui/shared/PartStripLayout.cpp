#include "ui/shared/PartStripLayout.h"

#include <algorithm>
#include <cmath>

namespace vx {

namespace {

constexpr double kCompactButtonRoom = 10;
constexpr double kCompactButtonBottom = 2;

// A page 1024 pt wide.
constexpr PartStripLayout kTablet{
    1024,       {8, 176},   {190, 26},  {216, 26},  {242, 26}, {272, 44},             // program
    {328, 176}, {520, 150}, {686, 130}, {832, 112}, {958, 58},                        // mixer
    {328, 170}, {512, 130}, {656, 72},  {742, 72},  {832, 16}, {862, 94}, {970, 46},  // MIDI
};

// A page 667 pt wide.
constexpr PartStripLayout kPhone{
    667,       {4, 112},  {118, 22},  {140, 22}, {162, 22}, {186, 34}, {226, 104}, {338, 92}, {438, 80},
    {526, 84}, {618, 45}, {226, 112}, {346, 80}, {434, 44}, {486, 44}, {540, 16},  {564, 56}, {626, 37},
};

}  // namespace

const PartStripLayout& PartStripLayout::forIdiom(bool tablet) { return tablet ? kTablet : kPhone; }

PartStripLayout::Rows PartStripLayout::rowsFor(double height, bool withCaptions) {
    const double above = withCaptions ? kCaptionHeight + kCaptionGap : 0;
    const double room = height - above;
    Rows r{};
    r.compact = room < kValueControlHeight;
    if (!r.compact) {
        r.values = std::floor((height - kValueControlHeight + above) / 2);
        r.valueHeight = kValueControlHeight;
        r.buttonHeight = kButtonHeight;
        r.buttons = r.values + kButtonTop;
    } else {
        // Low strips (a phone's part list): the controls fill the height, the buttons sit low in it so that
        // a caption line over the first row leaves them clear.
        r.values = above;
        r.valueHeight = std::max(room, kSmallestControlHeight);
        r.buttonHeight = std::clamp(room - kCompactButtonRoom, kSmallestControlHeight, kButtonHeight);
        r.buttons = above + std::max(0.0, room - r.buttonHeight - kCompactButtonBottom);
    }
    r.captions = r.values - above;
    r.sustain = r.buttons + std::floor((r.buttonHeight - kSustainSide) / 2);
    return r;
}

}  // namespace vx
