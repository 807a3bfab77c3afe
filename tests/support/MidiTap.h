// Every MIDI event the engine core processes, as it processes it: what a page sent, as the engine took it.
//
//   vx::test::MidiTap tap(page.core());
//   ...touches that send MIDI...; page.render(2);
//   EXPECT_EQ(tap.events, (std::vector<vx::test::Midi>{{0xB0, 16, 64}}));
#pragma once

#include <ostream>
#include <vector>

#include "engine/shell/CPfwAudioPluginListener.h"
#include "engine/shell/CVXCore.h"

namespace vx::test {

struct Midi {
    int status, data1, data2;
    bool operator==(const Midi&) const = default;
};

inline std::ostream& operator<<(std::ostream& os, const Midi& m) {
    return os << std::hex << "{0x" << m.status << std::dec << ", " << m.data1 << ", " << m.data2 << "}";
}

class MidiTap : public CPfwAudioPluginListener {
  public:
    explicit MidiTap(CVXCore* core) : core_(core) { core_->addListener(this); }
    ~MidiTap() override { core_->removeListener(this); }
    MidiTap(const MidiTap&) = delete;
    MidiTap& operator=(const MidiTap&) = delete;
    void MidiEventProcessed(CVxPfwAudioPlugin*, int status, int data1, int data2, int, bool) override {
        events.push_back({status, data1, data2});
    }
    std::vector<Midi> events;

  private:
    CVXCore* core_;
};

}  // namespace vx::test
