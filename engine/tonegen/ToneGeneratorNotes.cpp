// Note on and off, the held-note list, delayed notes, the sustain pedal, resets and audition notes.

#include "engine/records/PartData.h"
#include "engine/records/PerformanceData.h"
#include "engine/tonegen/CVxToneGenerator.h"
#include "engine/tonegen/NoteLists.h"

namespace {
constexpr int kParts = 8;
vx::ConstPartData PartOf(const uint8_t* performance, int part) {
    return vx::ConstPerformanceData(performance).part(part);
}
}  // namespace

// ---- Lists ----

void CVxToneGenerator::ResetVoiceLists() {
    // ResetPoolOf rebuilds the free chain for the applied voice count first. The loop below then
    // clears every record of the pool but keeps that chain's links, giving each record its own
    // index as voice and -1 for source, part, key and siblings.
    ResetPoolOf(voiceList_, voices_, appliedVoiceCount_);
    for (int i = 0; i < kPoolSize; ++i) {
        VoiceRecord& r = voices_[i];
        const int next = r.next;
        r = VoiceRecord{};
        r.next = next;
        r.voice = i;
        r.source = r.part = r.key = -1;
        for (int& s : r.siblings) s = -1;
    }
    ResetPoolOf(heldList_, heldNotes_, appliedVoiceCount_);
    held_ = HeldNoteSummary{};
}

void CVxToneGenerator::ResetDelayedNotes() { ResetPoolOf(delayedList_, delayedNotes_, appliedVoiceCount_); }

void CVxToneGenerator::ResetVoiceStarts() { ResetPoolOf(voiceStartList_, voiceStarts_, appliedVoiceCount_); }

// ---- Held notes ----

void CVxToneGenerator::RecomputeHeldSummary() {
    // An empty list leaves highest at -1 and lowest at 128, so any key replaces them. lastKey is
    // the key of the last node: held 60, 48, 72 gives highest 72, lowest 48 and last 72.
    held_.count = heldList_.count;
    held_.highestKey = -1;
    held_.lowestKey = 128;
    held_.lastKey = -1;
    for (int n = heldList_.head; n >= 0; n = heldNotes_[n].next) {
        const int k = heldNotes_[n].key;
        if (k > held_.highestKey) held_.highestKey = k;
        if (k < held_.lowestKey) held_.lowestKey = k;
        held_.lastKey = k;
    }
}

void CVxToneGenerator::HeldNoteOn(int key, int velocity) {
    if (key > held_.highestKey) held_.highestKey = key;
    if (key < held_.lowestKey) held_.lowestKey = key;
    held_.lastKey = key;
    int n = heldList_.Take(heldNotes_);
    if (n >= 0) {
        heldList_.Append(heldNotes_, n);
        heldNotes_[n].key = key;
        heldNotes_[n].velocity = velocity;
        heldNotes_[n].sustained = 0;
        RecomputeHeldSummary();
        return;
    }
    // Pool exhausted: the oldest node is reused (the summary stays as just set).
    n = RecycleHead(heldList_, heldNotes_);
    if (n < 0) return;  // no pool at all (voice count 0)
    heldNotes_[n].key = key;
    heldNotes_[n].velocity = velocity;
    heldNotes_[n].sustained = 0;
}

void CVxToneGenerator::HeldNoteOff(int key) {
    const bool pedal = ctl_.sustain != 0;
    // The next link is read before the node can go back to the pool. Without the pedal every press
    // of the key is removed; with it, at most one press is marked, and marking stops the scan.
    for (int n = heldList_.head; n >= 0;) {
        const int next = heldNotes_[n].next;
        HeldNote& h = heldNotes_[n];
        if (h.key == key) {
            if (pedal) {
                // The pedal keeps one press of the key; a press it already keeps is passed over, so that a
                // second press released under the pedal is kept as well instead of staying held for good.
                if (!h.sustained) {
                    h.sustained = 1;
                    break;
                }
            } else {
                UnlinkNode(heldList_, heldNotes_, n);
                heldList_.Give(heldNotes_, n);
            }
        }
        n = next;
    }
    RecomputeHeldSummary();
}

void CVxToneGenerator::ReleaseSustainedHeldNotes() {
    for (int n = heldList_.head; n >= 0;) {
        const int next = heldNotes_[n].next;
        if (heldNotes_[n].sustained) {
            UnlinkNode(heldList_, heldNotes_, n);
            heldList_.Give(heldNotes_, n);
        }
        n = next;
    }
    RecomputeHeldSummary();
}

// ---- Note on and off ----

void CVxToneGenerator::NoteOn(int key, int velocity, int offset) {
    if (key < 0 || key > 127 || velocity < 0 || velocity > 127) return;
    if (velocity == 0) {
        // A note on without velocity is a note off; no zone takes velocity 0, and the effect sources were
        // just set by the note off (key down stays 0 when nothing is held).
        NoteOff(key, offset);
        return;
    }
    HeldNoteOn(key, velocity);
    // The keyboard source comes from the highest held key. Keys up to 36 give 0 and each key above
    // adds 2, capped at 127: highest 60 gives 48/127, and highest 100 gives 128, stored as 127.
    const int highest = held_.highestKey < 36 ? 36 : held_.highestKey;
    const int keyboard = highest * 2 - 72 < 127 ? highest * 2 - 72 : 127;
    FxSource(kFxKeyboard, offset, float(keyboard) / 127.0f);
    // The velocity source goes through the squared curve: velocity 64 gives 32/127.
    FxSource(kFxVelocity, offset, float(VelocityCurve[size_t(velocity)]) / 127.0f);
    FxSource(kFxKeyDown, offset, 1.0f);
    if (!performance_) return;
    for (int part = 0; part < kParts; ++part) {
        const vx::ConstPartData p = PartOf(performance_, part);
        // A part plays the key only if its program byte is at most 34 and it is active and not
        // muted (mutes are ignored during an audition). Key, velocity and the transposed key must
        // all fall in range. A part with a delay queues the note instead.
        if (p.u8(vx::ConstPartData::kProgram) > 34 || !p.active()) continue;
        if (!auditionFlag && ((partMuteMask >> part) & 1)) continue;
        if (key < p.keyLow() || key > p.keyHigh()) continue;
        if (velocity < p.velocityLow() || velocity > p.velocityHigh()) continue;
        const int transposed = key + p.transpose();
        if (transposed < 0 || transposed > 127) continue;
        if (p.delay() != 0)
            QueueDelayedNote(0, part, key, velocity, 0, p.delay());
        else
            StartPartNote(0, part, key, velocity, 0);
    }
}

void CVxToneGenerator::StartPartNote(int source, int part, int key, int velocity, int sustained) {
    if (!performance_) return;
    // Voice mode 1 allocates voices per note; every other mode goes through StartMonoNote.
    if (PartOf(performance_, part).voiceMode() == 1)
        AllocateNoteVoices(source, part, key, velocity, sustained);
    else
        StartMonoNote(source, part, key, velocity, sustained);
}

void CVxToneGenerator::NoteOff(int key, int offset) {
    if (key < 0 || key > 127) return;
    // The held list and the delayed notes are updated first, so the key-down and keyboard sources
    // reflect the keys still held.
    HeldNoteOff(key);
    CancelDelayedNotes(key);
    if (held_.count == 0) {
        FxSource(kFxKeyDown, offset, 0.0f);
    } else {
        const int highest = held_.highestKey < 36 ? 36 : held_.highestKey;
        const int keyboard = highest * 2 - 72 < 127 ? highest * 2 - 72 : 127;
        FxSource(kFxKeyboard, offset, float(keyboard) / 127.0f);
    }
    if (!performance_) return;
    for (int part = 0; part < kParts; ++part) {
        const vx::ConstPartData p = PartOf(performance_, part);
        const int mode = p.voiceMode();
        if (mode == 1) {
            ReleasePartNote(0, part, key);
            continue;
        }
        int n = 0, v = 0;
        // Outside mode 1, the part falls back to a remaining note that FindPriorityNote picks by
        // its key priority within its key and velocity ranges. With none left, its records are
        // released.
        if (!FindPriorityNote(p.keyPriority(), p.keyLow(), p.keyHigh(), p.velocityLow(), p.velocityHigh(), n,
                              v)) {
            ReleasePartRecords(0, part, -1);
            continue;
        }
        // Mode 3 first tries to retune the sounding part to that note. Only when RetunePart
        // reports it too far does control fall through to killing and reallocating.
        if (mode == 3) {
            bool tooFar = false;
            RetunePart(part, n, v, true, false, tooFar);
            if (!tooFar) continue;
        }
        // A new note is allocated only when KillPartNote returns more than zero for the released
        // key.
        if (KillPartNote(0, part, key) > 0) AllocateNoteVoices(0, part, n, v, 0);
    }
}

void CVxToneGenerator::AllNotesOff() {
    // Each key goes through NoteOff, so a pressed sustain pedal still keeps notes rather than
    // cutting them.
    for (int k = 0; k < 128; ++k) NoteOff(k, 0);
}

// ---- Delayed notes ----

void CVxToneGenerator::QueueDelayedNote(int source, int part, int key, int velocity, int sustained,
                                        int delay) {
    const int n = TakeOrRecycle(delayedList_, delayedNotes_);
    // A negative node means none could be had, and the note is dropped.
    if (n < 0) return;
    DelayedNote& d = delayedNotes_[n];
    d.source = source;
    d.part = part;
    d.key = key;
    d.velocity = velocity;
    d.sustained = sustained;
    d.delay = delay & 0xFFFF;
}

void CVxToneGenerator::ProcessDelayedNotes() {
    for (int n = delayedList_.head; n >= 0;) {
        const int next = delayedNotes_[n].next;
        DelayedNote& d = delayedNotes_[n];
        // A delay of d starts the note on the d-th call: d = 3 counts 3, 2, and starts on the
        // third call. The entry is copied before its node returns to the pool.
        if (d.delay <= 1) {
            const DelayedNote due = d;
            UnlinkNode(delayedList_, delayedNotes_, n);
            delayedList_.Give(delayedNotes_, n);
            StartPartNote(due.source, due.part, due.key, due.velocity, due.sustained);
        } else {
            --d.delay;
        }
        n = next;
    }
}

void CVxToneGenerator::CancelDelayedNotes(int key) {
    const bool pedal = ctl_.sustain != 0;
    int keptParts = 0;  // parts whose pending press of the key the pedal already keeps in this scan
    for (int n = delayedList_.head; n >= 0;) {
        const int next = delayedNotes_[n].next;
        DelayedNote& d = delayedNotes_[n];
        if (d.key == key) {
            // The pedal holds a pending note only for parts whose sustainSwitch reads 0; for other
            // parts the pending press is dropped as if no pedal were down.
            const bool pedalHolds =
                pedal && performance_ && PartOf(performance_, d.part).sustainSwitch() == 0;
            if (pedalHolds) {
                // One press per part is kept by the pedal; every part's pending note of the key is covered,
                // so no part starts a note whose key is up and that nothing would release.
                if (!d.sustained && !((keptParts >> d.part) & 1)) {
                    d.sustained = 1;
                    keptParts |= 1 << d.part;
                }
            } else {
                UnlinkNode(delayedList_, delayedNotes_, n);
                delayedList_.Give(delayedNotes_, n);
            }
        }
        n = next;
    }
}

void CVxToneGenerator::DropSustainedDelayedNotes() {
    for (int n = delayedList_.head; n >= 0;) {
        const int next = delayedNotes_[n].next;
        // These keys were released while the pedal was down, so their notes are dropped and never
        // start.
        if (delayedNotes_[n].sustained) {
            UnlinkNode(delayedList_, delayedNotes_, n);
            delayedList_.Give(delayedNotes_, n);
        }
        n = next;
    }
}

// ---- Sustain and resets ----

void CVxToneGenerator::ReleaseSustainedVoices() {
    for (int r = voiceList_.head; r >= 0;) {
        const int next = voices_[r].next;
        // The next link is read first because MoveToFreeList relinks the record.
        if (voices_[r].sustained) {
            ReleaseVoice(r);
            MoveToFreeList(r);
        }
        r = next;
    }
}

void CVxToneGenerator::AllSoundOff() {
    CVxPfwCriticalSectionLock lock(coreLock_);
    AllSoundOffUnlocked();
}

// The unlocked form is the one the MIDI all-sound-off entry calls. Lists, controllers, delayed
// notes and voice starts are reset before every applied voice is killed.
void CVxToneGenerator::AllSoundOffUnlocked() {
    ResetVoiceLists();
    ResetControllers();
    ResetDelayedNotes();
    ResetVoiceStarts();
    for (int v = 0; v < appliedVoiceCount_; ++v) KillVoice(v);
}

void CVxToneGenerator::ResetAll() {
    CVxPfwCriticalSectionLock lock(coreLock_);
    // Sustained held notes go first, then every key gets a note off. Voices and delayed notes the
    // pedal still holds are then released, and only after that is everything cleared and the voice
    // states reset.
    ReleaseSustainedHeldNotes();
    for (int k = 0; k < 128; ++k) NoteOff(k, 0);
    ReleaseSustainedVoices();
    DropSustainedDelayedNotes();
    AllSoundOffUnlocked();
    ResetVoiceStates();
}

// ---- Audition ----

bool CVxToneGenerator::AuditionNote(int key, int velocity, bool chord) {
    if (key < 0 || key > 127 || velocity < 0 || velocity > 127) return false;
    CVxPfwCriticalSectionLock lock(coreLock_);
    // Chord offsets in semitones from the key. Keys above 127 are skipped, so key 120 sounds only
    // 120 and 124.
    static constexpr int kChord[] = {0, 4, 7, 11};
    const int keys = chord ? 4 : 1;
    if (velocity > 0) {
        // The lock makes ExecuteMidiEntry ignore MIDI note ons, bank changes and program changes
        // during the audition, and the flag lets muted parts sound. Both are cleared only after
        // the release.
        auditionLock_ = 1;
        auditionFlag = 1;
        for (int i = 0; i < keys; ++i)
            if (key + kChord[i] <= 127) NoteOn(key + kChord[i], velocity, 0);
    } else {
        for (int i = 0; i < keys; ++i)
            if (key + kChord[i] <= 127) NoteOff(key + kChord[i], 0);
        auditionFlag = 0;
        auditionLock_ = 0;
    }
    return true;
}
