#pragma once
// What the tone generator asks of its host on the render thread (and, for audition notes, on the main
// thread under the core's lock): effect modulation sources and switch, master volume from controller 7,
// bend range, bank and program requests, NRPN writes into part parameters, and the part and oscillator
// reads of a note start. The engine host implements it; tests substitute a recorder.

#include <cstdint>

class ToneGeneratorHost {
  public:
    virtual ~ToneGeneratorHost() = default;
    // Effect modulation source (1..14) = value 0..1 from the sample offset on.
    virtual void SetEffectModSource(int source, int sampleOffset, float value) = 0;
    // The effects' on/off switch (the foot-switch toggle).
    virtual void SetEffectsEnabled(int on, int sampleOffset) = 0;
    virtual void SetMasterVolume(float volume) = 0;
    virtual void SetGlobalBendRange(int semitones) = 0;
    virtual void RequestBankChange(int bank) = 0;
    virtual void RequestProgramChange(int program) = 0;
    // NRPN data entry: parameter number MSB 0..5, LSB 0..7, value 0..127.
    virtual void ApplyPartNrpn(int msb, int lsb, int value) = 0;
    // Part record parameter (index 1: the program number, negative = none).
    virtual int GetPartRecordParam(const uint8_t* partRecord, int index) = 0;
    // Oscillator parameter of the edit performance (index 2: wave bank, 3: wave number).
    virtual int GetOscParam(int part, int osc, int index) = 0;
};
