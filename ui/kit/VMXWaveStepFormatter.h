// The value text of a wave-sequence step's wave slider: the engine's name of the wave of a WaveCode.
//
//   auto f = std::make_shared<vx::VMXWaveStepFormatter<vx::PageEngine>>(0, host);
//   f->getValueDisplay(10 * 65536 + 40);   // the name of bank 10, wave 40
#pragma once

#include <string>

#include "ui/kit/VMXKnobValueFormatter.h"
#include "ui/kit/VMXWaveGroups.h"

namespace vx {

template <class Host>
class VMXWaveStepFormatter : public VMXKnobValueFormatter {
  public:
    // initWithType:host:
    VMXWaveStepFormatter(WaveListType type, Host* host) : type_(type), host_(host) {}

    std::string getValueDisplay(int code) const override {
        const auto position = VMXWaveGroups::groupIndexFor(type_, code >> 16, code & 0xFFFF);
        return VMXWaveGroups::waveName(type_, static_cast<int>(position), host_);
    }

    WaveListType type() const { return type_; }
    void setType(WaveListType type) { type_ = type; }
    Host* host() const { return host_; }
    void setHost(Host* host) { host_ = host; }

  private:
    WaveListType type_;
    Host* host_;  // not owned
};

}  // namespace vx
