#pragma once
// Shared pieces of the engine-host tests: an editor that records every notification in order, and a core
// whose host is built once per test program for the read-only checks.

#include <initializer_list>
#include <memory>
#include <string>
#include <vector>

#include "engine/host/CVxHost.h"
#include "engine/shell/CVXCore.h"
#include "tests/support/engine/WaveMemoryKeeper.h"

struct Notification {
    int kind;
    std::vector<int> args;
    bool operator==(const Notification& o) const { return kind == o.kind && args == o.args; }
};

class RecordingEditor : public CVXEditorBase {
  public:
    std::vector<Notification> log;
    void clear() { log.clear(); }
    void MasterVolumeDidChange() override { log.push_back({::MasterVolumeDidChange, {}}); }
    void PerformanceDidChange(int bank, int index) override {
        log.push_back({::PerformanceDidChange, {bank, index}});
    }
    void PatchDidChange(int part, int bank, int index) override {
        log.push_back({::PatchDidChange, {part, bank, index}});
    }
    void WaveDidChange(int part, int osc, int bank, int index) override {
        log.push_back({::WaveDidChange, {part, osc, bank, index}});
    }
    void PartParameterDidChange(int part, int index) override {
        log.push_back({::PartParameterDidChange, {part, index}});
    }
    void PartPatchParameterDidChange(int part, int index) override {
        log.push_back({::PartPatchParameterDidChange, {part, index}});
    }
    void PartOscParameterDidChange(int part, int osc, int index) override {
        log.push_back({::PartOscParameterDidChange, {part, osc, index}});
    }
    void PartWaveSeqParameterDidChange(int part, int osc, int index) override {
        log.push_back({::PartWaveSeqParameterDidChange, {part, osc, index}});
    }
    void PartWaveSeqStepParameterDidChange(int part, int osc, int step, int index) override {
        log.push_back({::PartWaveSeqStepParameterDidChange, {part, osc, step, index}});
    }
    void MasterEffectRoutingParameterDidChange(int index) override {
        log.push_back({::MasterEffectRoutingParameterDidChange, {index}});
    }
    void MasterEffectParameterDidChange(int effect, int index) override {
        log.push_back({::MasterEffectParameterDidChange, {effect, index}});
    }
    void PartWaveSeqStepSizeDidChange(int part, int osc) override {
        log.push_back({::PartWaveSeqStepSizeDidChange, {part, osc}});
    }
    void CurrentSelectionDidChange(int which) override {
        log.push_back({which == 0 ? ::CurrentPartDidChange : ::CurrentOscDidChange, {which}});
    }
    void JoystickDestinationDidChange() override { log.push_back({::JoystickDestinationDidChange, {}}); }
    void PartMuteStatusDidChange() override { log.push_back({::PartMuteStatusDidChange, {}}); }
};

// The tempo every host of CVxHost sets (the clock follows it; without one it runs on its fixed tempo).
constexpr double kHostTempo = 104.5;

// A core with its host (at the hosts' tempo) and a recording editor.
struct HostRig {
    std::unique_ptr<CVXCore> core = std::make_unique<CVXCore>(32);
    RecordingEditor editor;
    HostRig() {
        core->setEditor(&editor);
        core->host()->SetTempo(kHostTempo);
        vx::test::keepWaveMemoryLoaded();
    }
    CVxHost& host() { return *core->host(); }
};

// One host shared by the read-only tests of a program (never changed by them).
CVxHost& SharedHost();

// The kinds of a notification log, in order.
std::vector<int> Kinds(const std::vector<Notification>& log);

// What a chord played on the main outputs measured.
struct ChordLevel {
    float peak = 0.0f;
    double rms = 0.0;
    bool finite = true;
};

// Plays the keys at velocity 100 on the edit performance for `samples` engine samples (32-sample blocks),
// then releases them and sends All Sound Off.
ChordLevel PlayChord(CVxHost& host, std::initializer_list<int> keys, int samples);
