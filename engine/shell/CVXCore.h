#pragma once
// The engine's plug-in core. Owns the engine host; serialises engine blocks and direct MIDI input with
// its critical section; publishes three automatable parameters (master volume, joystick X and Y);
// presents the 21 banks of 50 performances as banks and programs; exchanges the whole state as a bank
// chunk; reports every MIDI message that reached the engine to its listeners; and hands every engine
// change to one editor.

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/base/CPfwFile.h"
#include "engine/base/CVxPfwCriticalSection.h"
#include "engine/host/HostNotifyKind.h"
#include "engine/host/HostOwner.h"
#include "engine/shell/CVXEditorBase.h"
#include "engine/shell/CVxPfwAudioPlugin.h"
#include "engine/shell/StateChunkProvider.h"
#include "engine/shell/SysExImportReport.h"

class CVxHost;
class CVXVst;

// The core's parameters (group 0).
enum CoreParamId : int { kCoreMasterVolume = 0, kCoreJoystickX = 1, kCoreJoystickY = 2, kCoreParamCount = 3 };

class CVXCore : public CVxPfwAudioPlugin, public HostOwner {
  public:
    static constexpr int kBankCount = 21;
    static constexpr int kProgramCount = 50;
    static constexpr int kPathCapacity = 1024;
    // Whole-state chunks newer than this version word are ignored.
    static constexpr int32_t kNewestChunkVersion = 0x0106FFFE;
    static constexpr int kBankHeaderSize = 160;
    static constexpr int kProgramHeaderSize = 60;
    // The largest chunk a bank or program file may announce (the current bank chunk is 11,688,588).
    static constexpr int kMaxFileChunkSize = 32 * 1024 * 1024;
    static constexpr int kBackupSize = 71208;
    static constexpr int kSysExReadLimit = 262144;
    static constexpr int kUserBankHeaderSize = 16;

    explicit CVXCore(int voices);
    ~CVXCore() override;

    CVxHost* host() const { return host_.get(); }
    // Held around each engine render block and the main-thread calls that touch voices.
    CVxPfwCriticalSection& criticalSection() { return criticalSection_; }

    // Not owned; set by the host object right after construction.
    CVXEditorBase* editor() const { return editor_; }
    void setEditor(CVXEditorBase* editor) { editor_ = editor; }
    CVXVst* instrument() const { return instrument_; }
    void setInstrument(CVXVst* instrument) { instrument_ = instrument; }
    // Where whole-state and edit-state chunks come from: the engine host unless another provider (not
    // owned) is installed; null puts the host back.
    StateChunkProvider* chunkProvider() const { return chunkProvider_; }
    void setChunkProvider(StateChunkProvider* provider) {
        chunkProvider_ = provider != nullptr ? provider : hostChunkProvider_.get();
    }
    int pendingBank() const { return pendingBank_; }
    bool auxOutputs() const { return auxOutputs_; }

    // ---- Plug-in operations ----
    void setParameter(int group, int index, int tag, float value) override;
    float getParameter(int group, int index) override;
    int getIntParameter(int group, int index) override;
    void getParameterDisplay(int group, int index, char* text, int length) override;
    void getParameterName(int group, int index, char* text, int length) override;
    void getParameterLabel(int group, int index, char* text, int length) override;
    bool canParameterBeAutomated(int group, int index) override;
    void beginEdit(int group, int index) override;
    void endEdit(int group, int index) override;
    int getNumParameters(int group) override;
    int getNumPrograms() override { return kProgramCount; }
    // Also the MIDI program change the engine host asks for.
    void setProgram(int program, int flags) override;
    int getProgram() override;
    bool copyProgram(int destination) override;
    void getProgramName(char* text, int length) override;
    void getProgramNameIndexed(int index, char* text, int length) override;
    void getBankProgramName(int bank, int index, char* text, int length) override;
    int getNumBanks() override { return kBankCount; }
    void setBank(int bank) override;
    int getBank() override;
    bool setBankChunk(const void* data, int size) override;
    int getBankChunk(void** data) override;
    int getBankChunkSize() override;
    void process(float** inputs, float** outputs, int frames) override;
    void processReplacing(float** inputs, float** outputs, int frames) override;
    void processMidiEvent(int status, int data1, int data2, int deltaFrames) override;
    int getNumInputs() override { return 0; }
    int getNumOutputs() override { return 4; }
    void setSampleRate(float rate) override;
    void setBlockSize(int frames) override;
    void resume() override;
    void suspend() override;
    bool getEffectName(char* text, int length) override;
    bool getVendorString(char* text, int length) override;
    bool getProductString(char* text, int length) override;
    int getVendorVersion() override;
    int32_t getUniqueID() override;

    virtual void formatParameterValue(int index, char* text, int length, float value);
    virtual void reservedHook(int) {}

    // ---- Files ----
    virtual bool saveFxFile(const char* path, bool isProgram, bool remember);
    virtual bool writeFxFile(tavo::ivelmorantix::CPfwFile* file, bool isProgram);
    virtual bool loadFxFile(const char* path, bool isProgram);
    virtual bool readFxFile(tavo::ivelmorantix::CPfwFile* file, bool isProgram, bool checkOnly);
    virtual void setCurrentFilePath(const char* path, bool isProgram);
    virtual void getCurrentFileName(char* text, int length, bool isProgram);
    // Loads the factory bank from the resource folder (see setResourceDirectory).
    virtual bool loadFactoryBank();
    virtual void getFactoryBankFileName(char* text, int length);
    virtual void getProductName(char* text, int length);
    virtual void getDataDirectory(char* text, int length, int flags);
    virtual void getFactoryBankPath(char* text, int length, int flags);
    // SysEx dumps: at most the first 256 KiB of a file are looked at.
    virtual bool scanSysExFile(const char* path, std::vector<int>* kinds);
    virtual bool importSysExFile(const char* path, int kind);
    virtual bool importSysExData(tavo::ivelmorantix::CPfwFile* file, int kind, int bank, int slot,
                                 bool checkOnly);
    // Scans and converts a dump held in memory, as importSysExData does with what it reads; false when
    // the data is refused or no message was taken.
    bool importSysExBuffer(const uint8_t* data, int length, int kind, int bank, int slot, bool checkOnly);
    // What the last dump import or check did: each message taken or refused, the bytes not looked at.
    const SysExImportReport& lastSysExImport() const { return lastSysExImport_; }
    virtual bool exportUserBankFile(const char* path, int userBank);
    virtual bool writeUserBank(tavo::ivelmorantix::CPfwFile* file, int userBank);
    virtual bool importUserBankFile(const char* path, int userBank);
    virtual bool readUserBank(tavo::ivelmorantix::CPfwFile* file, int userBank, bool checkOnly);

    std::string GetCurrentFilePath() const { return std::string(currentFilePath_); }
    bool SaveBackupFile(const char* path);
    bool LoadBackupFile(const char* path);
    // The bytes SaveBackupFile writes (kBackupSize of them), taken under the engine's lock; false, with `out`
    // emptied, when there is none.
    bool CopyBackupChunk(std::vector<uint8_t>& out);
    int GetTooLongWaveSeqCount() const;
    const char* GetTooLongWaveSeqName(int i) const;
    void ClearTooLongWaveSeqList();
    static int GetTooLongWaveSeqCapacity() { return 32; }
    static int GetTooLongWaveSeqNameSize() { return 11; }
    // The app's resource folder, where the factory bank is looked for; empty: no factory bank.
    void setResourceDirectory(const std::string& dir) { resourceDirectory_ = dir; }

    // ---- Engine calls ----
    // Hands one change to the editor: nothing without an editor or for a kind outside 0..15.
    void NotifyEditor(int kind, int a = 0, int b = 0, int c = 0, int d = 0) override;
    // Hands a MIDI message to the engine, then reports it to the listeners. Takes no lock.
    void HandleMidiEvent(int status, int data1, int data2, int deltaFrames, bool isLocal);
    // Applies one NRPN data entry (param 0..5) to a part.
    void ApplyNrpn(int param, int part, int value) override;
    // The target part parameter and mapped value of an NRPN; false for param outside 0..5.
    static bool MapNrpn(int param, int value, int* target, int* mapped);
    // A MIDI bend-range message reached the host (nothing to do here).
    void BendRangeReceived(int) override {}
    void TempoChanged(float) {}
    // A new edit performance (mode 0 template, 1..3 random); needs the host's generator.
    void Randomize(int mode);
    static void GetBankName(int bank, char* text, int length);
    static void GetBankShortName(int bank, char* text, int length);
    // The first length - 1 bytes of name, every byte below 33 (as a signed char) shown as a space.
    static std::string MakeDisplayName(const char* name, int length);

  private:
    void ApplyOutputConfiguration();
    // The bytes of a bank or program file; false when the chunk is missing or memory runs out.
    bool BuildFxImage(bool isProgram, std::vector<uint8_t>* image);
    bool LoadFxPath(const char* path, bool isProgram);
    bool ReadFxStream(tavo::ivelmorantix::CPfwFile* file, bool isProgram, bool checkOnly, int64_t fileLength);

    // The editor comes first: the host reports while it is being built.
    CVXEditorBase* editor_ = nullptr;
    int pendingBank_ = 0;
    char currentFilePath_[kPathCapacity] = {};
    // Outlives the host, whose tone generator refers to it.
    CVxPfwCriticalSection criticalSection_;
    bool auxOutputs_ = false;
    CVXVst* instrument_ = nullptr;
    StateChunkProvider* chunkProvider_ = nullptr;
    std::string resourceDirectory_;
    SysExImportReport lastSysExImport_;
    std::unique_ptr<CVxHost> host_;
    // The host's own chunks; goes before the host it refers to.
    std::unique_ptr<StateChunkProvider> hostChunkProvider_;
};
