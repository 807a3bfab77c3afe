/*
 * Builds the display name of a MIDI controller number from its range checks, its padded "CC"
 * number and an optional function name taken from a lookup table.
 */
#include "ui/extras/settings/MidiControllerNames.h"

#include <cstdio>

namespace vx {

namespace {

struct NamedController {
    int number;
    const char* function;
};

// Only these numbers get a function suffix; every other number in range shows just its "CC" form.
constexpr NamedController kFunctions[] = {
    {1, "Modulation"},    {2, "Breath Ctrl"},    {4, "Foot Ctrl"},     {5, "Porta time"},
    {7, "Main Volume"},   {8, "Balance"},        {10, "Pan"},          {11, "Exp Ctrl"},
    {12, "Effects Ctrl"}, {64, "Damper Pedal"},  {65, "Portamento"},   {66, "Sostenuto"},
    {67, "Soft Pedal"},   {69, "Hold 2"},        {91, "Ext FX Depth"}, {92, "Tremolo Depth"},
    {93, "Chorus Depth"}, {94, "Celeste Depth"}, {95, "Phaser Depth"},
};

}  // namespace

std::string midiControllerName(int controller) {
    if (controller < 0 || controller >= kMidiControllerNameCount) return "";
    if (controller == 0) return "Off";
    if (controller == 127) return "No Assign";
    char number[8];
    // Below 10 a blank pads the number ("CC 7"), otherwise none ("CC64"). The 8-byte buffer fits
    // the longest result, "CC126", with its terminator.
    std::snprintf(number, sizeof number, controller < 10 ? "CC %d" : "CC%d", controller);
    std::string name = number;
    // Linear search; 7 becomes "CC 7:Main Volume".
    for (const NamedController& c : kFunctions)
        if (c.number == controller) return name + ":" + c.function;
    return name;
}

}  // namespace vx
