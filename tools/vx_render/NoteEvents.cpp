/*
 * Turns note lists and MIDI files into NoteEvent records timed in seconds. SortNoteEvents must run
 * on the collected events before any renderer uses them, because the renderers consume events in
 * order and take the last one's time as the end of the music. EventSample then places each event
 * at a renderer's own rate.
 */
#include "tools/vx_render/NoteEvents.h"

#include <algorithm>
#include <cmath>

#include "tools/vx_render/RenderOptions.h"

// libsmf declares its glib includes inside extern "C": glib comes first.
#include <glib.h>
#include <smf.h>

bool ParseNoteList(const std::string& text, std::vector<NoteEvent>& events, std::string& error) {
    size_t at = 0;
    while (at < text.size()) {
        size_t comma = text.find(',', at);
        if (comma == std::string::npos) comma = text.size();
        const std::string item = text.substr(at, comma - at);
        at = comma + 1;
        // The dash is searched for only after the second colon, so a negative start such as
        // "60:100:-1-2" leaves an empty start field and is refused.
        const size_t c1 = item.find(':'), c2 = item.find(':', c1 == std::string::npos ? 0 : c1 + 1);
        const size_t dash = item.find('-', c2 == std::string::npos ? 0 : c2 + 1);
        int key, velocity;
        double start, end;
        // Accepted ranges are key 0..127, velocity 1..127, and 0 <= start <= end <= 3600 seconds.
        // An empty item, for example from a leading comma or from ",,", fails here.
        if (c1 == std::string::npos || c2 == std::string::npos || dash == std::string::npos ||
            !ParseWholeInt(item.substr(0, c1), key) ||
            !ParseWholeInt(item.substr(c1 + 1, c2 - c1 - 1), velocity) ||
            !ParseFiniteDouble(item.substr(c2 + 1, dash - c2 - 1), start) ||
            !ParseFiniteDouble(item.substr(dash + 1), end) || key < 0 || key > 127 || velocity < 1 ||
            velocity > 127 || start < 0 || end < start || end > 3600) {
            error = "bad note \"" + item + "\" (expected key:velocity:start-end, e.g. 60:100:0.0-1.5)";
            return false;
        }
        // Each note becomes a note-on with order 1 and a note-off with order 0. When one note ends
        // and the same key restarts at the same time, the release therefore sorts first.
        events.push_back({start, 1, 0x90, uint8_t(key), uint8_t(velocity)});
        events.push_back({end, 0, 0x80, uint8_t(key), 0});
    }
    return true;
}

bool ReadMidiFile(const std::string& path, std::vector<NoteEvent>& events, std::string& error) {
    smf_t* smf = smf_load(path.c_str());
    if (smf == nullptr) {
        error = "cannot read MIDI file " + path;
        return false;
    }
    smf_event_t* e;
    while ((e = smf_get_next_event(smf)) != nullptr) {
        // Meta events and empty events are skipped, and so are status bytes outside 0x80..0xEF,
        // which includes system messages; only channel messages are kept.
        if (smf_event_is_metadata(e) || e->midi_buffer_length < 1) continue;
        const uint8_t status = e->midi_buffer[0];
        if (status < 0x80 || status >= 0xF0) continue;
        const uint8_t d1 = e->midi_buffer_length > 1 ? e->midi_buffer[1] & 0x7F : 0;
        const uint8_t d2 = e->midi_buffer_length > 2 ? e->midi_buffer[2] & 0x7F : 0;
        const double t = std::clamp(e->time_seconds, 0.0, 3600.0);
        // A note-on with velocity 0 gets order 0, so it sorts like a release. Data bytes are
        // masked to 7 bits, and times are clamped to 0..3600 s.
        events.push_back({t, (status & 0xF0) == 0x90 && d2 > 0 ? 1 : 0, status, d1, d2});
    }
    smf_delete(smf);
    return true;
}

void SortNoteEvents(std::vector<NoteEvent>& events) {
    std::stable_sort(events.begin(), events.end(), [](const NoteEvent& x, const NoteEvent& y) {
        return x.seconds != y.seconds ? x.seconds < y.seconds : x.order < y.order;
    });
}

// The sample is rounded to the nearest: 1.5 s at 48000 Hz is sample 72000.
long EventSample(const NoteEvent& e, int rate) { return long(std::lround(e.seconds * rate)); }
