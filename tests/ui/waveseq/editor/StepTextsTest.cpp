// The step control's value texts: durations as note values with a remainder, crossfades alike up to 499.
#include <gtest/gtest.h>

#include "ui/waveseq/editor/VMXWaveSeqStepControl.h"

namespace vx {
namespace {

struct TextCase {
    int value;
    const char* text;
};

TEST(StepTexts, DurationsReadAsNoteValues) {
    // Values up to 96 read as the largest note value that fits plus a remainder: 5 is 1/16T + 1,
    // and 95 is 1/2D + 23. From 97 to 499 they read as plain numbers, and 500 reads as "GATE".
    const TextCase cases[] = {
        {0, "0"},          {1, "1"},     {2, "1/32T"}, {5, "1/16T + 1"}, {8, "1/8T"},  {9, "1/16D"},
        {10, "1/16D + 1"}, {16, "1/4T"}, {18, "1/8D"}, {32, "1/2T"},     {36, "1/4D"}, {50, "1/2 + 2"},
        {95, "1/2D + 23"}, {96, "1/1"},  {97, "97"},   {499, "499"},     {500, "GATE"}};
    for (const TextCase& c : cases)
        EXPECT_EQ(VMXWaveSeqStepControl::cookDurationValue(c.value), c.text) << c.value;
}

TEST(StepTexts, CrossfadesReadAsDurationsUpTo499) {
    // Crossfades use the same texts up to 499; from 500 to 998 they stay plain numbers, with no
    // "GATE".
    const TextCase cases[] = {{0, "0"}, {2, "1/32T"}, {499, "499"}, {500, "500"}, {998, "998"}};
    for (const TextCase& c : cases)
        EXPECT_EQ(VMXWaveSeqStepControl::cookXFadeValue(c.value), c.text) << c.value;
}

TEST(StepTexts, NoteValueTableByPosition) {
    // The table has 15 entries, 0..14; an index outside that gives an empty text.
    EXPECT_EQ(VMXWaveSeqStepControl::getResourceForDuration(0), "1/32T");
    EXPECT_EQ(VMXWaveSeqStepControl::getResourceForDuration(14), "1/1");
    EXPECT_EQ(VMXWaveSeqStepControl::getResourceForDuration(15), "");
    EXPECT_EQ(VMXWaveSeqStepControl::getResourceForDuration(-1), "");
}

}  // namespace
}  // namespace vx
