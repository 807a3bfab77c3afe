#pragma once
// A tone generator playing a hand-built performance, with a host that records every call, and a driver
// that runs the per-sample note work the render loop performs.

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "engine/records/Records.h"
#include "engine/tonegen/CVxToneGenerator.h"

// Runs call while another thread holds the section for a while; true when call returned only after the
// other thread let go.
template <class F>
inline bool WaitsForTheLock(CVxPfwCriticalSection& section, F call) {
    std::atomic<bool> held{false}, released{false};
    std::thread holder([&] {
        section.Lock();
        held = true;
        std::this_thread::sleep_for(std::chrono::milliseconds(30));
        released = true;
        section.Unlock();
    });
    while (!held.load()) std::this_thread::yield();
    call();
    const bool after = released.load();
    holder.join();
    return after;
}

struct HostCall {
    std::string what;
    int a = 0;
    int b = 0;
    float value = 0.0f;
};

class RecordingHost : public ToneGeneratorHost {
  public:
    std::vector<HostCall> calls;
    int waveNumber = 100;

    void SetEffectModSource(int source, int offset, float value) override {
        calls.push_back({"fx", source, offset, value});
    }
    void SetEffectsEnabled(int on, int offset) override { calls.push_back({"effects", on, offset, 0.0f}); }
    void SetMasterVolume(float volume) override { calls.push_back({"volume", 0, 0, volume}); }
    void SetGlobalBendRange(int semitones) override { calls.push_back({"bendRange", semitones, 0, 0.0f}); }
    void RequestBankChange(int bank) override { calls.push_back({"bank", bank, 0, 0.0f}); }
    void RequestProgramChange(int program) override { calls.push_back({"program", program, 0, 0.0f}); }
    void ApplyPartNrpn(int msb, int lsb, int value) override {
        calls.push_back({"nrpn", msb, lsb, float(value)});
    }
    int GetPartRecordParam(const uint8_t* part, int index) override {
        return index == 1 ? vx::ConstPartData(part).program() : 0xFFFF;
    }
    int GetOscParam(int, int, int index) override { return index == 2 ? 0 : waveNumber; }

    // The last call of a kind (and effect source), or nullptr.
    const HostCall* Last(const std::string& what, int source = -1) const {
        for (auto it = calls.rbegin(); it != calls.rend(); ++it)
            if (it->what == what && (source < 0 || it->a == source)) return &*it;
        return nullptr;
    }
    int Count(const std::string& what) const {
        int n = 0;
        for (const auto& c : calls) n += c.what == what;
        return n;
    }
};

class NoteFixture : public ::testing::Test {
  protected:
    std::vector<uint8_t> perfBytes = std::vector<uint8_t>(vx::PerformanceData::kSize, 0);
    vx::PerformanceData perf{perfBytes.data()};
    std::unique_ptr<CVxToneGenerator> tg = std::make_unique<CVxToneGenerator>();
    RecordingHost host;
    int sample = 0;
    int delayCounter = 0;

    void SetUp() override {
        for (int k = 0; k < 8; ++k) perf.part(k).setProgram(-1);  // unused
        UsePart(0, vx::kStructureSingle);
        tg->SetHost(&host);
        tg->SetPerformance(perfBytes.data());
        tg->SetVoiceCount(32);
    }

    // A used, active part over the whole keyboard, polyphonic, pan centre.
    vx::PartData UsePart(int k, int structure, int voiceMode = 1) {
        vx::PartData p = perf.part(k);
        p.setProgram(int8_t(k));
        p.setActive(1);
        p.setKeyLow(0);
        p.setKeyHigh(127);
        p.setVelocityLow(1);
        p.setVelocityHigh(127);
        p.setVoiceMode(voiceMode);
        p.setKeyPriority(2);
        p.setBus(50);
        perf.program(k).setStructure(int8_t(structure));
        return p;
    }

    // The note work of n samples: MIDI dispatch, delayed notes every 31 samples, voice starts.
    void Run(int n) {
        for (int i = 0; i < n; ++i, ++sample) {
            tg->DispatchMidiEvents(i);
            if (++delayCounter == 31) {
                delayCounter = 0;
                tg->ProcessDelayedNotes();
            }
            tg->ProcessVoiceStarts();
        }
    }
    void Post(int status, int d1, int d2, int offset = 0, bool local = false) {
        tg->PostMidiEvent(status, d1, d2, offset, local);
    }
    void NoteOnNow(int key, int velocity = 100) {
        Post(0x90, key, velocity);
        Run(1);
    }
    void NoteOffNow(int key) {
        Post(0x80, key, 0);
        Run(1);
    }

    // Active records, oldest first.
    std::vector<int> Active() const {
        std::vector<int> out;
        for (int r = tg->activeVoiceHead(); r >= 0; r = tg->voiceRecord(r).next) out.push_back(r);
        return out;
    }
    std::vector<int> ActiveKeys() const {
        std::vector<int> out;
        for (int r : Active()) out.push_back(tg->voiceRecord(r).key);
        return out;
    }
    bool Sounding(int v) const { return tg->IsLaneSounding(v); }
    const VoiceBlock& Block(int v) const { return *tg->voiceBlock(v / kVoiceLanes); }
    int Lane(int v) const { return v % kVoiceLanes; }
    EnvelopeStage EnvState(int v) const { return tg->laneSound(v).ampEnv.stage; }
    // The fade of a killed or released lane has ended.
    void Silence(int v) { tg->voiceBlock(v / kVoiceLanes)->laneMask &= ~(1u << (v % kVoiceLanes)); }
};
