/*
 * Two fixed MIDI-row layouts, tablet on a 1024 pt design width and phone on 667 pt, are chosen by
 * device idiom and stretched by horizontalScale.
 */
#include "ui/main/performance/PartMidiRowLayout.h"

namespace vx {

namespace {
constexpr PartMidiRowLayout kTablet{1024,       {16, 250}, {290, 200}, {514, 110},
                                    {648, 110}, {786, 16}, {824, 100}, {940, 76}};
constexpr PartMidiRowLayout kPhone{667,       {8, 150},  {170, 120}, {302, 70},
                                   {384, 70}, {466, 16}, {494, 84},  {590, 72}};
}  // namespace

const PartMidiRowLayout& PartMidiRowLayout::forIdiom(bool tablet) { return tablet ? kTablet : kPhone; }

}  // namespace vx
