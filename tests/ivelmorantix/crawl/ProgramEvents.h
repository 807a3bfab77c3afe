// What the program does that a test can count: every notification it posts, except those it posts by itself
// while nobody touches it (a meter's tick, named as noise), and every MIDI event the engine processed (a
// key, a wheel, a bank select: whatever a control sent into the engine).
//
//   ProgramEvents events(stage.app().environment().core());   // counts from now on
//   size_t before = events.notifications();  ...  events.namesSince(before)   // {"VMXHostEventMIDI", ...}
#pragma once

#include <memory>
#include <set>
#include <string>
#include <vector>

#include "platform/foundation/NotificationCenter.h"

class CVXCore;

namespace vx::test {

class MidiTap;

class ProgramEvents {
  public:
    explicit ProgramEvents(CVXCore* core);
    ~ProgramEvents();

    void ignore(const std::string& name) { ignored_.insert(name); }
    size_t notifications() const { return names_.size(); }
    size_t midiEvents() const;
    // The names posted since notifications() answered `from`, each once, in order of first posting.
    std::vector<std::string> namesSince(size_t from) const;

  private:
    std::set<std::string> ignored_;
    std::vector<std::string> names_;
    vx::ObserverToken token_;
    std::unique_ptr<MidiTap> midi_;
};

}  // namespace vx::test
