// Where a part strip's controls stand: one column per control, side by side, laid out for a strip as
// wide as the page on each device class and stretched to the strip's actual width. Where the strip is
// high enough, value controls (sliders and zones) show their value text above the bar, 46 pt high;
// in a lower strip (a phone's part list) they fill its height with the text beside the bar. Buttons and
// toggles are centred on the same band; the captions, when the strip shows them, stand in a line above.
// The part list's column captions line up with these columns.
#pragma once

namespace vx {

struct PartStripLayout {
    struct Column {
        double x, width;
    };
    static constexpr double kValueControlHeight = 46;
    static constexpr double kButtonHeight = 28;
    static constexpr double kButtonTop = 9;  // within the band: centred on the value controls
    static constexpr double kSustainSide = 16;
    static constexpr double kCaptionHeight = 14;
    static constexpr double kCaptionGap = 2;
    static constexpr double kNarrowCaptionWidth = 32;
    static constexpr double kSmallestControlHeight = 16;

    double designWidth;
    Column patchName, power, mute, solo, edit;
    Column level, delay, bus, scale, rootKey;
    Column keyZone, velocityZone, detune, transpose, sustain, voiceMode, keyPriority;

    static const PartStripLayout& forIdiom(bool tablet);
    double horizontalScale(double width) const { return width > 0 ? width / designWidth : 1; }

    // The tops of the caption line, the value controls, the buttons and the sustain toggle for a strip
    // of that height, and the heights of the value controls and buttons.
    struct Rows {
        double captions, values, buttons, sustain;
        double valueHeight, buttonHeight;
        bool compact;  // the value text beside the bar
    };
    static Rows rowsFor(double height, bool withCaptions);
};

}  // namespace vx
