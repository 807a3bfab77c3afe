// Value interpreters map a parameter's raw value to a control's serial position and back, for controls
// whose positions do not run over the raw values (a step's wave, whose raw value is a WaveCode).
//
//   vx::VMXWaveValueInterpreter<vx::PageEngine> interp(1, host);
//   int position = interp.getSerialValue(code);     // where the slider sits
//   vx::WaveCode code = interp.getRawValue(position); // what the page writes
#pragma once

#include "ui/kit/VMXWaveGroups.h"

namespace vx {

// Raw and serial are the same over 0..127.
class VMXKnobValueInterpreter {
  public:
    virtual ~VMXKnobValueInterpreter() = default;
    virtual int getSerialValue(int raw) const { return raw; }
    virtual int getRawValue(int serial) const { return serial; }
    virtual int minValue() const { return 0; }
    virtual int resolution() const { return 128; }
};

// Positions of one wave list; raw values are WaveCodes (bank x 65536 + number). `Host` answers
// GetWaveName; it is not owned.
template <class Host>
class VMXWaveValueInterpreter : public VMXKnobValueInterpreter {
  public:
    // initWithType:withHost:
    VMXWaveValueInterpreter(WaveListType type, Host* host) : type_(type), host_(host) {}

    int getSerialValue(int code) const override {
        return static_cast<int>(VMXWaveGroups::groupIndexFor(type_, code >> 16, code & 0xFFFF));
    }
    int getRawValue(int serial) const override {
        return WaveCodeOf(VMXWaveGroups::waveIndexForGroupIndex(type_, serial));
    }
    int minValue() const override { return 0; }
    int resolution() const override { return static_cast<int>(VMXWaveGroups::numberOfSamples(type_, host_)); }

    WaveListType type() const { return type_; }
    void setType(WaveListType type) { type_ = type; }
    Host* host() const { return host_; }
    void setHost(Host* host) { host_ = host; }

  private:
    WaveListType type_;
    Host* host_;
};

}  // namespace vx
