/*
 * Plays factory sounds through a CVxHost block by block and measures the stereo output.
 * MeasurePerformance and MeasureProgram set up the host (selection, part settings, mutes), clear
 * it with StartFromSilence and pass the keys to Play. Play sends the note-ons, renders the held
 * time and the release tail, tracks peak, DC and per-block energy, and takes the RMS from the
 * loudest window of kLoudnessSeconds. Labelled then attaches the bank, index and name.
 */
#include "tools/levels/SoundLevels.h"

#include <algorithm>
#include <cmath>
#include <initializer_list>
#include <vector>

#include "engine/host/CVxHost.h"
#include "engine/host/ParamIds.h"
#include "engine/shell/CVXVst.h"
#include "engine/tonegen/CVxToneGenerator.h"

namespace vx::levels {
namespace {

constexpr int kBlock = 32;
constexpr int kRate = CVxToneGenerator::kEngineRate;
constexpr int kBothMainBuses = 105;  // each oscillator to the buses of its own mask
constexpr int kFullLevel = 99;

// Clears every voice and effect memory and sets the tempo the instrument plays at, so that nothing of an
// earlier measurement sounds into the next and sequences step as they do in the instrument.
void StartFromSilence(CVxHost& host) {
    // Matches the kBlock frames that Play asks ProcessReplacing for on each call.
    host.SetBlockSize(kBlock);
    host.SetTempo(CVXVst::kDefaultTempo);
    // Unmutes every part; MeasureProgram mutes again after this call.
    host.SetMuteMask(0);
    host.Suspend();
    host.Resume();
}

SoundLevel Play(CVxHost& host, std::initializer_list<int> keys) {
    std::vector<float> channels(4 * kBlock);
    // The host writes four channels; only the first two are measured below.
    float* outputs[4] = {&channels[0], &channels[kBlock], &channels[2 * kBlock], &channels[3 * kBlock]};
    // Durations are rounded to whole blocks: at a rate of 32,000 Hz, for instance, 1.5 s is 1500
    // blocks, the tail adds 500 and the loudness window spans 100.
    const long heldBlocks = std::lround(kHeldSeconds * kRate / kBlock);
    const long blocks = heldBlocks + std::lround(kTailSeconds * kRate / kBlock);
    const long windowBlocks = std::lround(kLoudnessSeconds * kRate / kBlock);
    std::vector<double> blockEnergy;  // sum of squares of each block, both channels
    blockEnergy.reserve(size_t(blocks));
    SoundLevel level;
    double sum = 0.0;
    for (int key : keys) host.ProcessMidiMessage(0x90, key, kVelocity, 0, 1);
    for (long n = 0; n < blocks; ++n) {
        // Note-offs are sent just before block heldBlocks renders, so the rest of the loop is the
        // release tail.
        if (n == heldBlocks)
            for (int key : keys) host.ProcessMidiMessage(0x80, key, 0, 0, 1);
        host.ProcessReplacing(nullptr, outputs, kBlock);
        double energy = 0.0;
        for (int c = 0; c < 2; ++c) {
            for (int i = 0; i < kBlock; ++i) {
                const float v = outputs[c][i];
                // A non-finite sample marks the level and is left out of peak, DC and energy.
                if (!std::isfinite(v)) {
                    level.finite = false;
                    continue;
                }
                level.peak = std::max(level.peak, std::fabs(double(v)));
                sum += v;
                energy += double(v) * v;
            }
        }
        blockEnergy.push_back(energy);
    }
    // Stops any sound still ringing past the measured time so it does not leak into the next
    // measurement.
    host.ProcessMidiMessage(0xB0, 120, 0, 0, 1);  // all sound off
    // The loudest window: a running sum over windowBlocks blocks.
    double window = 0.0, loudest = 0.0;
    // Until windowBlocks blocks have passed, the sum covers fewer blocks; after that each step
    // adds the newest block and drops the one windowBlocks back.
    for (size_t n = 0; n < blockEnergy.size(); ++n) {
        window += blockEnergy[n];
        if (n >= size_t(windowBlocks)) window -= blockEnergy[n - size_t(windowBlocks)];
        loudest = std::max(loudest, window);
    }
    // The max with 0 keeps sqrt away from a slightly negative sum left by the running subtraction;
    // dividing by both channels' samples in the window gives the mean square.
    level.rms = std::sqrt(std::max(loudest, 0.0) / double(2 * kBlock * windowBlocks));
    // The mean over every sample slot of both channels across the whole run.
    level.dc = sum / double(2 * kBlock * blocks);
    return level;
}

SoundLevel Labelled(SoundLevel level, int bank, int index, const char* name) {
    level.bank = bank;
    level.index = index;
    level.name = name;
    return level;
}

}  // namespace

SoundLevel MeasurePerformance(CVxHost& host, int bank, int index) {
    host.SelectPerformance(bank, index);
    StartFromSilence(host);
    char name[16] = {};
    host.GetPerformanceName(bank, index, name);
    return Labelled(Play(host, {kChordKeys[0], kChordKeys[1], kChordKeys[2], kChordKeys[3]}), bank, index,
                    name);
}

SoundLevel MeasureProgram(CVxHost& host, int bank, int index) {
    // Selecting the performance of the same number first puts its effect settings on part 0 before
    // the program replaces the part's sound.
    host.SelectPerformance(bank, index);
    host.LoadProgramIntoPart(0, bank, index);
    host.SetPartParam(0, PartParamId::Level, kFullLevel);
    host.SetPartParam(0, PartParamId::Bus, kBothMainBuses);
    StartFromSilence(host);
    // Must come after StartFromSilence, which clears the mask; 0xFE leaves only bit 0 clear, so
    // part 0 plays while the others are muted.
    host.SetMuteMask(0xFE);
    char name[16] = {};
    host.GetProgramName(bank, index, name);
    return Labelled(Play(host, {kProgramKey}), bank, index, name);
}

// Anything at or below 1e-10 counts as silence; 0.5 gives about -6.02 dB and 1.0 gives 0.
double LevelDb(double linear) { return linear > 1e-10 ? 20.0 * std::log10(linear) : -200.0; }

}  // namespace vx::levels
