// The editor's knob numbers against the engine host's knob map: every control that the editor shows for an
// effect type edits a knob that drives a parameter of that type, and every knob that the type uses has a
// control in both layouts.
#include <gtest/gtest.h>

#include <set>

#include "effects/FxTypeRegistry.h"
#include "engine/host/CVxHost.h"
#include "ui/effects/FxParamDescriptor.h"

namespace vx {
namespace {

constexpr int kKnobCount = 14;

TEST(FxParamKnobMap, EditorKnobsAreTheKnobsTheEngineMaps) {
    for (int type = 0; type < kFxTypeCount; ++type) {
        std::set<int> mapped;
        for (int knob = 0; knob < kKnobCount; ++knob)
            if (CVxHost::MapEffectKnob(type, knob) != -1) mapped.insert(knob);
        for (bool isPad : {false, true}) {
            std::set<int> shown;
            for (int slot = 0; slot < kFxParamSlotCount; ++slot) {
                const FxParamDescriptor d = GetFxParamDescriptor(type, slot, isPad);
                if (d.visible) shown.insert(d.knobIndex);
            }
            EXPECT_EQ(shown, mapped) << "type " << type << (isPad ? " tablet" : " phone");
        }
    }
}

}  // namespace
}  // namespace vx
