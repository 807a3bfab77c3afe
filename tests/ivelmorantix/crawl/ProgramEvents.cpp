/*
 * Counts the program's notifications through one observer on the default notification center,
 * skipping names set by ignore. MIDI events are counted through a MidiTap when a core is given;
 * without a core, midiEvents answers 0.
 */
#include "tests/ivelmorantix/crawl/ProgramEvents.h"

#include <algorithm>

#include "tests/support/MidiTap.h"

namespace vx::test {

ProgramEvents::ProgramEvents(CVXCore* core) : midi_(core ? std::make_unique<MidiTap>(core) : nullptr) {
    token_ =
        vx::NotificationCenter::defaultCenter().addObserver("", nullptr, [this](const vx::Notification& n) {
            // ignore affects only postings after it; names already recorded stay in names_.
            if (!ignored_.count(n.name)) names_.push_back(n.name);
        });
}

ProgramEvents::~ProgramEvents() = default;

size_t ProgramEvents::midiEvents() const { return midi_ ? midi_->events.size() : 0; }

std::vector<std::string> ProgramEvents::namesSince(size_t from) const {
    std::vector<std::string> out;
    // Repeats are found by a linear search of out, so each name appears once, where it was first
    // posted at or after `from`.
    for (size_t i = from; i < names_.size(); ++i)
        if (std::find(out.begin(), out.end(), names_[i]) == out.end()) out.push_back(names_[i]);
    return out;
}

}  // namespace vx::test
