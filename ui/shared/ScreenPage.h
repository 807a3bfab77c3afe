// The numbered pages of the main screen, how a page change is animated, and what a sound browser
// chooses. Every other screen asks for these through the requests of NavigationRequests.h; only the main
// screen turns a number into a page.
//
//   if (vx::screenPageHasPage(page)) title = vx::screenPageTitle(page);   // "LIST", "WAVESEQ", ...
//   if (vx::screenPageKind(page) == vx::ScreenPageKind::Wide) { /* hides the part selector */ }
#pragma once

namespace vx {

// The value under VMXHostScreenTransitionPageInfo.
enum ScreenPage : int {
    ScreenPageList = 0,
    ScreenPageWaveSeq = 1,
    ScreenPageMidi = 2,
    ScreenPageEffect = 3,
    ScreenPageMixer = 4,
    ScreenPageWaves = 5,
    ScreenPageMorph = 6,
    ScreenPageWave = 7,
    ScreenPagePitch = 8,
    ScreenPageFilter = 9,
    ScreenPageAmp = 10,
    ScreenPagePan = 11,
    ScreenPageEnv = 12,
    ScreenPageLfo = 13,
    ScreenPageWrite = 14,  // no page: the WRITE button opens the write dialog itself
    ScreenPageTone = 15,
    ScreenPageOutput = 16,
    ScreenPageMod = 17,
    ScreenPageOscMixer = 18,  // the oscillator mixer: structure, sync, each oscillator's wave and level
    // 19 to 24: one kind of oscillator page for A..D side by side, under tabs (the tab page's kind is the
    // page minus 17).
    ScreenPageOscPitch = 19,
    ScreenPageOscFilter = 20,
    ScreenPageOscAmp = 21,
    ScreenPageOscPan = 22,
    ScreenPageOscEnv = 23,
    ScreenPageOscLfo = 24,
    // From 25 up: pages that no control opens; like 0, 2 and 5 they are reached from the page-jump menu's
    // last section ("MORE").
    ScreenPagePerformance = 25,      // the performance page: macro knobs and the vector joystick
    ScreenPagePerformanceBank = 26,  // the list of every performance of every bank
    ScreenPageOscMorph = 27,         // the current part's oscillators and vector mix
};
inline constexpr int kScreenPageCount = 28;
// The page shown when the app starts.
inline constexpr ScreenPage kFirstScreenPage = ScreenPageWaveSeq;

// The value under VMXHostScreenTransitionType; a request without it means immediate.
enum ScreenTransitionType : int {
    ScreenTransitionImmediate = 0,  // the page takes its frame at once
    ScreenTransitionSlideIn = 1,    // from a quarter of its width to the right, fading in, over 0.3 s
    ScreenTransitionSwitch = 2,     // the step screen changes its mode; other pages fade in over 0.3 s
};

// The value under VMXHostBrowserTypeInfo: what the sound browser chooses.
enum BrowserType : int {
    BrowserTypePerformance = 0,  // the edit buffer's performance
    BrowserTypePatch = 1,        // the program of one part
    BrowserTypeWave = 2,         // the wave of one oscillator of one part
    BrowserTypeWaveSeqStep = 3,  // the wave of the first step of one oscillator's wave sequence
};

// Wide pages take the part selector's column too; editor pages sit to its right.
enum class ScreenPageKind { None, Wide, Editor };

// Pages 0..27 except 14.
bool screenPageHasPage(int page);
ScreenPageKind screenPageKind(int page);
// The header bar's title of a page: "LIST", "WAVESEQ", ... "LFO", "OSC MIX", "PITCH A-D" .. "LFO A-D", the
// short names of the pages from 25 up; "" for 14..17 and numbers without a page.
const char* screenPageTitle(int page);

// The pages no control opens (0, 2, 5 and those from 25 up), in the order the page-jump menu's MORE section
// lists them, with the menu's row text.
struct MoreScreenPage {
    int page;
    const char* name;
};
inline constexpr MoreScreenPage kMoreScreenPages[] = {
    {ScreenPageList, "LIST"},
    {ScreenPageMidi, "MIDI"},
    {ScreenPageWaves, "WAVES"},
    {ScreenPagePerformance, "PERFORM"},
    {ScreenPagePerformanceBank, "BANKS"},
    {ScreenPageOscMorph, "OSC MORPH"},
};

}  // namespace vx
