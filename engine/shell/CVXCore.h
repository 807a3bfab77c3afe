#pragma once

#include <memory>

#include "engine/base/CVxPfwCriticalSection.h"
#include "engine/shell/CVXEditorBase.h"
#include "engine/shell/HostNotifyKind.h"

class CVxHost;

// The engine's plug-in core. For now it owns the engine host and forwards the host's change
// notifications to one editor; the plug-in entry points join it later.
class CVXCore {
 public:
  explicit CVXCore(int voices);
  ~CVXCore();
  CVXCore(const CVXCore&) = delete;
  CVXCore& operator=(const CVXCore&) = delete;

  CVxHost* host() const { return host_.get(); }
  // Held around each engine render block and the main-thread calls that touch voices.
  CVxPfwCriticalSection& criticalSection() { return criticalSection_; }
  // A MIDI bend-range message reached the host (nothing to do here).
  void BendRangeReceived(int) {}

  // The host object sets the editor right after construction; not owned.
  CVXEditorBase* editor() const { return editor_; }
  void setEditor(CVXEditorBase* editor) { editor_ = editor; }

  // Hands one change to the editor: nothing without an editor or for a kind outside 0..15.
  // Defined inline so that the engine host can report without linking the core.
  void NotifyEditor(int kind, int a = 0, int b = 0, int c = 0, int d = 0) {
    if (editor_ == nullptr || kind < 0 || kind >= kHostNotifyKindCount) return;
    switch (kind) {
      case MasterVolumeDidChange: editor_->MasterVolumeDidChange(); break;
      case PerformanceDidChange: editor_->PerformanceDidChange(a, b); break;
      case PatchDidChange: editor_->PatchDidChange(a, b, c); break;
      case WaveDidChange: editor_->WaveDidChange(a, b, c, d); break;
      case MasterEffectRoutingParameterDidChange: editor_->MasterEffectRoutingParameterDidChange(a); break;
      case MasterEffectParameterDidChange: editor_->MasterEffectParameterDidChange(a, b); break;
      case PartParameterDidChange: editor_->PartParameterDidChange(a, b); break;
      case PartPatchParameterDidChange: editor_->PartPatchParameterDidChange(a, b); break;
      case PartOscParameterDidChange: editor_->PartOscParameterDidChange(a, b, c); break;
      case PartWaveSeqParameterDidChange: editor_->PartWaveSeqParameterDidChange(a, b, c); break;
      case PartWaveSeqStepParameterDidChange: editor_->PartWaveSeqStepParameterDidChange(a, b, c, d); break;
      case PartWaveSeqStepSizeDidChange: editor_->PartWaveSeqStepSizeDidChange(a, b); break;
      case CurrentPartDidChange: editor_->CurrentSelectionDidChange(0); break;
      case CurrentOscDidChange: editor_->CurrentSelectionDidChange(1); break;
      case JoystickDestinationDidChange: editor_->JoystickDestinationDidChange(); break;
      case PartMuteStatusDidChange: editor_->PartMuteStatusDidChange(); break;
    }
  }

 private:
  // The editor comes first: the host reports while it is being built.
  CVXEditorBase* editor_ = nullptr;
  // Outlives the host, whose tone generator refers to it.
  CVxPfwCriticalSection criticalSection_;
  std::unique_ptr<CVxHost> host_;
};
