// The process's one JACK client. The audio output and the MIDI services share it, so that the server
// wakes one thread of ours per period: its audio output ports, its one MIDI input port (the app's own
// MIDI destination, into which every connected source plays) and one process callback that reads the
// MIDI and renders the audio in the same cycle.
//
//   std::string error;
//   std::shared_ptr<vx::JackClient> jack = vx::JackClient::open("iVelmorantix", &error);
//   if (!jack) report(error);                          // no server running: never starts one
//   jack->setAudioOutputs({"out_1", "out_2"}, &error);
//   jack->setAudioProcessor(&renderer);                // MIDI in, then audio out, every cycle
//   jack->connectAudioToPlayback();                    // the first physical playback ports
//   jack->setMidiInput("iVELMORANTIX");                // "iVelmorantix:iVELMORANTIX"
//   for (auto& port : jack->midiPorts(true)) jack->connectMidiSource(port);
//
// The first open names the client; later opens return the same client while anyone holds it.
//
// Real time: the process callback allocates nothing, takes no lock and waits on nothing. The audio
// processor and the MIDI reader are swapped through atomics, and a setter returns only once the
// process thread has left the one it replaced. MIDI events that are not one accepted message are
// skipped; the rest go to the audio processor with their frame in the period, or, when it does not
// take them, to the MIDI reader with their host time.
//
// Losing the server: the shutdown callback only marks the client lost. A watcher thread then writes
// one line on the log, tells the observers (ServerLost), closes the dead client and tries to open a
// new one at most once a second; once a server is back it activates the client, registers the same
// ports (only then: JACK lists the ports of a client that is not active yet but refuses to connect
// them), restores the playback and MIDI connections asked for, writes one line and tells the
// observers (ServerBack). A server lost again meanwhile is not reported back.
//
// Connections asked for are kept: one the server refuses (the port not there yet, its client not
// active yet) is tried again on the watcher thread whenever ports come or clients become active,
// and at least once a second, until it is made or no longer wanted.
// Ports appearing or going away anywhere in the graph are told as PortsChanged, and a new period
// size (another client called jack_set_buffer_size) as BufferSizeChanged, also from the watcher
// thread. The sample rate changes only with a new server: it is read again before ServerBack. The JACK
// library's own messages are not shown: what matters is said here.
#pragma once

#include <atomic>
#include <condition_variable>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <iosfwd>
#include <map>
#include <memory>
#include <mutex>
#include <set>
#include <string>
#include <thread>
#include <vector>

namespace vx {

class JackClient {
  public:
    static constexpr const char* kDefaultName = "iVelmorantix";
    static constexpr size_t kMaxAudioOutputs = 8;

    // Called on the process thread: must not allocate, lock or wait.
    class AudioProcessor {
      public:
        virtual ~AudioProcessor() = default;
        // One MIDI message that arrived `frame` frames into this period, before render is called for
        // it. false: not taken, the MIDI reader gets it.
        virtual bool midiIn(uint32_t frame, const uint8_t* bytes, size_t length) noexcept = 0;
        // Fills outputs[0..channels) with frames samples each.
        virtual void render(float* const* outputs, size_t channels, uint32_t frames) noexcept = 0;
    };

    // Called on the process thread with each MIDI message the audio processor did not take, stamped
    // with the host time (ns) of its frame.
    class MidiReader {
      public:
        virtual ~MidiReader() = default;
        virtual void midiIn(uint64_t hostTime, const uint8_t* bytes, size_t length) noexcept = 0;
    };

    enum class Event { PortsChanged, ServerLost, ServerBack, BufferSizeChanged };
    // Called on the watcher thread; must not add or remove observers.
    using Observer = std::function<void(Event)>;

    struct Transport {
        bool available = false;  // a server is there
        bool playing = false;
        double tempo = 0.0;  // beats per minute; 0 when no time master gives one
    };

    // The process's client, opening one named `name` when none is open and a server runs. Null, with
    // the reason in *error, when no server runs. `log` (null: nowhere) gets the loss and return lines.
    static std::shared_ptr<JackClient> open(const std::string& name, std::string* error,
                                            std::ostream* log = nullptr);
    // The open client, or null; never opens one.
    static std::shared_ptr<JackClient> current();

    ~JackClient();
    JackClient(const JackClient&) = delete;
    JackClient& operator=(const JackClient&) = delete;

    std::string name() const;  // the name the server gave the client
    bool serverRunning() const noexcept { return !lost_.load(std::memory_order_acquire); }
    double sampleRate() const noexcept { return sampleRate_.load(std::memory_order_relaxed); }
    uint32_t bufferFrames() const noexcept { return bufferFrames_.load(std::memory_order_relaxed); }
    // The playback latency of the first audio output (frames) and the transport, as of the last
    // cycle; safe on any thread.
    uint32_t playbackLatencyFrames() const noexcept { return latencyFrames_.load(std::memory_order_relaxed); }
    Transport transport() const noexcept;
    // Drive the server's transport (every client follows it): roll, stop, move to a frame. False
    // without a server. transport() shows the change from the next cycle on.
    bool startTransport();
    bool stopTransport();
    bool locateTransport(uint32_t frame);

    // Audio output ports of these names (at most kMaxAudioOutputs; an empty list removes them).
    bool setAudioOutputs(const std::vector<std::string>& names, std::string* error = nullptr);
    void setAudioProcessor(AudioProcessor* processor);
    // Connects the audio outputs to the first physical playback ports, now and after a reconnection.
    void connectAudioToPlayback();

    // The MIDI input port (one; a second call with another name renames nothing and answers false).
    bool setMidiInput(const std::string& portName);
    void removeMidiInput();
    std::string midiInputName() const;  // "client:port"; "" without one or without a server
    void setMidiReader(MidiReader* reader);

    // The other clients' MIDI ports: outputs (sources) or inputs (destinations), full names.
    std::vector<std::string> midiPorts(bool outputs) const;
    // Connects a source port to the MIDI input, kept across reconnections and made as soon as the
    // server takes it (isMidiSourceConnected tells when); false only without a MIDI input.
    bool connectMidiSource(const std::string& sourcePort);
    void disconnectMidiSource(const std::string& sourcePort);
    bool isMidiSourceConnected(const std::string& sourcePort) const;

    int addObserver(Observer observer);
    // Returns once the watcher no longer calls it.
    void removeObserver(int id);

    // Returns once the process thread is not inside a cycle that began before the call.
    void waitForCycleEnd() const;

  private:
    struct Connection;

    JackClient(std::string name, std::ostream* log);
    std::unique_ptr<Connection> connect(std::string* error);  // mutex_ held
    bool registerAudioPorts(Connection& c, std::string* error);
    bool registerMidiPort(Connection& c);
    void restoreConnections(Connection& c);
    void retryConnections(Connection& c);  // mutex_ held
    // mutex_ held: connects the outputs to playback; playbackPending_ while one is not connected.
    void connectPlayback(Connection& c);
    void closeConnection(std::unique_ptr<Connection> c);
    void watch();
    void notify(Event event);
    void swapHandler(std::atomic<void*>& slot, void* handler);
    void publishCycle(Connection& c, uint32_t frames) noexcept;

    // Not noexcept: the JACK library may cancel (unwind) its threads as they return.
    static int processCallback(uint32_t frames, void* arg);
    static void shutdownCallback(int code, const char* reason, void* arg);
    static void portRegistrationCallback(uint32_t port, int registered, void* arg);
    static int bufferSizeCallback(uint32_t frames, void* arg);
    void wakeWatcher(bool lost, bool portsChanged, bool bufferSizeChanged = false);

    const std::string requestedName_;
    std::ostream* log_;

    // The connection and what was asked of it, restored after a reconnection.
    mutable std::mutex mutex_;
    std::unique_ptr<Connection> connection_;
    std::vector<std::string> audioNames_;
    bool playbackWanted_ = false;
    std::string midiInputPort_;
    std::set<std::string> midiSources_;
    // Asked for but not made yet: tried again by the watcher.
    bool playbackPending_ = false;
    std::set<std::string> pendingSources_;

    // Process thread.
    std::atomic<void*> processor_{nullptr};  // AudioProcessor*
    std::atomic<void*> reader_{nullptr};     // MidiReader*
    std::atomic<bool> inCycle_{false};
    std::atomic<uint64_t> cycles_{0};
    std::atomic<double> sampleRate_{0.0};
    std::atomic<uint32_t> bufferFrames_{0};
    std::atomic<uint32_t> latencyFrames_{0};
    std::atomic<bool> transportRolling_{false};
    std::atomic<double> transportTempo_{0.0};

    // Watcher.
    std::atomic<bool> lost_{false};
    std::mutex wakeMutex_;
    std::condition_variable wake_;
    bool stopping_ = false;
    bool portsChanged_ = false;
    bool bufferSizeChanged_ = false;
    std::thread watcher_;

    std::mutex observersMutex_;
    std::map<int, Observer> observers_;
    int nextObserver_ = 1;
};

// True when bytes hold one whole MIDI message of the kinds the app's MIDI input takes: a channel
// message or song position with the data bytes its status takes, a tune request or real-time byte
// alone, or a SysEx (F0, data bytes, F7). Time-code quarter frames (F1), song select (F3), the
// undefined statuses and a stray F7 are dropped, as the MIDI input's parser drops them.
bool isAcceptedMidiMessage(const uint8_t* bytes, size_t length) noexcept;

}  // namespace vx
