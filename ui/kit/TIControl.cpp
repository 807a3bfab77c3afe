#include "ui/kit/TIControl.h"

#include "platform/uikit/StoreChanged.h"

namespace vx {

void TIControl::setValue(float v) {
    if (storeChanged(value_, v)) setNeedsDisplay();
}
void TIControl::setMinimum(float v) {
    if (storeChanged(minimum_, v)) setNeedsDisplay();
}
void TIControl::setMaximum(float v) {
    if (storeChanged(maximum_, v)) setNeedsDisplay();
}

}  // namespace vx
