// What the session object uses of the keyboards' play scale, in a small stand-in until that layer can be
// reached from here. It sits in a namespace of its own so the real class can take its name; it keeps the
// interface the session calls.
#pragma once

namespace vx::session_standin {

// Told of every change of the play scale, after it is stored.
class ScaleHostListener {
  public:
    virtual ~ScaleHostListener() = default;
    virtual void ScaleChanged() {}
    virtual void KeyChanged() {}
    virtual void OctPositionChanged() {}
    virtual void OctRangeChanged() {}
    virtual void ScaleStepChanged() {}
    virtual void ChordModeChanged() {}
};

// Counts the changes it is told of (the keyboards observe the real one's notifications).
class ScaleHostEventListener final : public ScaleHostListener {
  public:
    void ScaleChanged() override { ++changes; }
    void KeyChanged() override { ++changes; }
    void OctPositionChanged() override { ++changes; }
    void OctRangeChanged() override { ++changes; }
    void ScaleStepChanged() override { ++changes; }
    void ChordModeChanged() override { ++changes; }
    int changes = 0;
};

// The six play-scale settings. Every setter brings its value into range (type 0..34, key 0..11, octave
// position 0..7, octave range 1..4, steps 1..12), stores it, then tells the listener.
class ScaleHost {
  public:
    static constexpr int kScaleCount = 35;
    static constexpr int kMaxScaleSteps = 12;

    explicit ScaleHost(ScaleHostListener* listener) : listener_(listener) {}
    ScaleHost(const ScaleHost&) = delete;
    ScaleHost& operator=(const ScaleHost&) = delete;

    void SetScaleType(int type);
    void SetKey(int key);
    void SetOctPosition(int position);
    void SetOctRange(int range);
    void SetScaleStep(int steps);
    void SetChordMode(int mode);

    int scaleType() const { return scaleType_; }
    int key() const { return key_; }
    int octPosition() const { return octPosition_; }
    int octRange() const { return octRange_; }
    int scaleSteps() const { return scaleSteps_; }
    bool chordMode() const { return chordMode_; }
    ScaleHostListener* listener() const { return listener_; }

  private:
    ScaleHostListener* listener_;
    int scaleType_ = 0;
    int key_ = 0;
    int octPosition_ = 4;
    int octRange_ = 2;
    int scaleSteps_ = 12;
    bool chordMode_ = false;
};

}  // namespace vx::session_standin
