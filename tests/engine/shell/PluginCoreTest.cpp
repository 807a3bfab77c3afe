// Listener broadcast order and registration, the core's critical section, and the value-mapping functions.

#include <gtest/gtest.h>

#include <future>
#include <string>
#include <type_traits>
#include <vector>

#include "engine/base/CVxPfwCriticalSection.h"
#include "engine/base/ValueMapping.h"
#include "engine/shell/CVxPfwAudioPlugin.h"

namespace {

// Overrides only getUniqueID, so every other call made on it below runs the base class's own
// behaviour.
class TestCore : public CVxPfwAudioPlugin {
  public:
    int32_t getUniqueID() override { return 1; }
};

// Each callback appends the listener's name, a letter and the arguments to one shared log, so a
// single vector shows the order of calls across listeners and notifications. ParameterChanged(…,
// 0, 2, 9, …) logs "V029": the digits run together and the float value is not recorded.
struct Recorder : CPfwAudioPluginListener {
    Recorder(std::string n, std::vector<std::string>* log) : name(std::move(n)), log(log) {}
    void ProgramChanged(CVxPfwAudioPlugin*, int p) override {
        log->push_back(name + ":P" + std::to_string(p));
    }
    void ParameterChanged(CVxPfwAudioPlugin*, int g, int i, int t, float) override {
        log->push_back(name + ":V" + std::to_string(g) + std::to_string(i) + std::to_string(t));
    }
    void BankChanged(CVxPfwAudioPlugin*, int b) override { log->push_back(name + ":B" + std::to_string(b)); }
    std::string name;
    std::vector<std::string>* log;
};

// Registers a further listener while being notified; the walk still visits the original count.
struct Grower : CPfwAudioPluginListener {
    Grower(CVxPfwAudioPlugin* c, CPfwAudioPluginListener* extra) : core(c), extra(extra) {}
    void ProgramChanged(CVxPfwAudioPlugin*, int) override {
        ++calls;
        // One call registers the extra listener 64 times. With the two listeners already present,
        // the count becomes 66.
        for (int i = 0; i < 64; ++i) core->addListener(extra);
    }
    CVxPfwAudioPlugin* core;
    CPfwAudioPluginListener* extra;
    int calls = 0;
};

// With an empty list, notifying and updating the display must return without effect and leave the
// count at zero.
TEST(PluginListeners, NoListenersDoesNothing) {
    TestCore core;
    core.notifyProgramChanged(3);
    core.updateDisplay();
    EXPECT_EQ(core.listenerCount(), 0);
}

// For each of the three notification kinds, the listeners are called in reverse order of
// registration: C, then B, then A.
TEST(PluginListeners, LastRegisteredHearsFirst) {
    TestCore core;
    std::vector<std::string> log;
    Recorder a("A", &log), b("B", &log), c("C", &log);
    core.addListener(&a);
    core.addListener(&b);
    core.addListener(&c);
    core.notifyProgramChanged(7);
    core.notifyParameterChanged(0, 2, 9, 0.5f);
    core.notifyBankChanged(4);
    EXPECT_EQ(log, (std::vector<std::string>{"C:P7", "B:P7", "A:P7", "C:V029", "B:V029", "A:V029", "C:B4",
                                             "B:B4", "A:B4"}));
}

// The same listener can be added twice and is then called once per registration. The registrations
// are A, B, A, so the reverse walk logs A (second), B, A (first). Removing a listener that was
// never added returns false and leaves the count at 3.
TEST(PluginListeners, DuplicateRegistrationAndRemoval) {
    TestCore core;
    std::vector<std::string> log;
    Recorder a("A", &log), b("B", &log), stranger("X", &log);
    EXPECT_TRUE(core.addListener(&a));
    EXPECT_TRUE(core.addListener(&b));
    EXPECT_TRUE(core.addListener(&a));
    core.notifyProgramChanged(1);
    EXPECT_EQ(log, (std::vector<std::string>{"A:P1", "B:P1", "A:P1"}));

    EXPECT_FALSE(core.removeListener(&stranger));
    EXPECT_EQ(core.listenerCount(), 3);
    // The earlier registration goes: B is now first, A last.
    EXPECT_TRUE(core.removeListener(&a));
    // The log is cleared so that only the walk after the removal is compared.
    log.clear();
    core.notifyProgramChanged(2);
    EXPECT_EQ(log, (std::vector<std::string>{"A:P2", "B:P2"}));
}

// Grower is registered last, so it is called first. It adds 64 listeners during the walk, yet it
// runs once and only A:P5 is logged. The walk therefore covers just the two listeners present when
// it began.
TEST(PluginListeners, ListenerThatRegistersOthersDoesNotBreakTheWalk) {
    TestCore core;
    std::vector<std::string> log;
    Recorder a("A", &log), extra("E", &log);
    Grower g(&core, &extra);
    core.addListener(&a);
    core.addListener(&g);
    core.notifyProgramChanged(5);
    EXPECT_EQ(g.calls, 1);
    EXPECT_EQ(log, (std::vector<std::string>{"A:P5"}));
    EXPECT_EQ(core.listenerCount(), 66);
}

// These are the base class values: parameter 0, one group, one program and one bank, 44100 Hz,
// block size 1, no data parameter, and a null bank chunk is refused.
TEST(PluginCore, BaseDefaults) {
    TestCore core;
    EXPECT_EQ(core.getParameter(0, 0), 0.0f);
    EXPECT_EQ(core.getNumParameterGroups(), 1);
    EXPECT_EQ(core.getNumPrograms(), 1);
    EXPECT_EQ(core.getNumBanks(), 1);
    EXPECT_EQ(core.getSampleRate(), 44100.0f);
    EXPECT_EQ(core.getBlockSize(), 1);
    EXPECT_EQ(core.getDataParameter(0, 0), nullptr);
    EXPECT_FALSE(core.setBankChunk(nullptr, 0));
    // The buffer is pre-filled so the test can see that GetApplicationDataDirectory leaves it
    // untouched.
    char buf[8] = "keep";
    GetApplicationDataDirectory(buf, 8, "TAVO", "VELMORANTIX", 0);
    EXPECT_STREQ(buf, "keep");
}

// Recursive for the thread that holds it; other threads wait until the last Unlock.
TEST(CriticalSection, RecursiveForItsOwnerOnly) {
    // The section cannot be copied and can be deleted through a base pointer.
    static_assert(!std::is_copy_constructible_v<CVxPfwCriticalSection>);
    static_assert(std::has_virtual_destructor_v<CVxPfwCriticalSection>);
    CVxPfwCriticalSection section;
    // Each probe runs TryLock on a new thread and unlocks at once if it got the lock, so the probe
    // leaves the section as it was. The call to .get() waits for that thread.
    auto otherThreadGetsIt = [&] {
        return std::async(std::launch::async,
                          [&] {
                              const bool got = section.TryLock();
                              if (got) section.Unlock();
                              return got;
                          })
            .get();
    };
    section.Lock();
    section.Lock();  // the same thread again: no wait
    EXPECT_FALSE(otherThreadGetsIt());
    section.Unlock();
    EXPECT_FALSE(otherThreadGetsIt());  // still held once
    section.Unlock();
    EXPECT_TRUE(otherThreadGetsIt());
    {
        CVxPfwCriticalSectionLock scoped(&section);
        EXPECT_FALSE(otherThreadGetsIt());
    }
    EXPECT_TRUE(otherThreadGetsIt());
    CVxPfwCriticalSectionLock none(nullptr);  // no section: no lock, no crash
}

// Expected values: 128 steps map 1.0 to 127 and clamp -0.5 to 0; 4 steps with offset 2 map 0.5 to
// 4. StepToNormalized clamps steps outside 0..127 to 0 or 1.
TEST(ValueMapping, StepConversions) {
    struct Case {
        int steps, offset;
        float x;
        int expect;
    };
    for (const Case& c : {Case{128, 0, 1.0f, 127}, Case{128, 0, -0.5f, 0}, Case{4, 2, 0.5f, 4}})
        EXPECT_EQ(NormalizedToStep(c.steps, c.offset, c.x), c.expect) << c.steps << " " << c.x;
    struct Back {
        int step;
        float expect;
    };
    for (const Back& b : {Back{0, 0.0f}, Back{127, 1.0f}, Back{-1, 0.0f}, Back{200, 1.0f}})
        EXPECT_EQ(StepToNormalized(b.step, 128, 0), b.expect) << b.step;
    for (const Case& c : {Case{128, 0, 0.5f, 63}, Case{100, 0, 1.0f, 99}, Case{101, 0, 0.0f, 0}})
        EXPECT_EQ(NormalizedToStepBiased(c.steps, c.offset, c.x), c.expect) << c.steps << " " << c.x;
    EXPECT_FLOAT_EQ(NormalizeValue(5.0f, 0.0f, 10.0f), 0.5f);
    EXPECT_FLOAT_EQ(NormalizeValue(15.0f, 0.0f, 10.0f), 1.5f);  // not clamped
}

}  // namespace
