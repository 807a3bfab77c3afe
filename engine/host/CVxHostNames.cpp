// What the pages display about the sound data besides parameter values: names of performances, programs
// and wave sequences, the published ranges, the effect catalogue and the length of a wave sequence.

#include <cstring>

#include "effects/FxCatalog.h"
#include "engine/host/CVxHost.h"
#include "engine/host/ParamRanges.h"

using namespace vx;

namespace {

constexpr size_t kShownNameLength = 15;

// 15 characters and a terminating 0: printable characters (33..126) as they are, every other byte and
// every position past the stored name as a space.
void MakeDisplayName(const uint8_t* name, size_t length, char out[16]) {
    for (size_t i = 0; i < kShownNameLength; ++i) {
        const uint8_t c = i < length ? name[i] : uint8_t(' ');
        out[i] = (c >= 33 && c <= 126) ? char(c) : ' ';
    }
    out[kShownNameLength] = 0;
}

bool IsPerformanceAddress(int bank, int index) { return unsigned(bank) <= 20u && unsigned(index) <= 49u; }

int ClampCategory(int category) { return category < 0 ? 0 : (category > 14 ? 14 : category); }

}  // namespace

bool CVxHost::GetPerformanceName(int bank, int index, char out[16]) const {
    if (out == nullptr) return false;
    out[0] = 0;
    if (!IsPerformanceAddress(bank, index)) return false;
    const std::string& name = PerformanceName(bank, index);
    // The stored name may end early: a 0 ends it like the end of the string.
    MakeDisplayName(reinterpret_cast<const uint8_t*>(name.c_str()), strnlen(name.c_str(), name.size()), out);
    return true;
}

bool CVxHost::GetProgramName(int bank, int program, char out[16]) {
    if (out == nullptr) return false;
    out[0] = 0;
    if (unsigned(bank) > 20u || unsigned(program) > 34u) return false;
    const ConstProgramData record = BankProgram(bank, program);
    if (!record.valid()) return false;
    MakeDisplayName(record.data() + ProgramData::kName, kShownNameLength, out);
    return true;
}

bool CVxHost::GetEditPerformanceName(char out[16]) const {
    if (out == nullptr) return false;
    MakeDisplayName(editPerformance().data() + PerformanceData::kName, kShownNameLength, out);
    return true;
}

bool CVxHost::GetPartProgramName(int part, char out[16]) const {
    if (out == nullptr) return false;
    out[0] = 0;
    if (unsigned(part) >= unsigned(kPartCount)) return false;  // never read past the eight parts
    MakeDisplayName(editPerformance().program(part).data() + ProgramData::kName, kShownNameLength, out);
    return true;
}

bool CVxHost::GetOscWaveSeqName(int part, int osc, char* out) const {
    if (out == nullptr) return false;
    out[0] = 0;
    if (unsigned(osc) > 3u || unsigned(part) >= unsigned(kPartCount)) return false;
    // At most ten characters and always a terminating 0, whatever the stored field holds.
    const uint8_t* name = editPerformance().program(part).osc(osc).waveSeq().data() + WaveSeqData::kName;
    const size_t n = strnlen(reinterpret_cast<const char*>(name), WaveSeqData::kNameWritable);
    std::memcpy(out, name, n);
    out[n] = 0;
    return true;
}

int64_t CVxHost::GetPartParamRange(int index) {
    return ParamRangeAt(PartParamRanges, kPartRangeCount, index);
}
int64_t CVxHost::GetProgramParamRange(int index) {
    return ParamRangeAt(ProgramParamRanges, kProgramRangeCount, index);
}
int64_t CVxHost::GetOscParamRange(int index) { return ParamRangeAt(OscParamRanges, kOscRangeCount, index); }
int64_t CVxHost::GetEffectSetupParamRange(int index) {
    return ParamRangeAt(EffectSetupParamRanges, kEffectSetupRangeCount, index);
}
int64_t CVxHost::GetStepParamRange(int index) {
    return ParamRangeAt(StepParamRanges, kStepRangeCount, index);
}

int CVxHost::GetEffectCategoryCount() { return kFxCategoryCount; }

int CVxHost::GetEffectCountInCategory(int category, int isFx2) {
    return FxCategoryTypeCount(ClampCategory(category), isFx2 == 1);
}

std::string CVxHost::GetEffectCategoryName(int category) { return FxCategoryName(ClampCategory(category)); }

std::string CVxHost::GetEffectName(int type) {
    const char* name = FxTypeName(type);
    return name != nullptr ? name : "";
}

int CVxHost::GetStepCount(int part, int osc) const {
    if (unsigned(part) >= unsigned(kPartCount) || !editPerformance().part(part).isUsed()) return 0;
    if (unsigned(osc) > 3u) osc = 0;
    return StepListOf(editPerformance().program(part).osc(osc).waveSeq()).stepCount();
}
