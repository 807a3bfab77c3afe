#include "ui/kit/TIControl.h"

namespace vx {

namespace {
void store(TIControl* control, float& field, float v) {
    if (field == v) return;
    field = v;
    control->setNeedsDisplay();
}
}  // namespace

void TIControl::setValue(float v) { store(this, value_, v); }
void TIControl::setMinimum(float v) { store(this, minimum_, v); }
void TIControl::setMaximum(float v) { store(this, maximum_, v); }

}  // namespace vx
