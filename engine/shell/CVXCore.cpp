#include "engine/shell/CVXCore.h"

#include "engine/host/CVxHost.h"

CVXCore::CVXCore(int voices) {
  host_ = std::make_unique<CVxHost>(this, voices);
  host_->toneGenerator().SetCoreLock(&criticalSection_);
}

CVXCore::~CVXCore() = default;
