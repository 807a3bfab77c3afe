// soundSelectorDelegate: what the sound grid tells its browser besides writing the engine.
#pragma once

namespace vx {

class soundSelectorDelegate {
  public:
    virtual ~soundSelectorDelegate() = default;
    // The user picked the sound that is already in use (the grid still writes it).
    virtual void sameSoundSelected() {}
};

}  // namespace vx
