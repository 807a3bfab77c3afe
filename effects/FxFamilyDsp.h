#pragma once

// FxFamilyDsp: the class skeleton of every effect family (and of every type with a state record of
// its own). Family is the family class itself, Base the parameter frame it builds on
// (CVxfxTableParamDsp, CVxfxModParamDsp or one of their families), StateRecord its state record at
// the start of the work memory's family area.
//
// The skeleton keeps `state_`, answers State(), forwards Process (adds into the outputs) and
// ProcessReplacing (stores) to the family's sample loop, and gives Clear, Activate and
// AttachWorkMemory one fixed order. The family provides, privately (it names `friend Skeleton;`):
//
//     template <bool kAdd> void Run(float** inputs, float** outputs, int frames, int channel);
//     void LoadTemplate();  // Activate: the state record's start values (pointers are placed after)
//     void ClearMemory();   // Clear: the delay lines and filter histories
//
// and, where it needs them (the defaults here do nothing):
//
//     void PlaceLines(uint8_t* area);  // PlaceState: the record's lines and tables in the family area,
//                                      // the input gains the family keeps in the common state
//     void ReloadSettings();           // AttachWorkMemory: the object's own settings from defaults
//
// Clear:            the base clears its ramps and pending writes, then ClearMemory().
// Activate:         LoadTemplate(), PlaceState(), then Clear() (virtual: a type may extend it).
// AttachWorkMemory: the common defaults into the block, PlaceState(), ReloadSettings().
//
// The members are defined below the class, outside it, and instantiated once, in the family's own
// source file after its sample loop: the header that declares a family ends with
//     extern template class FxFamilyDsp<CVxfxREVDsp, CVxfxTableParamDsp, FxReverbState>;
// and its source file with
//     template class FxFamilyDsp<CVxfxREVDsp, CVxfxTableParamDsp, FxReverbState>;
// so a type's file (which sees only the declaration of Run) never instantiates them.

#include <cstdint>

#include "effects/CVxfxDsp.h"

template <class Family, class Base, class StateRecord>
class FxFamilyDsp : public Base {
  public:
    using Skeleton = FxFamilyDsp;

    using Base::Base;

    void Process(float** inputs, float** outputs, int frames, int channel) override;
    void ProcessReplacing(float** inputs, float** outputs, int frames, int channel) override;
    void Clear() override;
    void Activate() override;
    void AttachWorkMemory(void* block) override;

    const StateRecord& State() const { return *state_; }

  protected:
    // Points state_ at the family area, then lets the family place what hangs off the record.
    void PlaceState();

    // Defaults of the optional hooks.
    void PlaceLines(uint8_t* /*area*/) {}
    void ReloadSettings() {}

    StateRecord* state_ = nullptr;

  private:
    Family& Self() { return static_cast<Family&>(*this); }
};

template <class Family, class Base, class StateRecord>
void FxFamilyDsp<Family, Base, StateRecord>::Process(float** inputs, float** outputs, int frames,
                                                     int channel) {
    Self().template Run<true>(inputs, outputs, frames, channel);
}

template <class Family, class Base, class StateRecord>
void FxFamilyDsp<Family, Base, StateRecord>::ProcessReplacing(float** inputs, float** outputs, int frames,
                                                              int channel) {
    Self().template Run<false>(inputs, outputs, frames, channel);
}

template <class Family, class Base, class StateRecord>
void FxFamilyDsp<Family, Base, StateRecord>::Clear() {
    Base::Clear();
    Self().ClearMemory();
}

template <class Family, class Base, class StateRecord>
void FxFamilyDsp<Family, Base, StateRecord>::Activate() {
    Base::Activate();
    Self().LoadTemplate();
    PlaceState();
    this->Clear();
}

template <class Family, class Base, class StateRecord>
void FxFamilyDsp<Family, Base, StateRecord>::AttachWorkMemory(void* block) {
    Base::AttachWorkMemory(block);
    PlaceState();
    Self().ReloadSettings();
}

template <class Family, class Base, class StateRecord>
void FxFamilyDsp<Family, Base, StateRecord>::PlaceState() {
    uint8_t* area = this->FamilyArea();
    state_ = reinterpret_cast<StateRecord*>(area);
    Self().PlaceLines(area);
}
