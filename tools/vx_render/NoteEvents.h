// Notes to play: from "key:velocity:start-end" lists or a standard MIDI file, in seconds so that any
// renderer can place them at its own rate.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

struct NoteEvent {
    double seconds;
    int order;  // releases (0) before starts (1) at the same time
    uint8_t status, d1, d2;
};

bool ParseNoteList(const std::string& text, std::vector<NoteEvent>& events, std::string& error);
bool ReadMidiFile(const std::string& path, std::vector<NoteEvent>& events, std::string& error);
// Time order, releases before starts at the same time; the order of equal events is kept.
void SortNoteEvents(std::vector<NoteEvent>& events);
// The sample of an event at a rate.
long EventSample(const NoteEvent& e, int rate);
