// The mini keyboard under test on the real engine: the strip at the bottom of a plain root page, as the main
// screen places it (103 pt high on tablets, 72 on phones), with a play scale of its own whose changes are
// posted like the session's. What the pads play is read back from the engine wrapper's time-stamped queue.
//
//   MiniKeyboardStage s(DeviceProfile::tablet());
//   s.touch(UITouchPhaseBegan, 1, s.keyPoint(60));          // a finger on the key of note 60
//   EXPECT_EQ(s.queued()[0].bytes(), (Bytes{0x90, 60, 100}));
#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <vector>

#include "app/host/AppEnvironment.h"
#include "app/host/VstiWrapper.h"
#include "app/scale/ScaleHost.h"
#include "app/scale/ScaleHostEventListener.h"
#include "platform/foundation/HostTime.h"
#include "tests/support/EnginePage.h"
#include "ui/keyboard/R5MiniKeyboardViewController.h"
#include "ui/keyboard/R5ScaledKeyView.h"

namespace vx::test {

using Bytes = std::array<int, 3>;

// One message waiting in the time-stamped queue.
struct Queued {
    Bytes bytes;
    uint64_t time;
};

class MiniKeyboardStage {
  public:
    explicit MiniKeyboardStage(const DeviceProfile& profile = DeviceProfile::tablet(), bool open = true)
        : page(profile) {
        if (open) this->open();
    }
    ~MiniKeyboardStage() { closePage(); }

    void open() {
        mini->setScale(&scale);
        root->view()->setBackgroundColor(UIColor::colorWithWhite(0.1, 1));
        root->addChildViewController(mini);
        root->view()->addSubview(mini->viewRef());
        mini->didMoveToParentViewController(root.get());
        page.show(root);
        layout();
    }
    // The root's frame for the strip, like the main screen's.
    CGRect stripFrame() const {
        const CGRect b = page.host.window()->bounds();
        const double h = page.host.profile().idiom == UIUserInterfaceIdiomPad ? 103 : 72;
        return CGRectMake(0, CGRectGetMaxY(b) - h, b.size.width, h);
    }
    void layout() {
        mini->view()->setFrame(stripFrame());
        page.host.render();  // lays out
    }
    void closePage() {
        if (!root) return;
        page.host.window()->setRootViewController(nullptr);
        page.host.runPending();
    }

    R5ScaledKeyboardPad* keys() const { return mini->scaledKeyboardView(); }
    R5ScaledChordPad* chords() const { return mini->scaledChordKeyboardView(); }

    // The window point at the middle of a pad's first key view of that note (chord pad: of that root).
    static R5ScaledKeyView* keyOf(const R5ScaledPad* pad, int note) {
        for (auto& key : pad->keyViews())
            if (!key->isHidden() && key->noteNumber() == note) return key.get();
        return nullptr;
    }
    CGPoint keyPoint(int note, const R5ScaledPad* pad = nullptr, double along = 0.5) const {
        R5ScaledKeyView* key = keyOf(pad ? pad : keys(), note);
        if (!key) return {-1000, -1000};
        const CGRect b = key->bounds();
        return key->convertPointToView({b.size.width * along, b.size.height / 2}, nullptr);
    }
    void touch(UITouchPhase phase, int64_t finger, CGPoint at) {
        page.host.inject({page.host.now(), phase, finger, at.x, at.y});
    }
    void touchLater(double seconds, UITouchPhase phase, int64_t finger, CGPoint at) {
        page.host.inject({page.host.now() + seconds, phase, finger, at.x, at.y});
    }

    std::vector<Queued> queued() const {
        std::vector<Queued> out;
        for (const QueuedMidiEvent& e : page.environment().wrapper()->timeQueueSnapshot())
            out.push_back({{e.bytes[0], e.bytes[1], e.bytes[2]}, e.hostTime});
        return out;
    }
    std::vector<Bytes> queuedBytes() const {
        std::vector<Bytes> out;
        for (const Queued& q : queued()) out.push_back(q.bytes);
        return out;
    }

    mutable EnginePage page;
    ScaleHostEventListener listener;
    ScaleHost scale{&listener};
    std::shared_ptr<UIViewController> root = std::make_shared<UIViewController>();
    std::shared_ptr<R5MiniKeyboardViewController> mini = std::make_shared<R5MiniKeyboardViewController>();
};

}  // namespace vx::test
