/*
 * Tests the message table and the error reporter: choosing Japanese from the locale environment,
 * the English and Japanese text of each id, empty text for unused or out-of-range ids, and
 * recording each internal error code once. getText follows the environment, which the Language
 * fixture sets, while textFor takes the language as a bool, so the table tests need no environment
 * at all. The reporter is tested both as a local object and as the shared instance.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <set>

#include "app/VMXErrorReporter.h"
#include "app/VMXLocalizedMessage.h"
#include "tests/support/EnvGuard.h"

namespace {

struct Language : ::testing::Test {
    EnvGuard env;
    // A null argument unsets the variable instead of setting it empty; LC_ALL and LC_MESSAGES are
    // always unset, so they cannot override LANGUAGE or LANG in any case.
    void only(const char* language, const char* lang) {
        env.set("LANGUAGE", language ? std::optional<std::string>(language) : std::nullopt);
        env.set("LC_ALL", std::nullopt);
        env.set("LC_MESSAGES", std::nullopt);
        env.set("LANG", lang ? std::optional<std::string>(lang) : std::nullopt);
    }
};

// With LANGUAGE unset, LANG decides: ja_JP gives Japanese for both enum and plain int ids, while
// en_US, no LANG at all and the C locale all give English.
TEST_F(Language, JapaneseChosenByLang) {
    only(nullptr, "ja_JP.UTF-8");
    EXPECT_TRUE(VMXLocalizedMessage::isPreferredLanguageJapanese());
    EXPECT_EQ(VMXLocalizedMessage::getText(LocalizedMessageId::Settings), "設定");
    EXPECT_EQ(VMXLocalizedMessage::getText(15), "ファイルの読み込みが完了しました。");
    EXPECT_EQ(VMXLocalizedMessage::getText(16), "読み込みに失敗しました。");
    EXPECT_EQ(VMXLocalizedMessage::getText(48),
              "FX1 で Stereo Vocoderが使用されているため、FX2 は使用できません。");
    only(nullptr, "en_US.UTF-8");
    EXPECT_EQ(VMXLocalizedMessage::getText(LocalizedMessageId::Settings), "Settings");
    only(nullptr, nullptr);
    EXPECT_EQ(VMXLocalizedMessage::getText(LocalizedMessageId::Settings), "Settings");
    only(nullptr, "C");
    EXPECT_FALSE(VMXLocalizedMessage::isPreferredLanguageJapanese());
}

// LANGUAGE outranks LANG, and only its first colon-separated entry counts, whatever follows it and
// whatever LANG says.
TEST_F(Language, OnlyTheFirstPreferredLanguageCounts) {
    only("ja_JP:en", "en_US.UTF-8");
    EXPECT_TRUE(VMXLocalizedMessage::isPreferredLanguageJapanese());
    EXPECT_EQ(VMXLocalizedMessage::getText(LocalizedMessageId::Back), "戻る");
    only("en_US:ja_JP", "ja_JP.UTF-8");
    EXPECT_FALSE(VMXLocalizedMessage::isPreferredLanguageJapanese());
    EXPECT_EQ(VMXLocalizedMessage::getText(LocalizedMessageId::Back), "Back");
    // isJapanese applies the same first-entry rule to a list of tags; an empty list is not
    // Japanese.
    EXPECT_TRUE(VMXLocalizedMessage::isJapanese({"ja-JP", "en"}));
    EXPECT_TRUE(VMXLocalizedMessage::isJapanese({"ja"}));
    EXPECT_FALSE(VMXLocalizedMessage::isJapanese({"en-US", "ja-JP"}));
    EXPECT_FALSE(VMXLocalizedMessage::isJapanese({}));
}

TEST(LocalizedMessage, PopularTabIsRankingInJapanese) {
    EXPECT_EQ(VMXLocalizedMessage::textFor(LocalizedMessageId::Popular, true), "RANKING");
    EXPECT_EQ(VMXLocalizedMessage::textFor(LocalizedMessageId::Popular, false), "POPULAR");
}

// Exactly one newline, and not at either end, so the hint shows as two lines in each language.
TEST(LocalizedMessage, PopularListHintHasALineBreakBetweenItsSentences) {
    for (bool ja : {false, true}) {
        std::string t = VMXLocalizedMessage::textFor(LocalizedMessageId::PopularListNotDownloaded, ja);
        ASSERT_EQ(std::count(t.begin(), t.end(), '\n'), 1) << t;
        EXPECT_NE(t.front(), '\n');
        EXPECT_NE(t.back(), '\n');
    }
    EXPECT_EQ(VMXLocalizedMessage::textFor(LocalizedMessageId::PopularListNotDownloaded, false),
              "Popular program list is not downloaded yet.\nConnect network to get the latest chart.");
}

// Every id below kMessageCount is checked: the listed unused ids must be empty in both tables, and
// all others must be non-empty in both.
TEST(LocalizedMessage, EveryUsedIdHasBothTextsAndUnusedIdsAreEmpty) {
    const std::set<int> unused = {23, 24, 25, 26, 27, 28, 30, 42, 43, 44, 45, 46, 47};
    for (int i = 0; i < VMXLocalizedMessage::kMessageCount; ++i) {
        auto id = static_cast<LocalizedMessageId>(i);
        std::string en = VMXLocalizedMessage::textFor(id, false), ja = VMXLocalizedMessage::textFor(id, true);
        if (unused.count(i)) {
            EXPECT_TRUE(en.empty() && ja.empty()) << i;
            continue;
        }
        EXPECT_FALSE(en.empty()) << i;
        EXPECT_FALSE(ja.empty()) << i;
        if (i != 31) {  // the Japanese table keeps an English word for the popular tab
            // A byte with its high bit set occurs only inside a UTF-8 multibyte character, so a
            // Japanese text made of ASCII alone fails here.
            bool hasNonAscii = std::any_of(ja.begin(), ja.end(), [](char c) { return (c & 0x80) != 0; });
            EXPECT_TRUE(hasNonAscii) << i << " " << ja;
        }
    }
}

// One line matters because the failed-open report adds a single newline, and its test expects the
// log to hold exactly one.
TEST(LocalizedMessage, TheFailedAudioOpenTextIsOneLineInBothLanguages) {
    for (bool ja : {false, true}) {
        const std::string t = VMXLocalizedMessage::textFor(LocalizedMessageId::AudioOutputFailed, ja);
        EXPECT_FALSE(t.empty());
        EXPECT_EQ(t.find('\n'), std::string::npos) << t;
    }
    EXPECT_EQ(VMXLocalizedMessage::textFor(LocalizedMessageId::AudioOutputFailed, false),
              "The audio output could not be opened. iVelmorantix keeps running without sound.");
}

TEST(LocalizedMessage, TextsOfTheTable) {
    const std::pair<LocalizedMessageId, const char*> cases[] = {
        {LocalizedMessageId::TempoSettings, "Tempo Settings"},
        {LocalizedMessageId::FileMenu, "File menu"},
        {LocalizedMessageId::ImportFxbFilesViaITunes, "Import .fxb files via iTunes."},
        {LocalizedMessageId::ConfirmGlobalImport,
         "The Global settings of R5 will be loaded to the rO5\u2019s settings. Do you want to continue?"},
        {LocalizedMessageId::SelectSlotToWrite, "Please select a slot to write"},
        {LocalizedMessageId::More, "More"},
    };
    for (const auto& [id, text] : cases) EXPECT_EQ(VMXLocalizedMessage::textFor(id, false), text);
}

// getText(int) gives an empty string for ids 53 and -1, both outside the table.
TEST(LocalizedMessage, IdOutsideTheTableGivesEmptyText) {
    EXPECT_EQ(VMXLocalizedMessage::getText(53), "");
    EXPECT_EQ(VMXLocalizedMessage::getText(-1), "");
}

// isAlreadyReported checks and records in one call: false the first time for a code, true
// afterwards. reportedErrors keeps first-report order, and setReportedErrors({}) forgets every
// code, so the first one counts as new again.
TEST(ErrorReporter, EachCodeIsKeptOnce) {
    VMXErrorReporter reporter;
    EXPECT_FALSE(reporter.isAlreadyReported(VMXInternalErrorLibraryMove));
    EXPECT_TRUE(reporter.isAlreadyReported(VMXInternalErrorLibraryMove));
    // A plain cast of 7 is recorded like a named code.
    EXPECT_FALSE(reporter.isAlreadyReported(static_cast<VMXInternalErrorCode>(7)));
    EXPECT_EQ(reporter.reportedErrors(),
              (std::vector<VMXInternalErrorCode>{VMXInternalErrorLibraryMove,
                                                 static_cast<VMXInternalErrorCode>(7)}));
    reporter.setReportedErrors({});
    EXPECT_FALSE(reporter.isAlreadyReported(VMXInternalErrorLibraryMove));
}

// reportError records through the shared instance, so two reports of one code leave one entry;
// sharedInstance yields the same object on each call.
TEST(ErrorReporter, SharedReporterRecordsReportsOnce) {
    VMXErrorReporter::reportError(VMXInternalErrorLibraryMove);
    VMXErrorReporter::reportError(VMXInternalErrorLibraryMove);
    auto list = VMXErrorReporter::sharedInstance().reportedErrors();
    EXPECT_EQ(std::count(list.begin(), list.end(), VMXInternalErrorLibraryMove), 1);
    EXPECT_EQ(&VMXErrorReporter::sharedInstance(), &VMXErrorReporter::sharedInstance());
}

// Two dots, as in a three-part version number.
TEST(ErrorReporter, VersionStringIsTheAppVersion) {
    std::string v = VMXErrorReporter::versionString();
    EXPECT_FALSE(v.empty());
    EXPECT_EQ(std::count(v.begin(), v.end(), '.'), 2) << v;
}

}  // namespace
