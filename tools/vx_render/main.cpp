// vx_render: renders the edit performance (or one program) of the factory banks to a stereo WAV file at the
// engine rate, playing notes given on the command line or a standard MIDI file.
//   vx_render --bank B --performance P [--program B:N] [--notes "60:100:0.0-1.5,..."] [--midi FILE.mid]
//             [--seconds S] --out FILE.wav

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

#include "engine/host/CVxHost.h"
#include "engine/tonegen/CVxToneGenerator.h"

// libsmf declares its glib includes inside extern "C": glib comes first.
#include <glib.h>
#include <smf.h>

namespace {

constexpr int kRate = CVxToneGenerator::kEngineRate;
constexpr int kBlock = 32;

struct Event {
  long sample;
  int order;  // releases before starts at the same sample
  uint8_t status, d1, d2;
};

int Fail(const std::string& message) {
  std::fprintf(stderr, "vx_render: %s\n", message.c_str());
  return 1;
}

bool ParseInt(const std::string& text, int& out) {
  if (text.empty()) return false;
  char* end = nullptr;
  const long v = std::strtol(text.c_str(), &end, 10);
  if (*end != '\0' || v < -1000000 || v > 1000000) return false;
  out = int(v);
  return true;
}

bool ParseDouble(const std::string& text, double& out) {
  if (text.empty()) return false;
  char* end = nullptr;
  out = std::strtod(text.c_str(), &end);
  return *end == '\0' && std::isfinite(out);
}

// "key:velocity:start-end" items separated by commas.
bool ParseNotes(const std::string& text, std::vector<Event>& events, std::string& error) {
  size_t at = 0;
  while (at < text.size()) {
    size_t comma = text.find(',', at);
    if (comma == std::string::npos) comma = text.size();
    const std::string item = text.substr(at, comma - at);
    at = comma + 1;
    const size_t c1 = item.find(':'), c2 = item.find(':', c1 == std::string::npos ? 0 : c1 + 1);
    const size_t dash = item.find('-', c2 == std::string::npos ? 0 : c2 + 1);
    int key, velocity;
    double start, end;
    if (c1 == std::string::npos || c2 == std::string::npos || dash == std::string::npos ||
        !ParseInt(item.substr(0, c1), key) || !ParseInt(item.substr(c1 + 1, c2 - c1 - 1), velocity) ||
        !ParseDouble(item.substr(c2 + 1, dash - c2 - 1), start) || !ParseDouble(item.substr(dash + 1), end) ||
        key < 0 || key > 127 || velocity < 1 || velocity > 127 || start < 0 || end < start || end > 3600) {
      error = "bad note \"" + item + "\" (expected key:velocity:start-end, e.g. 60:100:0.0-1.5)";
      return false;
    }
    events.push_back({long(std::lround(start * kRate)), 1, 0x90, uint8_t(key), uint8_t(velocity)});
    events.push_back({long(std::lround(end * kRate)), 0, 0x80, uint8_t(key), 0});
  }
  return true;
}

bool ReadMidiFile(const std::string& path, std::vector<Event>& events, std::string& error) {
  smf_t* smf = smf_load(path.c_str());
  if (smf == nullptr) {
    error = "cannot read MIDI file " + path;
    return false;
  }
  smf_event_t* e;
  while ((e = smf_get_next_event(smf)) != nullptr) {
    if (smf_event_is_metadata(e) || e->midi_buffer_length < 1) continue;
    const uint8_t status = e->midi_buffer[0];
    if (status < 0x80 || status >= 0xF0) continue;
    const uint8_t d1 = e->midi_buffer_length > 1 ? e->midi_buffer[1] & 0x7F : 0;
    const uint8_t d2 = e->midi_buffer_length > 2 ? e->midi_buffer[2] & 0x7F : 0;
    const double t = std::clamp(e->time_seconds, 0.0, 3600.0);
    events.push_back({long(std::lround(t * kRate)), (status & 0xF0) == 0x90 && d2 > 0 ? 1 : 0, status, d1, d2});
  }
  smf_delete(smf);
  return true;
}

void PutLe(std::vector<uint8_t>& out, uint32_t v, int bytes) {
  for (int i = 0; i < bytes; ++i) out.push_back(uint8_t(v >> (8 * i)));
}

// Writes 16-bit stereo PCM through a temporary file renamed into place.
bool WriteWav(const std::string& path, const std::vector<float>& left, const std::vector<float>& right) {
  std::vector<uint8_t> data;
  const uint32_t frames = uint32_t(left.size());
  data.reserve(44 + size_t(frames) * 4);
  data.insert(data.end(), {'R', 'I', 'F', 'F'});
  PutLe(data, 36 + frames * 4, 4);
  data.insert(data.end(), {'W', 'A', 'V', 'E', 'f', 'm', 't', ' '});
  PutLe(data, 16, 4);
  PutLe(data, 1, 2);
  PutLe(data, 2, 2);
  PutLe(data, kRate, 4);
  PutLe(data, kRate * 4, 4);
  PutLe(data, 4, 2);
  PutLe(data, 16, 2);
  data.insert(data.end(), {'d', 'a', 't', 'a'});
  PutLe(data, frames * 4, 4);
  for (uint32_t i = 0; i < frames; ++i) {
    for (float v : {left[i], right[i]}) {
      const long s = std::lround(std::clamp(v, -1.0f, 1.0f) * 32767.0f);
      PutLe(data, uint32_t(int16_t(s)), 2);
    }
  }
  const std::string temp = path + ".tmp";
  FILE* f = std::fopen(temp.c_str(), "wb");
  if (f == nullptr) return false;
  const bool ok = std::fwrite(data.data(), 1, data.size(), f) == data.size() && std::fflush(f) == 0;
  if (std::fclose(f) != 0 || !ok || std::rename(temp.c_str(), path.c_str()) != 0) {
    std::remove(temp.c_str());
    return false;
  }
  return true;
}

}  // namespace

int main(int argc, char** argv) {
  int bank = -1, performance = -1, programBank = -1, program = -1;
  double seconds = -1.0;
  std::string notes, midi, out;
  for (int i = 1; i < argc; ++i) {
    const std::string a = argv[i];
    if (i + 1 >= argc) return Fail("missing value after " + a);
    const std::string v = argv[++i];
    if (a == "--bank") {
      if (!ParseInt(v, bank)) return Fail("bad bank " + v);
    } else if (a == "--performance") {
      if (!ParseInt(v, performance)) return Fail("bad performance " + v);
    } else if (a == "--program") {
      const size_t colon = v.find(':');
      if (colon == std::string::npos || !ParseInt(v.substr(0, colon), programBank) ||
          !ParseInt(v.substr(colon + 1), program))
        return Fail("bad program " + v + " (expected B:N)");
    } else if (a == "--notes") {
      notes = v;
    } else if (a == "--midi") {
      midi = v;
    } else if (a == "--seconds") {
      if (!ParseDouble(v, seconds) || seconds <= 0 || seconds > 3600) return Fail("bad seconds " + v);
    } else if (a == "--out") {
      out = v;
    } else {
      return Fail("unknown option " + a);
    }
  }
  if (out.empty()) return Fail("no output file (--out FILE.wav)");
  if (bank < 0) bank = 0;
  if (performance < 0) performance = 0;
  if (bank >= CVxHost::kBankCount) return Fail("bank " + std::to_string(bank) + " out of range 0.." +
                                               std::to_string(CVxHost::kBankCount - 1));
  if (performance >= CVxHost::kPerformancesPerBank)
    return Fail("performance " + std::to_string(performance) + " out of range 0.." +
                std::to_string(CVxHost::kPerformancesPerBank - 1));
  if (!notes.empty() && !midi.empty()) return Fail("give --notes or --midi, not both");

  std::vector<Event> events;
  std::string error;
  if (!notes.empty() && !ParseNotes(notes, events, error)) return Fail(error);
  if (!midi.empty() && !ReadMidiFile(midi, events, error)) return Fail(error);
  if (notes.empty() && midi.empty()) ParseNotes("60:100:0.0-1.5,64:100:0.0-1.5,67:100:0.0-1.5", events, error);
  std::stable_sort(events.begin(), events.end(), [](const Event& x, const Event& y) {
    return x.sample != y.sample ? x.sample < y.sample : x.order < y.order;
  });

  auto host = std::make_unique<CVxHost>(nullptr, 32);
  if (!CVxToneGenerator::HasWaveMemory())
    return Fail("wave data not found at " + CVxToneGenerator::GetWaveRomPath());
  if (!host->SelectPerformance(bank, performance))
    return Fail("cannot select performance " + std::to_string(bank) + ":" + std::to_string(performance));
  if (programBank >= 0) {
    if (!host->LoadProgramIntoPart(0, programBank, program))
      return Fail("program " + std::to_string(programBank) + ":" + std::to_string(program) + " out of range");
    host->SetMuteMask(0xFE);
  }
  host->SetBlockSize(kBlock);

  const long lastEvent = events.empty() ? 0 : events.back().sample;
  const long total = seconds > 0 ? long(std::lround(seconds * kRate)) : lastEvent + 2 * kRate;
  std::vector<float> left, right;
  left.reserve(size_t(total));
  right.reserve(size_t(total));
  std::vector<float> channels(4 * kBlock);
  float* outputs[4] = {&channels[0], &channels[kBlock], &channels[2 * kBlock], &channels[3 * kBlock]};
  size_t next = 0;
  for (long t = 0; t < total; t += kBlock) {
    while (next < events.size() && events[next].sample < t + kBlock) {
      const Event& e = events[next++];
      host->ProcessMidiMessage(e.status, e.d1, e.d2, int(std::max(0L, e.sample - t)), 1);
    }
    host->ProcessReplacing(nullptr, outputs, kBlock);
    const long n = std::min<long>(kBlock, total - t);
    left.insert(left.end(), outputs[0], outputs[0] + n);
    right.insert(right.end(), outputs[1], outputs[1] + n);
  }
  if (!WriteWav(out, left, right)) return Fail("cannot write " + out);
  float peak = 0.0f;
  for (size_t i = 0; i < left.size(); ++i) peak = std::max({peak, std::fabs(left[i]), std::fabs(right[i])});
  std::printf("wrote %s: %.2f s at %d Hz, peak %.3f\n", out.c_str(), double(left.size()) / kRate, kRate,
              double(peak));
  return 0;
}
