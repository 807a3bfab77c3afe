#pragma once
// The effect setups of the factory performances: two effects in series (a colour, then a space), with
// knob values chosen for the sound and a delay time that falls on the eighth note at the default tempo.

#include "content/factory/FactoryRecipe.h"
#include "effects/EffectSetup.h"

namespace vx::factory {

EffectSetup EffectSetupFor(Fx fx);

}  // namespace vx::factory
