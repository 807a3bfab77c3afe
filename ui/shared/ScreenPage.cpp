/*
 * Looks up each screen page's header title and kind in one table indexed by page number. Every
 * public lookup goes through entryOf, so a number outside 0..kScreenPageCount-1 gives kind None
 * and an empty title instead of reading past the table.
 */
#include "ui/shared/ScreenPage.h"

namespace vx {

namespace {

struct PageEntry {
    const char* title;
    ScreenPageKind kind;
};

// Rows must stay in ScreenPage order, one per page number. Row 14 is the only None row, which is
// what makes screenPageHasPage false for it. Rows 15..17 are Editor pages with empty titles.
constexpr PageEntry kPages[kScreenPageCount] = {
    {"LIST", ScreenPageKind::Wide},
    {"WAVESEQ", ScreenPageKind::Wide},
    {"MIDI", ScreenPageKind::Wide},
    {"EFFECT", ScreenPageKind::Wide},
    {"MIXER", ScreenPageKind::Wide},
    {"WAVES", ScreenPageKind::Wide},
    {"MORPH", ScreenPageKind::Editor},
    {"WAVE", ScreenPageKind::Editor},
    {"PITCH", ScreenPageKind::Editor},
    {"FILTER", ScreenPageKind::Editor},
    {"AMP", ScreenPageKind::Editor},
    {"PAN", ScreenPageKind::Editor},
    {"ENV", ScreenPageKind::Editor},
    {"LFO", ScreenPageKind::Editor},
    {"", ScreenPageKind::None},
    {"", ScreenPageKind::Editor},
    {"", ScreenPageKind::Editor},
    {"", ScreenPageKind::Editor},
    {"OSC MIX", ScreenPageKind::Editor},
    {"PITCH A-D", ScreenPageKind::Editor},
    {"FILTER A-D", ScreenPageKind::Editor},
    {"AMP A-D", ScreenPageKind::Editor},
    {"PAN A-D", ScreenPageKind::Editor},
    {"ENV A-D", ScreenPageKind::Editor},
    {"LFO A-D", ScreenPageKind::Editor},
    {"PERFORM", ScreenPageKind::Wide},
    {"BANKS", ScreenPageKind::Wide},
    {"OSC MORPH", ScreenPageKind::Editor},
};

const PageEntry* entryOf(int page) { return page >= 0 && page < kScreenPageCount ? &kPages[page] : nullptr; }

}  // namespace

bool screenPageHasPage(int page) { return screenPageKind(page) != ScreenPageKind::None; }

ScreenPageKind screenPageKind(int page) {
    const PageEntry* e = entryOf(page);
    return e ? e->kind : ScreenPageKind::None;
}

const char* screenPageTitle(int page) {
    const PageEntry* e = entryOf(page);
    return e ? e->title : "";
}

}  // namespace vx
