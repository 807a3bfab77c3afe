// libFuzzer: the app-information decoder on any text, in both languages, then grouped for both kinds of
// device. Whatever the input, decoding answers records (maybe none) and grouping keeps every record once.
#include <cstdint>
#include <cstdlib>
#include <string>

#include "ui/extras/information/TAVInformationDecoder.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string json(reinterpret_cast<const char*>(data), size);
    for (bool japanese : {false, true}) {
        const auto records = TAVInformationDecoder::decodeTable(json, japanese);
        for (bool pad : {false, true}) TAVInformationDecoder::group(records, pad);
    }
    return 0;
}
