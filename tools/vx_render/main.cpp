// vx_render: renders the edit performance (or one program) to a stereo WAV file, playing notes given on the
// command line or a standard MIDI file.
// (vx_render --help prints the options.)
// Without --rate it renders at the engine rate; with it, through the instrument adapter and the rate
// converter at the host rate in host slices.

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <memory>
#include <string>
#include <vector>

#include "engine/host/CVxHost.h"
#include "engine/shell/CVXCore.h"
#include "engine/tonegen/CVxToneGenerator.h"
#include "tools/vx_render/DumpImport.h"
#include "tools/vx_render/EngineRateRender.h"
#include "tools/vx_render/HostRateRender.h"
#include "tools/vx_render/NoteEvents.h"
#include "tools/vx_render/RenderOptions.h"
#include "tools/vx_render/SessionFiles.h"
#include "tools/vx_render/WavFile.h"

namespace {

// Returns the exit status, so callers can write `return Fail(...)`.
int Fail(const std::string& message) {
    std::fprintf(stderr, "vx_render: %s\n", message.c_str());
    return 1;
}

// Names the allowed range as 0 to count - 1 for the message.
std::string Range(const char* what, int value, int count) {
    return std::string(what) + " " + std::to_string(value) + " out of range 0.." + std::to_string(count - 1);
}

}  // namespace

int main(int argc, char** argv) {
    RenderOptions o;
    std::string error;
    if (!ParseRenderOptions(argc, argv, o, error)) {
        Fail(error);
        std::fputs(kRenderUsage, stderr);
        return 1;
    }
    if (o.help) {
        std::fputs(kRenderUsage, stdout);
        return 0;
    }
    // A loaded or imported state plays as it is unless a performance is named.
    const bool keepLoadedState = !o.loadPath.empty() && o.bank < 0 && o.performance < 0;
    if (o.bank < 0) o.bank = 0;
    if (o.performance < 0) o.performance = 0;
    // Only the upper bounds need checking here; the parser already refused negative values.
    if (o.bank >= CVxHost::kBankCount) return Fail(Range("bank", o.bank, CVxHost::kBankCount));
    if (o.performance >= CVxHost::kPerformancesPerBank)
        return Fail(Range("performance", o.performance, CVxHost::kPerformancesPerBank));

    std::vector<NoteEvent> events;
    // At most one of these runs, since the parser refuses both options together.
    if (!o.notes.empty() && !ParseNoteList(o.notes, events, error)) return Fail(error);
    if (!o.midi.empty() && !ReadMidiFile(o.midi, events, error)) return Fail(error);
    if (o.notes.empty() && o.midi.empty())
        ParseNoteList("60:100:0.0-1.5,64:100:0.0-1.5,67:100:0.0-1.5", events, error);
    // The renderers consume events in order and take the last event's time as the end of the
    // music.
    SortNoteEvents(events);

    auto core = std::make_unique<CVXCore>(32);
    CVxHost* host = core->host();
    // Wave data is checked before any import or load, so nothing is changed on a core that cannot
    // sound.
    if (!CVxToneGenerator::HasWaveMemory())
        return Fail("wave data not found at " + CVxToneGenerator::GetWaveRomPath());
    // The order is: import first, then load, then performance selection, then the single program.
    // A later step overrides what an earlier one set.
    if (!o.importPath.empty() && !ImportDumpFile(*core, o.importPath, error)) return Fail(error);
    if (!o.loadPath.empty()) {
        std::string message;
        const bool loaded = LoadStateFile(*core, o.loadPath, message);
        std::printf("%s\n", message.c_str());
        if (!loaded) return 1;
    }
    if (!keepLoadedState && !host->SelectPerformance(o.bank, o.performance))
        return Fail("cannot select performance " + std::to_string(o.bank) + ":" +
                    std::to_string(o.performance));
    if (o.programBank >= 0) {
        if (!host->LoadProgramIntoPart(0, o.programBank, o.program))
            return Fail("program " + std::to_string(o.programBank) + ":" + std::to_string(o.program) +
                        " out of range");
        // Together with the program loaded into part 1, this mask is what lets --program play one
        // program alone, as its option describes.
        host->SetMuteMask(0xFE);
    }

    RenderedAudio audio;
    // A rate of 0 means --rate was not given; the parser refuses any other value below 8000.
    if (o.rate > 0) {
        if (!RenderAtHostRate(*core, events, o.seconds, o.rate, o.slice, audio, error)) return Fail(error);
    } else {
        RenderAtEngineRate(*core, events, o.seconds, audio);
    }
    if (!WriteStereoWav(o.out, audio.left, audio.right, audio.rate)) return Fail("cannot write " + o.out);
    float peak = 0.0f;
    // The peak is taken over both channels after the write, and it is only reported.
    for (size_t i = 0; i < audio.left.size(); ++i)
        peak = std::max({peak, std::fabs(audio.left[i]), std::fabs(audio.right[i])});
    std::printf("wrote %s: %.2f s at %d Hz, peak %.3f\n", o.out.c_str(),
                double(audio.left.size()) / audio.rate, audio.rate, double(peak));
    // The session is saved after the render, so the saved file holds the same state that was
    // played.
    if (!o.savePath.empty()) {
        std::string message;
        const bool saved = SaveSessionFile(*core, o.savePath, message);
        std::printf("%s\n", message.c_str());
        if (!saved) return 1;
    }
    return 0;
}
