// VMXLocalizedMessage: the app's numbered user-visible texts, in Japanese and English.
//
//   std::string t = VMXLocalizedMessage::getText(LocalizedMessageId::LoadSucceeded);
//   bool ja = VMXLocalizedMessage::isPreferredLanguageJapanese();   // decided anew on every call
//
// The Japanese text is chosen when the first preferred language (vx::DeviceInfo::preferredLanguages:
// $LANGUAGE, else $LC_ALL / $LC_MESSAGES / $LANG) begins with "ja", the English text otherwise.
// Ids 0..52; the unused ids hold empty texts (36..39 hold the file pages' own failure texts, 40 the
// refused library's, 41 an unsaved import's, 52 the failed-audio-open text); an id outside 0..52 gives "".
// Texts are UTF-8.
#pragma once

#include <string>
#include <vector>

enum class LocalizedMessageId : int {
    Settings = 0,
    TempoSettings = 1,
    FileMenu = 2,
    CreateNewPerformance = 3,
    ImportSoundData = 4,
    ExportSoundData = 5,
    ImportFromZAR = 6,
    ExportToZAR = 7,
    ImportFromVelmorantix = 8,
    ImportFxbFilesViaITunes = 9,
    ImportSyxFilesViaITunes = 10,
    ConfirmImport = 11,
    ConfirmCombinationImport = 12,
    ConfirmProgramImport = 13,
    ConfirmGlobalImport = 14,
    LoadSucceeded = 15,
    LoadFailed = 16,
    Back = 17,
    Delete = 18,
    PopularListNotDownloaded = 19,
    LibraryCardsShared = 20,
    UserCardsInSession = 21,
    ProductPage = 22,
    Unused23 = 23,
    Unused24 = 24,
    Unused25 = 25,
    Unused26 = 26,
    Unused27 = 27,
    Unused28 = 28,
    Fix = 29,
    Unused30 = 30,
    Popular = 31,
    PickTemplate = 32,
    PickImportType = 33,
    PickExportType = 34,
    SelectSlotToWrite = 35,
    ExportNameMissing = 36,  // the export was given an empty or blank name
    ExportNotSaved = 37,     // the export wrote nothing
    WriteRefused = 38,       // the engine refused a write into a user bank
    WriteNotSaved = 39,      // a write whose backup or library could not be saved
    LibraryKeptAside = 40,   // the user-bank library was refused at start and kept; its path follows
    ImportNotSaved = 41,     // an import was loaded but could not be saved
    Unused42 = 42,
    Unused43 = 43,
    Unused44 = 44,
    Unused45 = 45,
    Unused46 = 46,
    Unused47 = 47,
    FX2BlockedByStereoVocoder = 48,
    AppInformation = 49,
    Menu = 50,
    More = 51,
    AudioOutputFailed = 52,  // the audio output could not be opened; the app runs silent
};

class VMXLocalizedMessage {
  public:
    static constexpr int kMessageCount = 53;

    static std::string getText(LocalizedMessageId id);
    static std::string getText(int id);
    static bool isPreferredLanguageJapanese();
    // The rule itself: the first entry of `languages` begins with "ja" (false for an empty list).
    static bool isJapanese(const std::vector<std::string>& languages);
    // The text in a given language, without looking at the environment.
    static std::string textFor(LocalizedMessageId id, bool japanese);
};
