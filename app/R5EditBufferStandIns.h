// What the session object uses of the app environment, the keyboards' play scale and the backend
// client, in small stand-ins until those layers can be reached from here. They sit in a namespace of
// their own so the real classes can take their names; each keeps the interface the session calls.
#pragma once

class CVXCore;

namespace vx::session_standin {

// The single app environment's engine core: null before the engine exists (or when there is none).
class AppEnvironment {
  public:
    static CVXCore* core();
    // The environment's start-up installs its core here; tests install their own.
    static void setCore(CVXCore* core);
};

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

// The backend client: only the cached popular lists are read at launch (no network).
class VMXParse {
  public:
    static VMXParse& sharedInstance();
    void loadPopularCache() { ++popularCacheLoads; }
    int popularCacheLoads = 0;
};

}  // namespace vx::session_standin
