// The performance list on the real engine: its sections and names, the MIDI a choice sends and what the
// engine makes of it, and how the list follows the engine.
#include <gtest/gtest.h>

#include <vector>

#include "engine/host/CVxHost.h"
#include "engine/shell/CPfwAudioPluginListener.h"
#include "engine/shell/CVXCore.h"
#include "platform/uikit/UILabel.h"
#include "platform/uikit/UITableViewCell.h"
#include "tests/support/EnginePage.h"
#include "tests/support/Screens.h"
#include "ui/main/browser/VMXPerformanceBrowserViewController.h"
#include "ui/shared/BankNames.h"

namespace vx {
namespace {

// Every MIDI message the engine processed.
struct MidiSeen : CPfwAudioPluginListener {
    // Keeps the status and both data bytes of each message in the order the engine processed them;
    // the other arguments are dropped, so the tests compare only these three values.
    void MidiEventProcessed(CVxPfwAudioPlugin*, int status, int data1, int data2, int, bool) override {
        messages.push_back({status, data1, data2});
    }
    std::vector<std::vector<int>> messages;
};

// The listener is attached before the list is shown, so the first choice's messages are caught.
// The destructor detaches it first, because members go in reverse order and `seen` is destroyed
// before `page` and its engine.
struct ListPage {
    explicit ListPage(const DeviceProfile& profile = DeviceProfile::tablet()) : page(profile) {
        page.core()->addListener(&seen);
        list = std::make_shared<VMXPerformanceBrowserViewController>();
        page.show(list);
        // Laying out now gives the table its rows and row rectangles before any test asks for
        // them.
        page.host.window()->layoutIfNeeded();
    }
    ~ListPage() { page.core()->removeListener(&seen); }
    // Empty when no row is selected, which is why the tests assert it before reading the value.
    std::optional<NSIndexPath> selected() const { return list->tableView()->indexPathForSelectedRow(); }
    // Whether the row's middle is in the middle of the table (as far as the list reaches).
    bool rowInTheMiddle(int bank, int program) {
        UITableView* t = list->tableView();
        const CGRect row = t->rectForRowAtIndexPath(NSIndexPath::indexPathForRow(program, bank));
        // Row middle at 1000 in a table 600 high wants an offset of 700. Clamping to the table's
        // offset range lets rows near either end pass, since they can never reach the middle. Half
        // a point is allowed either way.
        const double wanted = CGRectGetMidY(row) - t->bounds().size.height / 2;
        const double clamped = std::clamp(wanted, t->minimumContentOffset().y, t->maximumContentOffset().y);
        return std::fabs(t->contentOffset().y - clamped) < 0.5;
    }
    void choose(int bank, int program) {
        // The row is selected and scrolled to the middle first, so it is laid out on screen when
        // the touch comes. The tap lands 40 points in, on the row's middle, converted to window
        // coordinates for the host.
        page.host.window()->layoutIfNeeded();
        list->tableView()->selectRowAtIndexPath(NSIndexPath::indexPathForRow(program, bank), false,
                                                UITableViewScrollPositionMiddle);
        page.host.window()->layoutIfNeeded();
        const CGRect row =
            list->tableView()->rectForRowAtIndexPath(NSIndexPath::indexPathForRow(program, bank));
        page.host.tap(list->tableView()->convertPointToView(CGPointMake(40, CGRectGetMidY(row)), nullptr));
        // Lets the work queued by the tap run before the test looks.
        page.host.runPending();
    }

    test::EnginePage page;
    MidiSeen seen;
    std::shared_ptr<VMXPerformanceBrowserViewController> list;
};

TEST(PerformanceBrowser, ListsEveryBankWithItsPerformancesAndItsShortNameInTheIndex) {
    ListPage l;
    UITableView* t = l.list->tableView();
    // Twenty-one banks of fifty performances each.
    EXPECT_EQ(t->numberOfSections(), 21);
    for (int bank = 0; bank < 21; ++bank) EXPECT_EQ(t->numberOfRowsInSection(bank), 50);
    const std::vector<std::string> index = l.list->sectionIndexTitlesForTableView(t);
    ASSERT_EQ(index.size(), 21u);
    struct Case {
        int bank;
        std::string title, shortName;
    };
    // Library banks are checked against the shared name helpers; the user banks 18 and 20 against
    // their literal titles.
    for (const Case& c : {Case{0, bankName(0), bankShortName(0)}, Case{11, bankName(11), bankShortName(11)},
                          Case{18, "USER 1", "U1"}, Case{20, "USER 3", "U3"}}) {
        EXPECT_FALSE(c.title.empty());
        EXPECT_EQ(l.list->tableViewTitleForHeaderInSection(t, c.bank), c.title);
        EXPECT_EQ(index[size_t(c.bank)], c.shortName);
    }
    // The zeroed 64-byte buffer and a limit of 63 keep the name terminated.
    char name[64] = {};
    l.page.core()->getBankProgramName(5, 17, name, 63);
    EXPECT_EQ(
        l.list->tableViewCellForRowAtIndexPath(t, NSIndexPath::indexPathForRow(17, 5))->textLabel()->text(),
        name);
    // Opening, it selects the performance in use in the middle of the list.
    const int bank = l.page.core()->getBank(), program = l.page.core()->getProgram();
    ASSERT_TRUE(l.selected());
    EXPECT_EQ(*l.selected(), NSIndexPath::indexPathForRow(program, bank));
    EXPECT_FALSE(l.list->doFirst());
}

TEST(PerformanceBrowser, AChosenRowSelectsItsPerformanceByBankSelectAndProgramChange) {
    struct Case {
        int channel;
        std::vector<std::vector<int>> sent;
    };
    // Bank select goes as controller 0x20 carrying the bank, 3, and program change carries 12. The
    // status byte's low nibble follows the global channel: channel 6 gives 0xB6 and 0xC6.
    for (const Case& c :
         {Case{0, {{0xB0, 0x20, 3}, {0xC0, 12, 0}}}, Case{6, {{0xB6, 0x20, 3}, {0xC6, 12, 0}}}}) {
        SCOPED_TRACE(c.channel);
        ListPage l;
        l.page.engine()->SetGlobalMidiChannel(c.channel);
        l.choose(3, 12);
        // The messages are checked only after rendering, which is where the engine processes them.
        l.page.render(2);
        ASSERT_GE(l.seen.messages.size(), 2u);
        EXPECT_EQ(l.seen.messages[0], c.sent[0]);
        // Only the program change's status and program are compared; its second data byte is not.
        EXPECT_EQ(l.seen.messages[1][0], c.sent[1][0]);
        EXPECT_EQ(l.seen.messages[1][1], c.sent[1][1]);
        EXPECT_EQ(l.page.core()->getBank(), 3);
        EXPECT_EQ(l.page.core()->getProgram(), 12);
        ASSERT_TRUE(l.selected());
        EXPECT_EQ(*l.selected(), NSIndexPath::indexPathForRow(12, 3));
        // Half a second lets the scroll finish before the row's place is checked.
        l.page.host.advance(0.5);
        EXPECT_TRUE(l.rowInTheMiddle(3, 12));
        // The row in use chosen again sends both messages again.
        l.choose(3, 12);
        l.page.render(2);
        // Two messages from each choice make four; choosing the row in use again is not held back.
        EXPECT_EQ(l.seen.messages.size(), 4u);
    }
}

TEST(PerformanceBrowser, WithProgramChangesFilteredAChoiceSendsButChangesNothing) {
    ListPage l;
    const int bank = l.page.core()->getBank(), program = l.page.core()->getProgram();
    // With this filter set, the listener still sees both messages, but bank and program stay as
    // they were.
    l.page.engine()->SetMidiFilter(1, 1);
    l.choose(7, 40);
    l.page.render(2);
    EXPECT_EQ(l.seen.messages.size(), 2u);
    EXPECT_EQ(l.page.core()->getBank(), bank);
    EXPECT_EQ(l.page.core()->getProgram(), program);
}

TEST(PerformanceBrowser, FollowsAPerformanceChosenElsewhereAndHearsNothingOnceGone) {
    ListPage l;
    // The performance changes on the engine alone; the list follows once pending work runs.
    l.page.core()->setBank(16);
    l.page.core()->setProgram(44, 0);
    l.page.host.runPending();
    ASSERT_TRUE(l.selected());
    EXPECT_EQ(*l.selected(), NSIndexPath::indexPathForRow(44, 16));
    l.page.host.advance(0.5);
    EXPECT_TRUE(l.rowInTheMiddle(16, 44));

    // With the list released, the program change and render below must not reach it. No
    // expectation follows: the check is that nothing touches freed memory.
    std::weak_ptr<VMXPerformanceBrowserViewController> weak = l.list;
    l.page.host.window()->setRootViewController(nullptr);
    l.list.reset();
    EXPECT_TRUE(weak.expired());
    l.page.core()->setProgram(2, 0);
    l.page.render(1);
}

TEST(PerformanceBrowser, Picture) {
    for (const DeviceProfile& profile : {DeviceProfile::tablet(), DeviceProfile::phone()}) {
        ListPage l(profile);
        l.page.core()->setBank(3);
        l.page.core()->setProgram(12, 0);
        l.page.host.runPending();
        l.page.host.advance(0.5);
        EXPECT_TRUE(test::writeScreen(l.page.host, "bank-browser"));
    }
}

}  // namespace
}  // namespace vx
