/*
 * Default flags: no chord slot keeps its pitch.
 */
#include "app/scale/ScaleConcept.h"

namespace tavo::vmxapp::scale {

namespace {
constexpr uint8_t kNoFixedNotes[4] = {0, 0, 0, 0};
}

const uint8_t* ScaleConcept::GetFixedNoteFlags() const { return kNoFixedNotes; }

}  // namespace tavo::vmxapp::scale
