// The bank names every page shows and the part pages' name tables.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "ui/shared/BankNames.h"
#include "ui/shared/MainScreenFrames.h"
#include "ui/shared/PartModeWord.h"
#include "ui/shared/PartParameterTexts.h"

namespace vx {
namespace {

// The cases take each range at its ends: RAM and ROM at 0, 3 and 10, the cards at 11 and 16, 17
// alone, then the user banks 18 to 20. Indices 21, -1 and 1 << 20 are outside every range, and
// both names must come back empty for them.
TEST(BankNames, FactoryBanksFromTheEngineUserBanksOurOwn) {
    struct Case {
        int bank;
        std::string name, shortName;
    };
    const std::vector<Case> cases = {
        {0, "RAM1", "1"},     {3, "ROM4", "4"},   {10, "ROM11", "11"},  {11, "CARD1", "C1"},
        {16, "CARD6", "C6"},  {17, "ZAR", "ZAR"}, {18, "USER 1", "U1"}, {19, "USER 2", "U2"},
        {20, "USER 3", "U3"}, {21, "", ""},       {-1, "", ""},         {1 << 20, "", ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.bank);
        EXPECT_EQ(bankName(c.bank), c.name);
        EXPECT_EQ(bankShortName(c.bank), c.shortName);
    }
}

// Scales 0 to 3 are fixed names and 4 to 15 are USER 1 to USER 12, so 16 is one past the table.
// Root keys run from 0 to 11, so 12 is one past.
TEST(PartParameterTexts, TablesAndTheirEdges) {
    EXPECT_EQ(scaleName(0), "EQUAL TEMP 1");
    EXPECT_EQ(scaleName(3), "PURE MINOR");
    EXPECT_EQ(scaleName(4), "USER 1");
    EXPECT_EQ(scaleName(15), "USER 12");
    EXPECT_EQ(scaleName(16), "");
    EXPECT_EQ(scaleName(-1), "");
    EXPECT_EQ(rootKeyName(0), "C");
    EXPECT_EQ(rootKeyName(10), "A#");
    EXPECT_EQ(rootKeyName(12), "");
    // Index 4 is one past all three tables, and the loop expects an empty string from each. The
    // second argument of voiceModeName picks the short form.
    const std::vector<std::string> longNames = {"---", "POLYPHONIC", "UNI RETRIG", "UNI LEGATO", ""};
    const std::vector<std::string> shortNames = {"---", "POLY", "RETRIG", "LEGATO", ""};
    const std::vector<std::string> priorities = {"LOW", "HI", "LAST", "---", ""};
    for (int i = 0; i < 5; ++i) {
        EXPECT_EQ(voiceModeName(i), longNames[size_t(i)]);
        EXPECT_EQ(voiceModeName(i, true), shortNames[size_t(i)]);
        EXPECT_EQ(keyPriorityName(i), priorities[size_t(i)]);
    }
}

// The step functions skip the "---" entry: 0 for voice mode, 3 for key priority. So voice mode
// wraps from 3 to 1, and key priority goes from both 2 and 3 to 0.
TEST(PartModeWord, ButtonsStepThroughPlayableChoicesAndKeepTheHighBits) {
    EXPECT_EQ(nextVoiceMode(0), 1);  // "---" is never chosen
    EXPECT_EQ(nextVoiceMode(1), 2);
    EXPECT_EQ(nextVoiceMode(3), 1);
    EXPECT_EQ(nextKeyPriority(0), 1);
    EXPECT_EQ(nextKeyPriority(2), 0);
    EXPECT_EQ(nextKeyPriority(3), 0);
    // 0xB6 is 1011 0110: bits 0-1 are 10, giving key priority 2, and bits 2-3 are 01, giving voice
    // mode 1. combineModeWord(3, 1, 0xA0) is 0xA0 | 3 << 2 | 1 = 0xAD. With 7, 6 and 0x5F, each
    // value is cut to two bits (3 and 2), and only the high nibble 0x50 of the old word survives,
    // giving 0x5E.
    EXPECT_EQ(voiceModeOf(0xB6), 1);
    EXPECT_EQ(keyPriorityOf(0xB6), 2);
    EXPECT_EQ(combineModeWord(3, 1, 0xA0), 0xAD);
    EXPECT_EQ(combineModeWord(7, 6, 0x5F), 0x5E);  // only two bits each
}

// On the tablet the pages run from y 95 to 665, leaving 103 points below. The editor starts where
// the 64-point selector ends and takes the other 960 points, while the browser spans the whole
// width.
TEST(MainScreenFrames, PagesSitBetweenTheBandsAndBesideTheSelector) {
    const MainScreenFrames tablet(CGRectMake(0, 0, 1024, 768), DeviceTypePad, true);
    EXPECT_EQ(tablet.partSelectViewFrame(), CGRectMake(0, 95, 64, 570));
    EXPECT_EQ(tablet.calcEditorFrame(), CGRectMake(64, 95, 960, 570));
    EXPECT_EQ(tablet.calcBrowserViewFrame(), CGRectMake(0, 95, 1024, 570));
    const MainScreenFrames phone(CGRectMake(0, 0, 667, 375), DeviceTypePhoneMedium, false);
    // The scale is held as a float, so the expected value is 0.9f widened to double, which is not
    // the double 0.9.
    EXPECT_DOUBLE_EQ(phone.scale(), static_cast<double>(0.9f));
    const CGRect selector = phone.partSelectViewFrame();
    // The selector's width stays at 40 on the phone, while its top and bottom bands are scaled by
    // 0.9.
    EXPECT_EQ(selector.size.width, 40);
    EXPECT_NEAR(selector.origin.y, 44 * 0.9, 1e-4);
    EXPECT_NEAR(CGRectGetMaxY(selector), 375 - 72 * 0.9, 1e-4);
    const MainScreenFrames smallest(CGRectMake(0, 0, 480, 320), DeviceTypePhoneSmallest, false);
    EXPECT_NEAR(smallest.mainmenuViewFrame().origin.y, 24.788733, 1e-5);
}

}  // namespace
}  // namespace vx
