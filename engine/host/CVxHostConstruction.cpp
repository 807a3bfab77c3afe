// Construction of the engine host (the banks through its bank store), its bank contents, the templates and
// the initial settings.

#include <cstdlib>
#include <cstring>
#include <ctime>

#include "engine/base/Compression.h"
#include "engine/host/BankStore.h"
#include "engine/host/CVxHost.h"
#include "engine/host/RecordSizes.h"

using namespace vx;

// Returns the current calendar time, narrowed to unsigned, for seeding std::srand when the
// constructor gets no seed source. Two hosts built within the same clock second therefore draw the
// same random sequence.
unsigned CVxHost::TimeSeed() { return static_cast<unsigned>(std::time(nullptr)); }

// The member initializers size every byte buffer before the body runs: the state chunk, the pseudo
// sequence pool (kPseudoWaveSeqCount records of kSeqSize bytes), the edit performance, its
// audition backup and both templates. PseudoWaveSeq, the template builders and SelectPerformance
// all write into these buffers, so the sizes must already be set.
CVxHost::CVxHost(HostOwner* owner, int voiceCount, SeedSource seedSource)
    : voiceCount_(voiceCount),
      owner_(owner),
      stateChunkBuffer(kStateChunkSize, 0),
      pseudoWaveSeqs(size_t(kPseudoWaveSeqCount) * kSeqSize, 0),
      editPerformance_(kPerfSize, 0),
      auditionBackup(kPerfSize, 0),
      initProgram_(kProgSize, 0),
      initPerformance_(kPerfSize, 0) {
    // 1. Tone generator and effect processor exist (members); every pseudo sequence starts empty.
    toneGenerator_.SetOwner(this);
    // The tone generator is given this host as owner and host before any other call reaches it.
    toneGenerator_.SetHost(this);
    // The pool is already sized here, so PseudoWaveSeq returns a valid view for each index in the
    // loop.
    for (int i = 0; i < kPseudoWaveSeqCount; ++i) PseudoWaveSeq(i).clearEmpty();

    // 2. The random sound generator draws from the C library's generator.
    std::srand(seedSource ? seedSource() : TimeSeed());

    // 3. Voice count, block size, sample rate.
    toneGenerator_.SetVoiceCount(voiceCount);
    // Allocates the bus buffers that ProcessReplacing renders into, one block each plus a spare
    // float, and records the block size that rendering is split by.
    SetBlockSize(kInitialBlockSize);
    SetSampleRate(kInitialSampleRate);

    // 4..10. The banks from the factory tables: built once per process, copied by every later host.
    BankStore(*this).LoadFactoryBanks();

    // 11. Templates.
    BuildInitProgram();
    // The program template is built only after the banks are loaded, because each of its
    // oscillators copies its wave sequence through CopyWaveSource. That call can read a bank's
    // wave sequences or the pseudo sequence pool. The performance template copies no bank data.
    BuildInitPerformance();

    // 12. Settings, mirrored into the tone generator; output gain and level; current part and oscillator.
    editSources_.Reset();
    // Each setting is written into settings_ and then copied field by field into the tone
    // generator. The generator keeps its own copies, so changing settings_ alone does not reach
    // playback.
    settings_.userScale.fill(0);
    settings_.controllerAssign = {1, 2, 16, 17};
    settings_.reservedSwitches = {0, 0};
    settings_.midiFilter = {0, 0, 0};
    settings_.masterTune = 440.0f;
    settings_.transpose = 0;
    settings_.globalBendRange = 2;
    settings_.clockSyncReserved = 1;
    settings_.spareReserved = 0;
    toneGenerator_.masterTuneFrequency = settings_.masterTune;
    // The ratio is taken against 440 Hz. With the default tune of 440 it is exactly 1; a tune of
    // 442 would give about 1.0045.
    toneGenerator_.masterTuneRatio = settings_.masterTune * (1.0f / 440.0f);
    for (int s = 0; s < HostSettings::kUserScaleCount; ++s)
        for (int n = 0; n < HostSettings::kNotesPerScale; ++n)
            toneGenerator_.userScales[s][n] = settings_.userScaleEntry(s, n);
    // Assignable controllers, the two switches and the three receive filters are copied index by
    // index into the tone generator's arrays.
    for (int i = 0; i < 4; ++i)
        toneGenerator_.assignableControllers[i] = settings_.controllerAssign[size_t(i)];
    for (int i = 0; i < 2; ++i) toneGenerator_.bipolar[i] = settings_.reservedSwitches[size_t(i)];
    for (int i = 0; i < 3; ++i) toneGenerator_.receiveFilters[i] = settings_.midiFilter[size_t(i)];
    toneGenerator_.transpose = settings_.transpose;
    toneGenerator_.globalBendRange = settings_.globalBendRange;
    toneGenerator_.tempoFollow =
        settings_.clockSyncReserved;  // on: the tempo SetTempo gives, the fixed one until then
    toneGenerator_.AllSoundOff();
    // Output gain and master volume are both applied to output 0 of the effect processor.
    settings_.outputGain = 2.0f;
    effects_.SetOutputGain(0, settings_.outputGain);
    settings_.masterVolume = 1.0f;
    effects_.SetOutputLevel(0, settings_.masterVolume);
    Notify(MasterVolumeDidChange);
    settings_.currentPart = 0;
    toneGenerator_.currentPart = 0;
    Notify(CurrentPartDidChange);
    settings_.currentOsc = 0;
    toneGenerator_.currentOsc = 0;
    Notify(CurrentOscDidChange);
    // The tone generator gets a pointer into editPerformance_'s storage. The later std::fill and
    // memcpy writes never resize the vector, so they reach playback without another SetPerformance
    // call.
    toneGenerator_.SetPerformance(editPerformance_.data());
    // The backup and the edit performance are zeroed after the pointer is handed over. The
    // zero-filled edit record stays in place only until SelectPerformance below loads bank 0,
    // performance 0.
    std::fill(auditionBackup.begin(), auditionBackup.end(), 0);
    toneGenerator_.tempoSource = 0;
    std::fill(editPerformance_.begin(), editPerformance_.end(), 0);
    // Reset to a value-initialized setup; LoadPerformance, reached through SelectPerformance,
    // unpacks the stored one.
    effectSetup_ = EffectSetup{};

    // 13. Bank 0, performance 0.
    SelectPerformance(0, 0);
}

CVxHost::~CVxHost() = default;

// Forwards a notice with up to four arguments to the owner's editor. With no owner it does
// nothing, so notices sent during construction are dropped in that case.
void CVxHost::Notify(int kind, int a, int b, int c, int d) {
    if (owner_ != nullptr) owner_->NotifyEditor(kind, a, b, c, d);
}

// ---------------------------------------------------------------------------------------------------------
// Bank contents

ProgramData CVxHost::BankProgram(int bank, int index) {
    // The index is checked against the bank's actual byte size, not a fixed count. Index i is
    // valid only when (i + 1) * kProgSize fits in the bank; otherwise an invalid ProgramData is
    // returned.
    if (bank < 0 || bank >= kBankCount || index < 0 ||
        size_t(index + 1) * kProgSize > programBanks[size_t(bank)].size())
        return ProgramData();
    return ProgramData(programBanks[size_t(bank)].data() + size_t(index) * kProgSize);
}

WaveSeqData CVxHost::BankWaveSeq(int bank, int index) {
    // The count comes from BankWaveSeqCount, so only whole kSeqSize records are addressed.
    if (bank < 0 || bank >= kBankCount || index < 0 || index >= BankWaveSeqCount(bank)) return WaveSeqData();
    return WaveSeqData(waveSeqBanks[size_t(bank)].data() + size_t(index) * kSeqSize);
}

int CVxHost::BankWaveSeqCount(int bank) const {
    if (bank < 0 || bank >= kBankCount) return 0;
    // Integer division drops any trailing partial record.
    return int(waveSeqBanks[size_t(bank)].size() / kSeqSize);
}

WaveSeqData CVxHost::PseudoWaveSeq(int index) {
    if (index < 0 || index >= kPseudoWaveSeqCount) return WaveSeqData();
    return WaveSeqData(pseudoWaveSeqs.data() + size_t(index) * kSeqSize);
}

const std::string& CVxHost::PerformanceName(int bank, int index) const {
    // A static empty string lets an out-of-range request still return a reference that stays
    // valid.
    static const std::string kNone;
    if (bank < 0 || bank >= kBankCount || index < 0 || size_t(index) >= performanceNames[size_t(bank)].size())
        return kNone;
    return performanceNames[size_t(bank)][size_t(index)];
}

bool CVxHost::ExpandStoredPerformance(int bank, int index, uint8_t* out) const {
    // The result reports only whether the indices and output pointer are acceptable, not whether
    // decompression succeeded. LoadPerformance therefore pre-fills its output record before
    // calling.
    if (bank < 0 || bank >= kBankCount || index < 0 || index >= kPerformancesPerBank || out == nullptr)
        return false;
    const StoredPerformance& e = performanceStore[size_t(bank)][size_t(index)];
    // Decompresses the LZ4 entry into at most kPerfSize bytes of out.
    DecompressBuffer(e.data.get(), e.length, out, kPerfSize, kCompressionLz4);
    return true;
}

size_t CVxHost::StoredPerformanceSize(int bank, int index) const {
    if (bank < 0 || bank >= kBankCount || index < 0 || index >= kPerformancesPerBank) return 0;
    return performanceStore[size_t(bank)][size_t(index)].length;
}

// Callers keep bank and index inside the store. WritePerformance does this through IsUserBank and
// its 0..49 check.
void CVxHost::StorePerformance(int bank, int index, const uint8_t* record) {
    StoredPerformance& e = performanceStore[size_t(bank)][size_t(index)];
    size_t length = 0;
    uint8_t* data = CompressBuffer(record, kPerfSize, &length, kCompressionLz4);
    e.data.reset(data);  // frees the previous data
    // When CompressBuffer returns null, the entry's length becomes 0, so the entry is empty rather
    // than holding the previous record.
    e.length = data != nullptr ? length : 0;
}

// ---------------------------------------------------------------------------------------------------------
// Steps of the factory build, and the oscillators' wave sequences

void CVxHost::BuildProgramBanks() { BankStore(*this).BuildProgramBanks(); }

void CVxHost::RelinkCardBankPrograms() { BankStore(*this).RelinkCardBankPrograms(); }

void CVxHost::EmbedPartPrograms(uint8_t* record) { BankStore(*this).EmbedPartPrograms(record); }

// ResolveWaveSource maps the pair either to a sequence in that bank or to a pseudo sequence
// standing for a single wave, and that whole kSeqSize record is copied over seq. The call returns
// false, with seq unchanged, when the source resolves to neither kind or either view is invalid.
bool CVxHost::CopyWaveSource(int bank, int index, WaveSeqData seq) {
    const vx::WaveSource src = ResolveWaveSource(bank, index);
    WaveSeqData from;
    if (src.kind == vx::WaveSource::kSequence) from = BankWaveSeq(bank, src.sequence);
    if (src.kind == vx::WaveSource::kSingleWave) from = PseudoWaveSeq(src.pseudoWaveSeq);
    if (!from.valid() || !seq.valid()) return false;
    std::memcpy(seq.data(), from.data(), kSeqSize);
    return true;
}

// Re-copies every oscillator's embedded wave sequence from the source its bank and wave number
// name. Programs missing from a short bank are skipped.
void CVxHost::CopyOscWaveSeqs(int bank) {
    for (int p = 0; p < kProgramsPerBank; ++p) {
        ProgramData program = BankProgram(bank, p);
        if (!program.valid()) continue;
        for (int n = 0; n < kOscCount; ++n)
            CopyWaveSource(GetOscWaveBank(program, n), GetOscWaveNumber(program.osc(n)),
                           program.osc(n).waveSeq());
    }
}

// ---------------------------------------------------------------------------------------------------------
// Templates

void CVxHost::BuildInitProgram() {
    // Zeroing first leaves every field not set below at 0.
    std::fill(initProgram_.begin(), initProgram_.end(), 0);
    ProgramData p(initProgram_.data());
    // The 16-byte space-padded name, ending in a zero byte, occupies the start of the record.
    static const char kName[16] = {'I', 'n', 'i', 't', ' ', 'P', 'r', 'o',
                                   'g', 'r', 'a', 'm', ' ', ' ', ' ', 0};
    std::memcpy(p.data(), kName, sizeof kName);
    for (int t = 0; t < 4; ++t) p.setMixTime(t, 10);
    for (int i = 0; i < ProgramData::kDerivedTimeCount; ++i) p.setDerivedTime(i, 12);
    for (int pt = 0; pt < ProgramData::kMixPointCount; ++pt) {
        p.setMixX(pt, 127);
        p.setMixY(pt, 127);
    }
    p.setMixRepeats(127);
    const int mixMod[8] = {4, 0, 7, 0, 5, 0, 9, 0};
    for (int i = 0; i < 8; ++i) p.setMixMod(i, mixMod[i]);
    // One oscillator block, then three copies of it.
    static const uint8_t kOsc[OscData::kBlockSize] = {
        0,    0,  2,  0,  32, 50,                   // semitone, fine, bank byte (bank 10), wave 32, slope
        91,   0,  0,  0,  0,  5,  0,  8,  15,       // LFO 1
        91,   0,  0,  0,  0,  0,  0,  2,  0,        // LFO 2
        0,    30, 30, 10, 99, 99, 99, 99, 0,  110,  // envelope 1 times, levels, velocity
        0,    30, 30, 10, 99, 99, 99, 99,           // amplifier envelope times, levels
        0,    0,  0,  0,  0,                        // further settings
        0xFF,                                       // bend range -1 (global)
        4,    10, 5,  0,                            // pitch modulation
        20,                                         // filter keyboard tracking
        6,    0,  5,  0,                            // filter modulation
        127,  0,  0,                                // amplifier velocity, attack velocity, keyboard decay
        5,    0,  7,  0,                            // amplifier modulation
        0,    0,                                    // pan
        99,   0,                                    // cutoff, resonance
        0,    0,  0,  0,  0,                        // envelope 1 velocity and decay, pitch ramp
        99,                                         // level
        0,    0,  0,  0,  0,  0,  0,  0,            // LFO fade-in increments
        15,   0,                                    // bus mask, wave number extension
    };
    // Every oscillator gets the same block. Its embedded sequence is then replaced by the one that
    // CopyWaveSource resolves for the internal bank's first single wave.
    for (int n = 0; n < kOscCount; ++n) {
        std::memcpy(p.osc(n).data(), kOsc, sizeof kOsc);
        CopyWaveSource(kInternalWaveBank, kFirstSingleWave, p.osc(n).waveSeq());
    }
}

void CVxHost::BuildInitPerformance() {
    std::fill(initPerformance_.begin(), initPerformance_.end(), 0);
    PerformanceData perf(initPerformance_.data());
    static const char kName[16] = {'I', 'n', 'i', 't', ' ', 'P', 'r', 'o',
                                   'g', 'r', 'a', 'm', ' ', ' ', ' ', 0};
    std::memcpy(perf.data(), kName, sizeof kName);
    // Only the first three packed effect-setup bytes are set; the rest stay zero from the fill.
    // UnpackEffectSetup reads this packed form whenever a reset or audition installs the template.
    perf.effectSetup()[0] = 0x82;
    perf.effectSetup()[1] = 0x02;
    perf.effectSetup()[2] = 0xBB;
    for (int k = 0; k < PerformanceData::kPartCount; ++k) {
        PartData part = perf.part(k);
        // Every part starts with program -1, level 99, key range up to 127 and velocity 1..127.
        part.setProgram(-1);
        part.setLevel(99);
        part.setBus(50);
        part.setMode(0x36);
        part.setKeyHigh(127);
        part.setVelocityLow(1);
        part.setVelocityHigh(127);
    }
}
