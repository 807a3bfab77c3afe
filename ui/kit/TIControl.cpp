/*
 * Each setter passes its own field and the new number to changeAndRedraw.
 */
#include "ui/kit/TIControl.h"

#include "ui/kit/ChangeMarksView.h"

namespace vx {

void TIControl::setValue(float v) { changeAndRedraw(*this, value_, v); }
void TIControl::setMinimum(float v) { changeAndRedraw(*this, minimum_, v); }
void TIControl::setMaximum(float v) { changeAndRedraw(*this, maximum_, v); }

}  // namespace vx
