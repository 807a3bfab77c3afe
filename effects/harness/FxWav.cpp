/*
 * Reads WAV files into a stereo signal at a requested rate and writes stereo float WAV files.
 * Reading loads the whole file, walks the RIFF chunks for the format and data chunks, decodes the
 * first two channels of each frame and resamples both channels linearly. Writing builds the
 * 44-byte header and the samples in memory, then hands the bytes to the atomic file writer.
 */
#include "effects/harness/FxWav.h"

#include <cstdint>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <iterator>
#include <vector>

#include "platform/foundation/AtomicFile.h"

namespace {

constexpr size_t kMaxWavBytes = size_t{1} << 30;  // refuse anything larger than 1 GiB

// The top byte is widened to unsigned before shifting, so bit 31 is never set in a signed int.
uint32_t Le32(const uint8_t* p) { return p[0] | p[1] << 8 | p[2] << 16 | static_cast<uint32_t>(p[3]) << 24; }
uint16_t Le16(const uint8_t* p) { return static_cast<uint16_t>(p[0] | p[1] << 8); }

void Put32(std::vector<uint8_t>& b, uint32_t v) {
    for (int i = 0; i < 4; ++i) b.push_back(static_cast<uint8_t>(v >> (8 * i)));
}
void Put16(std::vector<uint8_t>& b, uint16_t v) {
    b.push_back(static_cast<uint8_t>(v));
    b.push_back(static_cast<uint8_t>(v >> 8));
}

bool Fail(std::string* error, const std::string& message) {
    if (error != nullptr) *error = message;
    return false;
}

float DecodeSample(const uint8_t* p, int format, int bits) {
    if (format == 3) {
        float f;
        std::memcpy(&f, p, 4);
        return f;
    }
    switch (bits) {
        case 8:
            // 8-bit PCM is unsigned around 128, so 0 maps to -1 and 255 maps to about 0.99.
            return (static_cast<int>(p[0]) - 128) / 128.0f;
        case 16:
            return static_cast<int16_t>(Le16(p)) / 32768.0f;
        case 24: {
            // The three bytes fill the top of a 32-bit word, so bit 23 becomes the sign bit.
            // Dividing by 256 brings the value back to -8388608..8388607 before it is scaled by
            // 2^23.
            int32_t v =
                static_cast<int32_t>(static_cast<uint32_t>(p[0]) << 8 | static_cast<uint32_t>(p[1]) << 16 |
                                     static_cast<uint32_t>(p[2]) << 24);
            return static_cast<float>(v / 256) / 8388608.0f;
        }
        default:
            // 32-bit PCM is divided by 2^31 in double and only then narrowed to float.
            return static_cast<float>(static_cast<int32_t>(Le32(p)) / 2147483648.0);
    }
}

std::vector<float> Resample(const std::vector<float>& x, double from, double to) {
    if (x.empty() || from == to) return x;
    // Output length scales with the rate ratio: 44,100 frames at 44,100 Hz become 31,250 frames at
    // 31,250 Hz.
    size_t frames = static_cast<size_t>(static_cast<double>(x.size()) * to / from);
    std::vector<float> y(frames);
    for (size_t i = 0; i < frames; ++i) {
        double pos = static_cast<double>(i) * from / to;
        size_t k = static_cast<size_t>(pos);
        double f = pos - static_cast<double>(k);
        // The source position i*from/to splits into index k and fraction f, and indices past the
        // end reuse the last sample.
        float a = x[k < x.size() ? k : x.size() - 1];
        float b = x[k + 1 < x.size() ? k + 1 : x.size() - 1];
        y[i] = static_cast<float>(a + f * (b - a));
    }
    return y;
}

}  // namespace

bool FxReadWav(const std::string& path, double sampleRate, FxStereo* out, std::string* error) {
    std::ifstream in(path, std::ios::binary);
    if (!in) return Fail(error, "cannot open " + path);
    in.seekg(0, std::ios::end);
    std::streamoff length = in.tellg();
    // A file under 12 bytes cannot hold the RIFF header checked below, and a file over 1 GiB is
    // refused before it is read.
    if (length < 12 || static_cast<uint64_t>(length) > kMaxWavBytes)
        return Fail(error, path + ": not a WAV file of a usable size");
    in.seekg(0);
    std::vector<uint8_t> data(static_cast<size_t>(length));
    in.read(reinterpret_cast<char*>(data.data()), length);
    if (!in) return Fail(error, "cannot read " + path);
    if (std::memcmp(data.data(), "RIFF", 4) != 0 || std::memcmp(data.data() + 8, "WAVE", 4) != 0)
        return Fail(error, path + ": not a RIFF/WAVE file");

    int format = 0, channels = 0, bits = 0;
    uint32_t rate = 0;
    const uint8_t* samples = nullptr;
    size_t sampleBytes = 0;
    size_t pos = 12;
    // Each chunk needs its 8-byte header inside the file. A later fmt or data chunk replaces what
    // an earlier one set.
    while (pos + 8 <= data.size()) {
        uint32_t size = Le32(&data[pos + 4]);
        const uint8_t* body = &data[pos + 8];
        size_t available = data.size() - pos - 8;
        if (std::memcmp(&data[pos], "fmt ", 4) == 0) {
            if (size < 16 || available < 16) return Fail(error, path + ": broken format chunk");
            format = Le16(body);
            channels = Le16(body + 2);
            rate = Le32(body + 4);
            bits = Le16(body + 14);
            // For the extensible format, the real format code is the first two bytes of the
            // subformat, 24 bytes into the chunk body.
            if (format == 0xFFFE && size >= 40 && available >= 40) format = Le16(body + 24);
        } else if (std::memcmp(&data[pos], "data", 4) == 0) {
            samples = body;
            // A data chunk that claims more bytes than remain is cut to the bytes present.
            sampleBytes = size < available ? size : available;
        }
        if (size > available) break;
        // Chunks are padded to an even length, so an odd size skips one byte more. A size running
        // past the end has already stopped the walk.
        pos += 8 + size + (size & 1u);
    }
    if (samples == nullptr || format == 0) return Fail(error, path + ": no format or data chunk");
    bool pcm = format == 1 && (bits == 8 || bits == 16 || bits == 24 || bits == 32);
    bool flt = format == 3 && bits == 32;
    if (!pcm && !flt)
        return Fail(error, path + ": unsupported sample format (PCM 8/16/24/32 or float 32 only)");
    if (channels < 1 || channels > 64 || rate < 1000 || rate > 768000)
        return Fail(error, path + ": unsupported channel count or sample rate");

    size_t frameBytes = static_cast<size_t>(channels) * (bits / 8);
    // A partial frame at the end is dropped.
    size_t frames = sampleBytes / frameBytes;
    std::vector<float> left(frames), right(frames);
    for (size_t i = 0; i < frames; ++i) {
        const uint8_t* frame = samples + i * frameBytes;
        left[i] = DecodeSample(frame, format, bits);
        // Only the first two channels are decoded, and a mono file copies left into right.
        right[i] = channels > 1 ? DecodeSample(frame + bits / 8, format, bits) : left[i];
    }
    // Both channels use the same rate ratio, so they come out the same length.
    out->left = Resample(left, rate, sampleRate);
    out->right = Resample(right, rate, sampleRate);
    return true;
}

bool FxWriteWav(const std::string& path, const FxStereo& signal, int sampleRate, std::string* error) {
    const size_t frames = signal.size();
    const uint64_t dataBytes = static_cast<uint64_t>(frames) * 8;
    // Each frame is two 32-bit floats. The RIFF size field holds 36 plus this count, which must
    // fit in 32 bits.
    if (dataBytes > 0xFFFFFFFFull - 44) return Fail(error, path + ": signal too long for a WAV file");
    std::vector<uint8_t> b;
    b.reserve(44 + dataBytes);
    b.insert(b.end(), {'R', 'I', 'F', 'F'});
    Put32(b, static_cast<uint32_t>(36 + dataBytes));
    b.insert(b.end(), {'W', 'A', 'V', 'E', 'f', 'm', 't', ' '});
    Put32(b, 16);
    Put16(b, 3);  // IEEE float
    Put16(b, 2);
    Put32(b, static_cast<uint32_t>(sampleRate));
    // The byte rate is rate times 8 and the block alignment is 8, for two 4-byte samples per
    // frame.
    Put32(b, static_cast<uint32_t>(sampleRate) * 8);
    Put16(b, 8);
    Put16(b, 32);
    b.insert(b.end(), {'d', 'a', 't', 'a'});
    Put32(b, static_cast<uint32_t>(dataBytes));
    for (size_t i = 0; i < frames; ++i) {
        // Where the right channel is shorter than the left, the missing samples are written as
        // zeros.
        for (float v : {signal.left[i], signal.right.size() > i ? signal.right[i] : 0.0f}) {
            uint32_t bits;
            std::memcpy(&bits, &v, 4);
            Put32(b, bits);
        }
    }
    std::string why;
    if (!vx::writeFileAtomically(path, std::string_view(reinterpret_cast<const char*>(b.data()), b.size()),
                                 &why))
        return Fail(error, "cannot write " + path + " (" + why + ")");
    return true;
}
