/*
 * Supplies the names and colours of a sound grid cell. Each retrieve function fills a zeroed
 * 64-byte buffer from the engine and passes it through PageEngine::MakeDisplayName. If there is no
 * engine, it returns an empty string. soundName picks one of them by browser type. The selected
 * text colour is chosen by how bright the cell's card colour is.
 */
#include "ui/shared/select/R5SoundCell.h"

#include "platform/uikit/DeviceProfile.h"
#include "ui/shared/EngineAccess.h"
#include "ui/shared/select/CardTables.h"

namespace vx {

namespace {

constexpr int kNameBufferSize = 64;
constexpr double kLightEmblemLuma = 0.6;

std::string displayName(const char* buffer) { return PageEngine::MakeDisplayName(buffer, kNameBufferSize); }

}  // namespace

std::string R5SoundCell::retrievePerformanceName(int card, int number) {
    PageEngine* core = engineHost();
    if (!core) return "";
    // Zero-filled, and the engine is given one byte less than the buffer, so the last byte stays
    // zero for this call.
    char buffer[kNameBufferSize] = {};
    core->getBankProgramName(card, number, buffer, kNameBufferSize - 1);
    return displayName(buffer);
}

std::string R5SoundCell::retrievePatchName(int card, int number) {
    PageEngine* host = engineHost();
    if (!host) return "";
    char buffer[kNameBufferSize] = {};
    host->GetProgramName(card, number, buffer);
    return displayName(buffer);
}

std::string R5SoundCell::retrieveWaveName(int card, int number) {
    PageEngine* host = engineHost();
    if (!host) return "";
    char buffer[kNameBufferSize] = {};
    host->GetWaveName(card, number, buffer);
    return displayName(buffer);
}

std::string R5SoundCell::soundName() const {
    R5ProgramBrowserProtocol* browser = protocol();
    if (!browser) return "";
    // Type 0 reads a performance name, 1 a program name and 2 a wave name; type 3 and any other
    // type give an empty name.
    switch (browser->browserType()) {
        case 0:
            return retrievePerformanceName(info().CardIndex, info().SoundIndex);
        case 1:
            return retrievePatchName(info().CardIndex, info().SoundIndex);
        case 2:
            return retrieveWaveName(info().CardIndex, info().SoundIndex);
        default:
            return "";
    }
}

UIColor R5SoundCell::emblemColor(int card) const { return cardColor(card); }

// The title starts 34 points in on a phone and 40 otherwise.
double R5SoundCell::titleIndent() const { return deviceIdiom() == UIUserInterfaceIdiomPhone ? 34 : 40; }

UIColor R5SoundCell::selectedTextColor() const {
    const UIColor emblem = cardColor(info().CardIndex);
    // Weights the channels by perceived brightness. Bank 0's white gives 1.0, above 0.6, so the
    // text is near black. Bank 17 gives 0.299 × 0.2824 + 0.587 × 0.0941 + 0.114 × 0.6510 ≈ 0.214,
    // so it keeps the highlighted text colour.
    const double luma = 0.299 * emblem.red() + 0.587 * emblem.green() + 0.114 * emblem.blue();
    // The alpha test sends a non-card, whose colour is clear, to the default colour.
    if (emblem.alpha() > 0 && luma > kLightEmblemLuma) return UIColor::colorWithWhite(0.08, 1);
    return highlightedTextColor();
}

}  // namespace vx
