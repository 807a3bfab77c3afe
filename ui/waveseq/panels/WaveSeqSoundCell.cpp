/*
 * Names a step wave browser cell from the engine and tints its emblem from the card colour table.
 */
#include "ui/waveseq/panels/WaveSeqSoundCell.h"

#include "ui/shared/EngineAccess.h"
#include "ui/shared/ScreenPage.h"
#include "ui/shared/select/VMXWaveCardTables.h"

namespace vx {

std::string WaveSeqSoundCell::retrieveWaveName(int card, int wave) {
    PageEngine* h = engineHost();
    // The 11-byte buffer holds 10 characters plus the end; forcing byte 10 to 0 ends the string
    // even if the engine fills all 10.
    char name[11] = {};
    // Returns an empty name when there is no host or the lookup fails.
    if (!h || !h->GetWaveName(card, wave, name)) return "";
    name[10] = 0;
    return name;
}

std::string WaveSeqSoundCell::soundName() const {
    R5ProgramBrowserProtocol* browser = protocol();
    if (browser && browser->browserType() == BrowserTypeWaveSeqStep)
        return retrieveWaveName(info().CardIndex, info().SoundIndex);
    return "";
}

UIColor WaveSeqSoundCell::emblemColor(int card) const { return stepCardColour(card); }

}  // namespace vx
