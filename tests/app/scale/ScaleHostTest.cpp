/*
 * Exercises ScaleHost, which turns a scale type, key, octave position, octave range, step count
 * and chord mode into notes and chords for keyboard steps and pads, and reports setting changes
 * through ScaleHostEventListener. The fixture wires the listener to a private NotificationCenter.
 * One observer records every notification name along with the host's settings at that moment, so
 * tests can check both the order of posts and the state observers see. The tests cover defaults,
 * step-to-note and chord lookups, raga drones, pad voicings, clamping in setters and Restore, and
 * posting to the default center.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/scale/ScaleHost.h"
#include "app/scale/ScaleHostEventListener.h"
#include "app/scale/ScaleNotifications.h"
#include "platform/foundation/NotificationCenter.h"

namespace vx {
namespace {

using namespace tavo::vmxapp::scale;

// Copies only the first Count notes, so entries past Count never take part in a comparison.
std::vector<int> Notes(const Chord& c) { return std::vector<int>(c.Notes, c.Notes + c.Count); }

// A host whose listener posts to a private center; every notification is recorded with the host state that an
// observer sees when it arrives.
class ScaleHostFixture : public ::testing::Test {
  protected:
    NotificationCenter center;
    ScaleHostEventListener listener{&center};
    ScaleHost host{&listener};
    std::vector<std::string> posted;
    std::vector<ScaleSettings> seen;
    // In these tests an empty name and a null object receive every notification the center posts.
    // The member is declared after host, posted and seen, so all three exist when the observer is
    // added. Settings() is read inside the callback, which captures the state at the moment of
    // posting.
    ObserverToken token = center.addObserver("", nullptr, [this](const Notification& n) {
        EXPECT_EQ(n.object, nullptr);
        EXPECT_TRUE(n.userInfo.empty());
        posted.push_back(n.name);
        seen.push_back(host.Settings());
    });

    void Use(int type, int key, int steps) {
        host.SetScaleType(type);
        host.SetKey(key);
        host.SetScaleStep(steps);
        posted.clear();
        seen.clear();
    }
};

TEST_F(ScaleHostFixture, DefaultState) {
    EXPECT_EQ(host.scaleType(), 0);
    EXPECT_EQ(host.key(), 0);
    EXPECT_EQ(host.octPosition(), 4);
    EXPECT_EQ(host.octRange(), 2);
    EXPECT_EQ(host.scaleSteps(), 12);
    EXPECT_EQ(host.maxScaleSteps(), 12);
    EXPECT_FALSE(host.chordMode());
    EXPECT_EQ(host.voiceCount(), 1);
    EXPECT_TRUE(posted.empty());  // constructing reports nothing

    // Chromatic has 12 steps per octave, so step 13 is octave 1 (12) plus step 1 (semitone 1),
    // giving 13.
    EXPECT_EQ(host.NoteForStep(13, 0), 13);
    const Chord chord = host.ChordForStep(0, 0);
    // The degree-0 chord is the spread maj7 {0, 16, 7, 23}; the host returns it in ascending
    // order.
    EXPECT_EQ(Notes(chord), std::vector<int>({0, 7, 16, 23}));
    EXPECT_EQ(chord.Key, 0);
    EXPECT_EQ(host.PadChordForStep(0, 0).Notes[0], 60);  // position 4 puts step 0 of C at middle C
}

TEST_F(ScaleHostFixture, KeyOfDInIonian) {
    // In D with seven steps, step 7 wraps to step 0 one octave up: 12 + 0 + key 2 = 14. Step 4 is
    // the fifth degree, 7 + 2 = 9, with the dominant spread {0, 16, 7, 22} sorted to {9, 16, 25,
    // 31}.
    Use(KeyboardScaleTypeIonian, 2, 7);
    EXPECT_EQ(host.NoteForStep(7, 0), 14);
    const Chord chord = host.ChordForStep(4, 0);
    EXPECT_EQ(Notes(chord), std::vector<int>({9, 16, 25, 31}));
    EXPECT_EQ(chord.Key, 9);
    const Chord higher = host.ChordForStep(4 + 7, 1);  // one step octave and one given octave up
    // Step 11 is step 4 one octave up, and the octave argument adds another 12, so every note
    // rises by 24.
    EXPECT_EQ(Notes(higher), std::vector<int>({33, 40, 49, 55}));
    EXPECT_EQ(higher.Key, 33);
}

TEST_F(ScaleHostFixture, FewerStepsKeepTheFirstDegreesOfTheOrders) {
    Use(KeyboardScaleTypeIonian, 0, 5);
    // Step notes take the first five degrees of the keyboard order (0 4 5 2 1), sorted to degrees
    // 0 1 2 4 5, whose semitones are 0 2 4 7 9. Step degrees and chord keys take the chord order
    // (0 3 4 5 2) instead, sorted to 0 2 3 4 5, with roots 0 4 5 7 9.
    EXPECT_EQ(host.stepNotes(), std::vector<int>({0, 2, 4, 7, 9}));
    EXPECT_EQ(host.stepDegrees(), std::vector<int>({0, 2, 3, 4, 5}));
    std::vector<int> keys;
    for (const Chord& c : host.stepChords()) keys.push_back(c.Key);
    EXPECT_EQ(keys, std::vector<int>({0, 4, 5, 7, 9}));

    Use(KeyboardScaleTypeChromatic, 0, 7);
    // These are the first seven entries of the chromatic keyboard order 0 7 2 9 4 11 6, sorted.
    EXPECT_EQ(host.stepNotes(), std::vector<int>({0, 2, 4, 6, 7, 9, 11}));
}

TEST_F(ScaleHostFixture, StepCountIsRememberedAcrossScales) {
    host.SetScaleType(KeyboardScaleTypeIonian);
    host.SetScaleStep(12);
    // Ionian has seven degrees, so a request for 12 is stored as 7, and that 7 survives the switch
    // back to chromatic.
    EXPECT_EQ(host.scaleSteps(), 7);
    EXPECT_EQ(host.maxScaleSteps(), 7);
    host.SetScaleType(KeyboardScaleTypeChromatic);
    EXPECT_EQ(host.scaleSteps(), 7);

    host.SetScaleStep(12);
    host.SetScaleType(KeyboardScaleTypeOctave);
    // Here the 12 was set under chromatic. Octave shows one step, yet the 12 returns after
    // switching back to chromatic.
    EXPECT_EQ(host.scaleSteps(), 1);
    EXPECT_EQ(host.maxScaleSteps(), 12);
    EXPECT_EQ(host.stepNotes().size(), 1u);
    host.SetScaleType(KeyboardScaleTypeChromatic);
    EXPECT_EQ(host.scaleSteps(), 12);
}

TEST_F(ScaleHostFixture, RagaDroneFollowsTheKeyOnly) {
    Use(KeyboardScaleTypeRagaBhairav, 0, 7);
    Chord chord = host.ChordForStep(0, 1);
    // The degree note moves with the octave argument (0 + 12) while the drone notes 36, 43, 52
    // stay put. The key shifts all four notes: key 5 gives 17, 41, 48, 57.
    EXPECT_EQ(Notes(chord), std::vector<int>({12, 36, 43, 52}));
    EXPECT_EQ(chord.Key, 12);
    host.SetKey(5);
    chord = host.ChordForStep(0, 1);
    EXPECT_EQ(Notes(chord), std::vector<int>({17, 41, 48, 57}));
    EXPECT_EQ(chord.Key, 17);

    // Coinciding notes are removed: the degree note lands on the lowest drone note.
    host.SetKey(0);
    // With octave 3 the degree note becomes 36, the same as the lowest drone note, so three notes
    // remain and the key is 36.
    chord = host.ChordForStep(0, 3);
    EXPECT_EQ(Notes(chord), std::vector<int>({36, 43, 52}));
    EXPECT_EQ(chord.Count, 3);
    EXPECT_EQ(chord.Key, 36);
}

TEST_F(ScaleHostFixture, PadChords) {
    // With Interval5th, two steps and four voices, step 1 is the fifth voiced as {7, 12, 19, 24}.
    // Octave position 4 adds 60 to it, and the explicit octave 3 adds 48 instead.
    Use(KeyboardScaleTypeInterval5th, 0, 2);
    host.SetVoiceCount(4);
    EXPECT_EQ(Notes(host.PadChordForStep(1, 0)), std::vector<int>({67, 72, 79, 84}));
    EXPECT_EQ(Notes(host.PadChordForStepInOctave(1, 0, 3)), std::vector<int>({55, 60, 67, 72}));
    EXPECT_EQ(Notes(host.PadChordForStep(3, 0)), std::vector<int>({79, 84, 91, 96}));  // carries an octave

    Use(KeyboardScaleTypeRagaBhairav, 0, 7);
    // The library voices raga degree 1 at variation -2 as {1, 28, 36}. Adding 60 to the degree
    // note only and sorting gives {28, 36, 61}.
    host.SetVoiceCount(3);
    // Degree 1 (step 1) with the drone row of variation -2: only the degree note moves with the octave.
    EXPECT_EQ(Notes(host.PadChordForStep(1, -2)), std::vector<int>({28, 36, 61}));

    // The voice count is 1..4 and the variation stays within -voices..voices: nothing reads past a table.
    host.SetVoiceCount(9);
    EXPECT_EQ(host.voiceCount(), 4);
    // Variation 40 is held to the voice count 4, so it voices the same chord as variation 4.
    EXPECT_EQ(Notes(host.PadChordForStep(0, 40)), Notes(host.PadChordForStep(0, 4)));
    host.SetVoiceCount(0);
    EXPECT_EQ(host.voiceCount(), 1);
    EXPECT_TRUE(posted.empty());  // the voice count is not reported
}

// For every scale and every step count, the pads' walks upwards from step 0 rise strictly.
TEST_F(ScaleHostFixture, PadWalksRiseForEveryScaleAndStepCount) {
    // For each scale and each step count from 1 to its degree count, walks 3 × steps steps and
    // compares each with the one before. Sorted notes with no equal neighbours mean no chord
    // repeats a note.
    for (int type = 0; type < ScaleHost::kScaleCount; ++type) {
        host.SetScaleType(type);
        for (int steps = 1; steps <= host.GetDegreeCount(); ++steps) {
            host.SetScaleStep(steps);
            ASSERT_EQ(host.stepChords().size(), static_cast<size_t>(steps));
            for (int step = 1; step < 3 * steps; ++step) {
                ASSERT_GT(host.NoteForStep(step, 0), host.NoteForStep(step - 1, 0)) << type << "/" << steps;
                ASSERT_GT(host.ChordForStep(step, 0).Key, host.ChordForStep(step - 1, 0).Key) << type;
                const Chord chord = host.ChordForStep(step, 0);
                ASSERT_TRUE(std::is_sorted(chord.Notes, chord.Notes + chord.Count));
                ASSERT_EQ(std::adjacent_find(chord.Notes, chord.Notes + chord.Count),
                          chord.Notes + chord.Count);
            }
        }
    }
}

// Eight setter calls post seven names. The repeated SetKey(0) posts again although nothing
// changed, and SetVoiceCount posts nothing.
TEST_F(ScaleHostFixture, EverySetterPostsItsNotificationEvenWhenUnchanged) {
    host.SetScaleType(0);
    host.SetKey(0);
    host.SetOctPosition(4);
    host.SetOctRange(2);
    host.SetScaleStep(12);
    host.SetChordMode(false);
    host.SetKey(0);
    host.SetVoiceCount(2);
    EXPECT_EQ(posted,
              (std::vector<std::string>{ScaleScaleChangedNotification, ScaleKeyChangedNotification,
                                        ScaleOctPositionChangedNotification, ScaleOctRangeChangedNotification,
                                        ScaleScaleStepChangedNotification, ScaleChordModeChangedNotification,
                                        ScaleKeyChangedNotification}));
}

TEST_F(ScaleHostFixture, ObserversSeeTheNewState) {
    host.SetScaleStep(5);
    host.SetScaleType(KeyboardScaleTypeIonian);  // the steps change too, but only the scale change is posted
    host.SetKey(7);
    ASSERT_EQ(posted.size(), 3u);
    EXPECT_EQ(posted[1], ScaleScaleChangedNotification);
    // Each entry of seen was read inside its notification, so these values show the host had
    // already stored the new state when it posted.
    EXPECT_EQ(seen[0].scaleSteps, 5);
    EXPECT_EQ(seen[1].scaleType, KeyboardScaleTypeIonian);
    EXPECT_EQ(seen[1].scaleSteps, 5);
    EXPECT_EQ(seen[2].key, 7);
}

// Each field is clamped into its range. The scale type 99 becomes 34 and -3 becomes 0, the key
// goes into 0..11, the octave position into 0..7 and the octave range into 1..4. The step count
// goes into 1 up to the scale's degree count, so 12 under Ionian becomes 7.
TEST_F(ScaleHostFixture, RestoreClampsDamagedSettings) {
    const struct {
        ScaleSettings saved;
        ScaleSettings used;
    } cases[] = {
        {{99, 40, 12, 9, 0, true}, {34, 11, 7, 4, 1, true}},
        {{-3, -1, -2, 0, -8, false}, {0, 0, 0, 1, 1, false}},
        {{KeyboardScaleTypeIonian, 2, 3, 2, 12, false}, {KeyboardScaleTypeIonian, 2, 3, 2, 7, false}},
    };
    for (const auto& c : cases) {
        posted.clear();
        host.Restore(c.saved);
        const ScaleSettings s = host.Settings();
        EXPECT_EQ(s.scaleType, c.used.scaleType);
        EXPECT_EQ(s.key, c.used.key);
        EXPECT_EQ(s.octPosition, c.used.octPosition);
        EXPECT_EQ(s.octRange, c.used.octRange);
        EXPECT_EQ(s.scaleSteps, c.used.scaleSteps);
        EXPECT_EQ(s.chordMode, c.used.chordMode);
        // Restore posts one notification per setting, six for every case.
        EXPECT_EQ(posted.size(), 6u);
        // The lookups work on whatever was restored.
        EXPECT_GE(host.NoteForStep(5, 0), 0);
        EXPECT_GE(host.ChordForStep(5, 0).Count, 1);
        EXPECT_GE(host.PadChordForStep(5, 0).Count, 1);
    }
    // Setters called directly keep the scale index and the step count usable too.
    host.SetScaleType(35);
    EXPECT_EQ(host.scaleType(), 34);
    host.SetScaleStep(0);
    EXPECT_EQ(host.scaleSteps(), 1);
    host.SetKey(0);
    EXPECT_EQ(host.NoteForStep(-1, 0),
              -12);  // a negative step carries downwards instead of indexing before 0
}

TEST_F(ScaleHostFixture, RestoringTheFreshSettingsIsTheSessionReset) {
    // Restoring a default-constructed ScaleSettings brings back scale 0 with 12 steps and chord
    // mode off, posting the same six names as any Restore.
    host.Restore({KeyboardScaleTypeSpanish, 3, 1, 4, 5, true});
    posted.clear();
    host.Restore(ScaleSettings{});
    EXPECT_EQ(posted, (std::vector<std::string>{
                          ScaleScaleChangedNotification, ScaleKeyChangedNotification,
                          ScaleOctPositionChangedNotification, ScaleOctRangeChangedNotification,
                          ScaleScaleStepChangedNotification, ScaleChordModeChangedNotification}));
    const ScaleSettings s = host.Settings();
    EXPECT_EQ(s.scaleType, 0);
    EXPECT_EQ(s.scaleSteps, 12);
    EXPECT_EQ(host.maxScaleSteps(), 12);
    EXPECT_FALSE(s.chordMode);
}

TEST(ScaleHostEventListener, PostsToTheDefaultCenter) {
    std::vector<std::string> names;
    ObserverToken token = NotificationCenter::defaultCenter().addObserver(
        ScaleOctRangeChangedNotification, nullptr, [&](const Notification& n) { names.push_back(n.name); });
    // A listener built without a center posts to NotificationCenter::defaultCenter(); the observer
    // above listens only for the octave-range name.
    ScaleHostEventListener listener;
    ScaleHost host(&listener);
    host.SetOctRange(3);
    EXPECT_EQ(names, std::vector<std::string>({ScaleOctRangeChangedNotification}));
}

}  // namespace
}  // namespace vx
