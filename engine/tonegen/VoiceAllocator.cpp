// Voice allocation: voices per note, stealing, the voice-start queue, unison modes, release and kill.

#include "engine/records/PartData.h"
#include "engine/records/PerformanceData.h"
#include "engine/records/ProgramData.h"
#include "engine/tonegen/CVxToneGenerator.h"
#include "engine/tonegen/NoteLists.h"

namespace {
// Pitch change above which legato retriggers instead of gliding (9 semitones).
constexpr int kGlideLimit = 1152;
}  // namespace

// One laneMask bit per lane of a block; voices outside the pool count as silent.
bool CVxToneGenerator::IsLaneSounding(int voice) const {
    if (voice < 0 || voice >= kMaxVoices) return false;
    return (blocks_[voice / kVoiceLanes].laneMask >> (voice % kVoiceLanes)) & 1u;
}

// A host, if present, overrides the program number stored in the part.
int CVxToneGenerator::ProgramNumberOf(int part) const {
    const vx::ConstPartData p = vx::ConstPerformanceData(performance_).part(part);
    if (host_) return host_->GetPartRecordParam(p.data(), 1);
    return p.program();
}

int CVxToneGenerator::OscParam(int part, int osc, int index) const {
    if (host_) return host_->GetOscParam(part, osc, index);
    const vx::ConstOscData o = vx::ConstPerformanceData(performance_).program(part).osc(osc);
    // Without a host, index 2 reads the wave bank byte and any other index reads the wave index.
    return index == 2 ? o.waveBankByte() : o.waveIndex();
}

// The voice goes to the free list only when it was found in the active list, so it is never
// appended twice.
void CVxToneGenerator::MoveToFreeList(int record) {
    if (UnlinkNode(voiceList_, voices_, record)) voiceList_.Give(voices_, record);
}

// The program structure 0, 1 or 2 gives 1, 2 or 4 oscillator voices. Each voice record is filled,
// and its start is queued in oscillator order. Returns the last queued voice, or -1 when the part,
// program or structure is rejected or no voice is found.
int CVxToneGenerator::AllocateNoteVoices(int source, int part, int key, int velocity, int sustained) {
    if (!performance_ || part < 0 || part > 7) return -1;
    if (ProgramNumberOf(part) < 0) return -1;
    const vx::ConstPerformanceData perf(performance_);
    const vx::ConstProgramData program = perf.program(part);
    int count = 0;
    switch (program.structure()) {
        case 0:
            count = 1;
            break;
        case 1:
            count = 2;
            break;
        case 2:
            count = 4;
            break;
        default:
            return -1;
    }
    int v[4] = {-1, -1, -1, -1};
    for (int i = 0; i < count; ++i)
        if ((v[i] = GetFreeVoice()) < 0) return -1;  // no voices at all (voice count 0)

    // Oscillator of each voice: A takes the lowest voice number.
    int byOsc[4] = {-1, -1, -1, -1};
    auto lo = [](int a, int b) { return a < b ? a : b; };
    auto hi = [](int a, int b) { return a > b ? a : b; };
    if (count == 1) {
        byOsc[0] = v[0];
    } else if (count == 2) {
        byOsc[0] = lo(v[0], v[1]);
        byOsc[2] = hi(v[0], v[1]);
    } else {
        // A takes the lowest voice and the others follow a fixed min/max pattern. With v = {5, 2,
        // 7, 3}, A = 2, B = 5, C = 7 and D = 3. Two-oscillator notes use slots A and C.
        byOsc[0] = lo(lo(v[0], v[1]), lo(v[2], v[3]));
        byOsc[1] = hi(v[0], v[1]);
        byOsc[2] = hi(lo(v[0], v[1]), v[2]);
        byOsc[3] = hi(lo(lo(v[0], v[1]), v[2]), v[3]);
    }
    const vx::ConstPartData p = perf.part(part);
    for (int osc = 0; osc < 4; ++osc) {
        const int n = byOsc[osc];
        if (n < 0) continue;
        VoiceRecord& r = voices_[n];
        r.source = source;
        r.part = part;
        r.oscCount = count;
        r.osc = osc;
        r.key = key;
        r.velocity = velocity;
        r.expVelocity = VelocityCurve[size_t(velocity & 0x7F)];
        r.sustained = sustained;
        r.waveBank = OscParam(part, osc, 2);
        r.waveNumber = OscParam(part, osc, 3);
        r.waveSeq = r.waveNumber < 32 ? 1 : 0;
        r.partData = p.data();
        r.programData = program.data();
        r.oscData = program.osc(osc).data();
        // A voice never lists itself among its siblings.
        for (int s = 0; s < 4; ++s) r.siblings[s] = (byOsc[s] == n) ? -1 : byOsc[s];
        // Oscillator mutes apply only to the currently selected part.
        r.muted = (part == currentPart && ((oscMuteMask >> osc) & 1)) ? 1 : 0;
    }
    int last = -1;
    for (int osc = 0; osc < 4; ++osc)
        if (byOsc[osc] >= 0) QueueVoiceStart(last = byOsc[osc]);
    return last;
}

int CVxToneGenerator::GetFreeVoice() {
    if (voiceList_.freeHead < 0) {
        // Steal the oldest note: the voices of its oscillators and its own voice.
        const int h = voiceList_.head;
        if (h < 0) return -1;
        int victims[5];
        for (int s = 0; s < 4; ++s) victims[s] = voices_[h].siblings[s];
        victims[4] = h;
        for (int n : victims) {
            // Voices outside the applied count or not in the active list are skipped, so a sibling
            // freed earlier is not killed again.
            if (n < 0 || n >= appliedVoiceCount_) continue;
            if (!UnlinkNode(voiceList_, voices_, n)) continue;
            KillVoice(n);
            voiceList_.Give(voices_, n);
        }
    }
    int chosen = -1;
    // Prefers the lowest-numbered free voice that is silent. Otherwise it takes the free head,
    // which has been free longest because Give appends at the tail.
    for (int n = voiceList_.freeHead; n >= 0; n = voices_[n].next)
        if (!IsLaneSounding(n) && (chosen < 0 || n < chosen)) chosen = n;
    if (chosen < 0) chosen = voiceList_.freeHead;  // every free voice still releasing: the longest free
    if (chosen < 0) return -1;
    UnlinkFree(voiceList_, voices_, chosen);
    voiceList_.Append(voices_, chosen);
    // The chosen voice is killed so it keeps no envelope or hard-sync links from its last note.
    KillVoice(chosen);
    return chosen;
}

void CVxToneGenerator::DropVoiceStart(int record) {
    // next is read before the node is given back, because Give overwrites it. Every queued start
    // of the record is removed.
    for (int n = voiceStartList_.head; n >= 0;) {
        const int next = voiceStarts_[n].next;
        if (voiceStarts_[n].voice == record) {
            UnlinkNode(voiceStartList_, voiceStarts_, n);
            voiceStartList_.Give(voiceStarts_, n);
        }
        n = next;
    }
}

void CVxToneGenerator::QueueVoiceStart(int record) {
    // Dropping first keeps at most one queued start per voice. If no node can be taken, the voice
    // is never started.
    DropVoiceStart(record);
    const int n = TakeOrRecycle(voiceStartList_, voiceStarts_);
    if (n < 0) return;
    voiceStarts_[n].voice = record;
    voiceStarts_[n].countdown = kBlockFrames;
}

// Each call counts down, and a voice starts on the call that finds its countdown at 1 or below; a
// start queued at 32 runs on the 32nd call.
void CVxToneGenerator::ProcessVoiceStarts() {
    for (int n = voiceStartList_.head; n >= 0;) {
        const int next = voiceStarts_[n].next;
        VoiceStart& s = voiceStarts_[n];
        if (s.countdown <= 1) {
            const int record = s.voice;
            UnlinkNode(voiceStartList_, voiceStarts_, n);
            voiceStartList_.Give(voiceStarts_, n);
            StartVoice(record);
        } else {
            --s.countdown;
        }
        n = next;
    }
}

// Among held, unsustained notes inside both ranges, priority 0 picks the lowest key and priority 1
// the highest, keeping the earlier note on a tie. Priority 2 picks the last match in list order.
// Any other priority finds nothing.
bool CVxToneGenerator::FindPriorityNote(int priority, int keyLow, int keyHigh, int velocityLow,
                                        int velocityHigh, int& key, int& velocity) const {
    int found = -1;
    for (int n = heldList_.head; n >= 0; n = heldNotes_[n].next) {
        const HeldNote& h = heldNotes_[n];
        if (h.sustained || h.key < keyLow || h.key > keyHigh || h.velocity < velocityLow ||
            h.velocity > velocityHigh)
            continue;
        if (priority == 0 && (found < 0 || h.key < heldNotes_[found].key))
            found = n;
        else if (priority == 1 && (found < 0 || h.key > heldNotes_[found].key))
            found = n;
        else if (priority == 2)
            found = n;
    }
    if (found < 0 || priority > 2) return false;
    key = heldNotes_[found].key;
    velocity = heldNotes_[found].velocity;
    return true;
}

int CVxToneGenerator::TrackedPitch(const uint8_t* partData, const uint8_t* oscData, int key, int tuning,
                                   bool signedSlope) const {
    const vx::ConstPartData p(partData);
    const int slope = vx::ConstOscData(oscData).pitchSlope();
    // The slope is clamped to a magnitude of 100. Its sign counts only when signedSlope is set.
    const int magnitude = slope < 0 ? (slope < -100 ? 100 : -slope) : (slope > 100 ? 100 : slope);
    int64_t s = PitchSlopeTable[size_t(magnitude)];
    if (signedSlope && slope < 0) s = -s;
    // Relative to key 60 in 128ths of a semitone, like the start pitch of SelectWave.
    const int64_t x = int64_t(tuning) + int64_t(key + transpose + p.transpose()) * 128 - 7680;
    return int((x * s * 2) >> 16);
}

// Legato retune of a part in two passes. The first pass only checks for a voice over the limit and
// returns with tooFar set, leaving every voice unchanged. The second pass sets pitch targets for
// sounding voices and the new key on voices whose start is pending.
void CVxToneGenerator::RetunePart(int part, int key, int velocity, bool signedSlope, bool setVelocity,
                                  bool& tooFar) {
    tooFar = false;
    const uint8_t* partData = vx::ConstPerformanceData(performance_).part(part).data();
    // First every sounding voice of the part is checked, then all are retuned (a voice over the limit
    // retriggers the whole note, so none glides).
    for (int r = voiceList_.head; r >= 0; r = voices_[r].next) {
        const VoiceRecord& rec = voices_[r];
        if (rec.partData != partData || !IsLaneSounding(r)) continue;
        const VoiceBlock& b = blocks_[r / kVoiceLanes];
        const int lane = r % kVoiceLanes;
        const int tuning = TuningOffset(partData, key, false);
        if (TrackedPitch(partData, rec.oscData, key, tuning, signedSlope) - b.startPitchOffset[lane] >
            kGlideLimit) {
            tooFar = true;
            return;
        }
    }
    for (int r = voiceList_.head; r >= 0; r = voices_[r].next) {
        VoiceRecord& rec = voices_[r];
        if (rec.partData != partData) continue;
        if (!IsLaneSounding(r)) {
            // Its start is still pending: it starts on the new key.
            rec.key = key;
            if (setVelocity) {
                rec.velocity = velocity;
                rec.expVelocity = VelocityCurve[size_t(velocity & 0x7F)];
            }
            continue;
        }
        VoiceBlock& b = blocks_[r / kVoiceLanes];
        const int lane = r % kVoiceLanes;
        const int tuning = TuningOffset(partData, key, false);
        b.pitchTarget[lane] =
            TrackedPitch(partData, rec.oscData, key, tuning, signedSlope) - b.startPitchOffset[lane];
        b.centredKey[lane] = 2 * key - 128;
        b.key[lane] = key;
        if (setVelocity) {
            b.velocity[lane] = velocity;
            b.velocityCurve[lane] = VelocityCurve[size_t(velocity & 0x7F)];
        }
        rec.key = key;
    }
}

void CVxToneGenerator::StartMonoNote(int source, int part, int key, int velocity, int sustained) {
    if (!performance_) return;
    const vx::ConstPartData p = vx::ConstPerformanceData(performance_).part(part);
    int first = -1;
    for (int r = voiceList_.head; r >= 0 && first < 0; r = voices_[r].next)
        if (voices_[r].partData == p.data()) first = r;
    const int priority = p.keyPriority();
    // With an existing voice of the part, priority 1 ignores lower keys and priority 0 ignores
    // higher ones; priority 3 always retriggers. Voice mode 3 glides, and retriggers only when the
    // move is too far.
    if (first >= 0 && priority != 3) {
        if (priority == 1 && key < voices_[first].key) return;
        if (priority == 0 && key > voices_[first].key) return;
        if (p.voiceMode() == 3) {
            bool tooFar = false;
            RetunePart(part, key, velocity, false, true, tooFar);
            if (!tooFar) return;
        }
    }
    KillPartNote(source, part, -1);
    AllocateNoteVoices(source, part, key, velocity, sustained);
}

void CVxToneGenerator::ReleasePartRecords(int source, int part, int key) {
    if (!performance_) return;
    // The pedal holds notes only while sustain is down and the part's sustain switch byte is 0.
    const bool pedalHolds =
        ctl_.sustain != 0 && vx::ConstPerformanceData(performance_).part(part).sustainSwitch() == 0;
    for (int r = voiceList_.head; r >= 0;) {
        const int next = voices_[r].next;
        VoiceRecord& rec = voices_[r];
        // key < 0 matches every key of the part and source.
        if (rec.source == source && rec.part == part && (key < 0 || rec.key == key)) {
            if (pedalHolds) {
                rec.sustained = 1;
            } else {
                ReleaseVoice(r);
                // The voice goes to the free list while its envelopes still release, which is why
                // GetFreeVoice prefers silent free voices.
                MoveToFreeList(r);
            }
        }
        r = next;
    }
}

void CVxToneGenerator::ReleasePartNote(int source, int part, int key) {
    ReleasePartRecords(source, part, key);
}

// Counts only active-list voices. Released voices of the same part and source are also cut, but
// not counted.
int CVxToneGenerator::KillPartNote(int source, int part, int key) {
    int freed = 0;
    for (int r = voiceList_.head; r >= 0;) {
        const int next = voices_[r].next;
        const VoiceRecord& rec = voices_[r];
        if (rec.source == source && rec.part == part && (key < 0 || rec.key == key)) {
            KillVoice(r);
            MoveToFreeList(r);
            ++freed;
        }
        r = next;
    }
    // Voices of the part still releasing are cut as well.
    for (int r = voiceList_.freeHead; r >= 0; r = voices_[r].next)
        if (voices_[r].source == source && voices_[r].part == part) KillVoice(r);
    return freed;
}

// Returns false for voices outside the applied count or not in the active list.
bool CVxToneGenerator::FreeVoice(int voice) {
    if (voice < 0 || voice >= appliedVoiceCount_) return false;
    if (!UnlinkNode(voiceList_, voices_, voice)) return false;
    KillVoice(voice);
    voiceList_.Give(voices_, voice);
    return true;
}

void CVxToneGenerator::ReleaseVoice(int voice) {
    if (voice < 0 || voice >= kMaxVoices) return;
    DropVoiceStart(voice);
    ReleaseLaneEnvelopes(voice);
}

// The voice's start is dropped and its sibling links are cleared on both sides before it fades;
// the result is FadeOutLane's.
bool CVxToneGenerator::KillVoice(int voice) {
    if (voice < 0 || voice >= kMaxVoices) return false;
    DropVoiceStart(voice);
    // Out of the note's hard-sync group: the links between this voice and its siblings go on both sides.
    VoiceBlock& b = blocks_[voice / kVoiceLanes];
    const int lane = voice % kVoiceLanes;
    for (int s = 0; s < 4; ++s) {
        const int other = b.sibling[s][lane];
        b.sibling[s][lane] = -1;
        if (other < 0 || other >= kMaxVoices) continue;
        VoiceBlock& ob = blocks_[other / kVoiceLanes];
        for (int t = 0; t < 4; ++t)
            if (ob.sibling[t][other % kVoiceLanes] == voice) ob.sibling[t][other % kVoiceLanes] = -1;
    }
    return FadeOutLane(voice);
}
