// Shared pieces of the MIDI manager tests: a recording listener and a manager on a fake system
// with its own user-defaults file.
#pragma once

#include <gtest/gtest.h>

#include <atomic>
#include <filesystem>
#include <mutex>
#include <string>
#include <vector>

#include "app/midi/MidiInputListener.h"
#include "app/midi/MidiManager.h"
#include "platform/foundation/UserDefaults.h"
#include "platform/midi/FakeMidiSystem.h"

// One recorded delivery: the source's unique id, the host time and a copy of the message bytes.
struct ReceivedMessage {
    uint32_t source = 0;
    uint64_t time = 0;
    std::vector<uint8_t> bytes;
};

// Every callback is stored under one mutex, so a test can read while deliveries are still being
// recorded. Readers get copies, never references into the vectors.
class RecordingListener : public MidiInputListener {
  public:
    void midiReceived(uint32_t sourceUniqueId, uint64_t hostTime,
                      const std::vector<uint8_t>& message) override {
        std::lock_guard<std::mutex> lock(mutex_);
        messages_.push_back({sourceUniqueId, hostTime, message});
    }
    void sourceRemoved(uint32_t sourceUniqueId) override {
        std::lock_guard<std::mutex> lock(mutex_);
        removed_.push_back(sourceUniqueId);
    }
    std::vector<ReceivedMessage> messages() const {
        std::lock_guard<std::mutex> lock(mutex_);
        return messages_;
    }
    // Works on the copy returned by messages(), so the lock is held only while copying, not while
    // flattening.
    std::vector<std::vector<uint8_t>> bytes() const {
        std::vector<std::vector<uint8_t>> out;
        for (auto& m : messages()) out.push_back(m.bytes);
        return out;
    }
    size_t countFrom(uint32_t sourceUniqueId) const {
        std::lock_guard<std::mutex> lock(mutex_);
        size_t n = 0;
        // The comparison adds 1 for each message from that source and 0 for every other message.
        for (const auto& m : messages_) n += m.source == sourceUniqueId;
        return n;
    }
    size_t count() const {
        std::lock_guard<std::mutex> lock(mutex_);
        return messages_.size();
    }
    std::vector<uint32_t> removed() const {
        std::lock_guard<std::mutex> lock(mutex_);
        return removed_;
    }
    // Only the messages are dropped; the removed source ids are kept.
    void clear() {
        std::lock_guard<std::mutex> lock(mutex_);
        messages_.clear();
    }

  private:
    mutable std::mutex mutex_;
    std::vector<ReceivedMessage> messages_;
    std::vector<uint32_t> removed_;
};

// Deletes any leftover file so the manager starts without saved defaults. Removing a file that
// does not exist just returns false. For the name "ports" the path is
// VX_TEST_OUT_DIR/defaults/ports.json.
inline std::filesystem::path freshDefaultsFile(const std::string& name) {
    std::filesystem::path dir = std::filesystem::path(VX_TEST_OUT_DIR) / "defaults";
    std::filesystem::create_directories(dir);
    std::filesystem::path file = dir / (name + ".json");
    std::filesystem::remove(file);
    return file;
}

// The status of objectGetUniqueId is not checked; if the call writes nothing, the result stays 0.
// The id is narrowed to the 32-bit form the listener callbacks use.
inline uint32_t uniqueIdOf(vx::midi::MidiSystem& system, vx::midi::MidiEndpointRef endpoint) {
    vx::midi::MidiUniqueId id = 0;
    system.objectGetUniqueId(endpoint, &id);
    return static_cast<uint32_t>(id);
}
