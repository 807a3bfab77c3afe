#pragma once

namespace vx {

// Told of every setting change of the scale host, after the change has been stored.
class ScaleHostListener {
  public:
    virtual ~ScaleHostListener() = default;
    virtual void ScaleChanged() = 0;
    virtual void KeyChanged() = 0;
    virtual void OctPositionChanged() = 0;
    virtual void OctRangeChanged() = 0;
    virtual void ScaleStepChanged() = 0;
    virtual void ChordModeChanged() = 0;
};

}  // namespace vx
