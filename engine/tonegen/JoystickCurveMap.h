#pragma once
// Joystick routing curves: a list of destinations, each with its controller-slot targets.
// Storage is reserved at construction; entries are added only while the generator is built.

#include <vector>

struct JoystickCurveTarget {
    int slot = 0;
    int curveType = -1;
    float a = 0.0f;
    float b = 0.0f;
    float output = 0.0f;
};

struct JoystickCurveEntry {
    int destination = 0;
    std::vector<JoystickCurveTarget> targets;
};

class JoystickCurveMap {
  public:
    void Clear() { entries_.clear(); }
    void Add(int destination, std::vector<JoystickCurveTarget> targets) {
        entries_.push_back({destination, std::move(targets)});
    }
    const JoystickCurveEntry* Find(int destination) const {
        for (const auto& e : entries_)
            if (e.destination == destination) return &e;
        return nullptr;
    }
    JoystickCurveEntry* Find(int destination) {
        for (auto& e : entries_)
            if (e.destination == destination) return &e;
        return nullptr;
    }
    int size() const { return int(entries_.size()); }
    // Recomputes the outputs of the destination's targets for axis position x (0..1).
    void Update(int destination, float x);
    // Output of target i x scale; 0 for a negative index or a destination without an entry.
    float GetValue(int destination, int targetIndex, float scale) const;

  private:
    std::vector<JoystickCurveEntry> entries_;
};
