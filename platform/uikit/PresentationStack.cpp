/*
 * Manages the controllers presented over a window as a stack of entries, each with a
 * PresentationContainer view added on top of the window. present refuses invalid requests and
 * queues an alert while another alert shows; otherwise show links presenter and presented, builds
 * the container and runs the transitions and entry animation. dismiss, outsideTap and removeAt all
 * end in finishDismissal, which also releases the next queued alert. Completions hold a weak
 * pointer to alive_, which clear replaces.
 */
#include "platform/uikit/PresentationStack.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "platform/graphics/ImageContext.h"
#include "platform/graphics/UIBezierPath.h"
#include "platform/uikit/PopoverPlacement.h"
#include "platform/uikit/ScrollingContentHost.h"
#include "platform/uikit/UIAlertController.h"
#include "platform/uikit/UINavigationController.h"
#include "platform/uikit/UIPopoverPresentationController.h"
#include "platform/uikit/UIScrollView.h"
#include "platform/uikit/UIWindow.h"

namespace {
constexpr double kFadeDuration = 0.2;
constexpr double kSheetDuration = 0.3;
constexpr double kShadowMargin = 14;  // room around a popover for its shadow
const CGSize kDefaultPopoverSize{320, 480};
const CGSize kSheetSize{540, 620};

// How a presented view is laid out: Popover sits beside its source, Alert is centred (or at the
// bottom for an action sheet), Sheet is centred at its preferred or default size, and Cover fills
// the whole window.
enum class Kind { Popover, Alert, Sheet, Cover };

// The rounded background of a popover with its arrow, and a soft shadow around both. The shape is drawn
// once per size, arrow and colour into the layer's contents: a frame then only copies it.
class PopoverChromeView : public UIView {
  public:
    PopoverChromeView() { setOpaque(false); }
    void setShape(const CGRect& content, UIPopoverArrowDirection direction, CGPoint tip,
                  const UIColor& color) {
        const CGSize size = bounds().size;
        const double scale = UIScreen::mainScreen().scale();
        // Redrawing is skipped only when every input, the view's size and the screen scale all
        // match the last drawing and the contents still exist.
        if (content == content_ && direction == direction_ && tip == tip_ && color == color_ &&
            size == drawnSize_ && scale == drawnScale_ && layer()->contents())
            return;
        content_ = content;
        direction_ = direction;
        tip_ = tip;
        color_ = color;
        drawnSize_ = size;
        drawnScale_ = scale;
        // With no area there is nothing to draw. The inputs are still stored, and the next call
        // with a real size draws because the size then differs.
        if (size.width <= 0 || size.height <= 0) return;
        UIGraphicsBeginImageContextWithOptions(size, false, scale);
        draw(UIGraphicsGetCurrentContext());
        layer()->setContents(UIGraphicsGetImageFromCurrentImageContext());
        UIGraphicsEndImageContext();
    }

  private:
    // Traces the outline clockwise, inserting the arrow's triangle into whichever edge its
    // direction names and rounding the corners with kPopoverCornerRadius. The fill carries a
    // shadow offset 2 down with a blur of 12.
    void draw(CGContextRef c) {
        if (!c) return;
        const double r = kPopoverCornerRadius, h = kPopoverArrowHeight, b = kPopoverArrowBase / 2;
        const double x0 = content_.origin.x, y0 = content_.origin.y;
        const double x1 = CGRectGetMaxX(content_), y1 = CGRectGetMaxY(content_);
        UIBezierPath p;
        p.moveToPoint({x0 + r, y0});
        if (direction_ == UIPopoverArrowDirectionUp) {
            // An up arrow leaves the top edge: its base spans 13 on either side of the tip's x,
            // and its point rises 13 above the content.
            p.addLineToPoint({tip_.x - b, y0});
            p.addLineToPoint({tip_.x, y0 - h});
            p.addLineToPoint({tip_.x + b, y0});
        }
        p.addLineToPoint({x1 - r, y0});
        p.addArcWithCenter({x1 - r, y0 + r}, r, -M_PI / 2, 0, true);
        if (direction_ == UIPopoverArrowDirectionRight) {
            p.addLineToPoint({x1, tip_.y - b});
            p.addLineToPoint({x1 + h, tip_.y});
            p.addLineToPoint({x1, tip_.y + b});
        }
        p.addLineToPoint({x1, y1 - r});
        p.addArcWithCenter({x1 - r, y1 - r}, r, 0, M_PI / 2, true);
        if (direction_ == UIPopoverArrowDirectionDown) {
            p.addLineToPoint({tip_.x + b, y1});
            p.addLineToPoint({tip_.x, y1 + h});
            p.addLineToPoint({tip_.x - b, y1});
        }
        p.addLineToPoint({x0 + r, y1});
        p.addArcWithCenter({x0 + r, y1 - r}, r, M_PI / 2, M_PI, true);
        if (direction_ == UIPopoverArrowDirectionLeft) {
            p.addLineToPoint({x0, tip_.y + b});
            p.addLineToPoint({x0 - h, tip_.y});
            p.addLineToPoint({x0, tip_.y - b});
        }
        p.addLineToPoint({x0, y0 + r});
        p.addArcWithCenter({x0 + r, y0 + r}, r, M_PI, M_PI * 1.5, true);
        p.closePath();
        CGContextSaveGState(c);
        CGContextSetShadowWithColor(c, {0, 2}, 12, UIColor::colorWithWhite(0, 0.3));
        CGContextSetFillColorWithColor(c, color_);
        CGContextAddPath(c, p);
        CGContextFillPath(c);
        CGContextRestoreGState(c);
    }

    CGRect content_{};
    UIPopoverArrowDirection direction_ = UIPopoverArrowDirectionUnknown;
    CGPoint tip_{};
    UIColor color_ = UIColor::whiteColor();
    CGSize drawnSize_{};
    double drawnScale_ = 0;
};

// A navigation controller, or a controller whose view is itself a scroll view, is given its frame
// as it is and is never wrapped in a ScrollingContentHost.
bool takesItsOwnScrolling(UIViewController* c) {
    return dynamic_cast<UINavigationController*>(c) || dynamic_cast<UIScrollView*>(c->view());
}
}  // namespace

// One presentation's view over the window: it lays the presented view out, takes the touches that miss
// it (an outside tap on a popover, anything outside a modal view) and lets pass-through views have theirs.
class PresentationContainer : public UIView {
  public:
    // stack_ is a plain back pointer that detach clears when the entry ends. presented_ is cleared
    // by forget, after which layout does nothing and outside taps are ignored.
    PresentationContainer(PresentationStack* stack, UIViewController* presented, Kind kind)
        : stack_(stack), presented_(presented), kind_(kind) {
        setOpaque(false);
        setAutoresizingMask(UIViewAutoresizingFlexibleWidth | UIViewAutoresizingFlexibleHeight);
        if (kind_ == Kind::Alert || kind_ == Kind::Sheet) setBackgroundColor(UIColor::colorWithWhite(0, 0.4));
        frameView_ = std::make_shared<UIView>();
        // A popover's frame view sits inside the chrome view, so both move together. The other
        // kinds put the frame view straight into the container.
        if (kind_ == Kind::Popover) {
            chrome_ = std::make_shared<PopoverChromeView>();
            addSubview(chrome_);
            chrome_->addSubview(frameView_);
            frameView_->layer()->setCornerRadius(kPopoverCornerRadius);
        } else {
            addSubview(frameView_);
            if (kind_ == Kind::Sheet) frameView_->layer()->setCornerRadius(10);
        }
        frameView_->setClipsToBounds(true);
        frameView_->setOpaque(false);
    }

    void detach() { stack_ = nullptr; }
    UIView* frameView() const { return frameView_.get(); }
    Kind kind() const { return kind_; }

    void layoutSubviews() override {
        if (!presented_) return;
        UIView* content = presented_->view();
        const CGRect b = bounds();
        CGRect frame;
        switch (kind_) {
            case Kind::Popover:
                frame = placePopoverContent();
                break;
            case Kind::Alert: {
                CGSize s = presented_->preferredContentSize();
                // A 10-point gap is kept on each side: the size is at most the bounds less 20.
                s.width = std::min(s.width, b.size.width - 20);
                s.height = std::min(s.height, b.size.height - 20);
                auto* alert = dynamic_cast<UIAlertController*>(presented_);
                const bool sheet = alert && alert->preferredStyle() == UIAlertControllerStyleActionSheet;
                frame = CGRectMake(
                    std::round((b.size.width - s.width) / 2),
                    sheet ? b.size.height - s.height - 10 : std::round((b.size.height - s.height) / 2),
                    s.width, s.height);
                break;
            }
            case Kind::Sheet: {
                CGSize s = presented_->preferredContentSize();
                if (s.width <= 0 || s.height <= 0) s = kSheetSize;
                if (DeviceProfile::current().idiom == UIUserInterfaceIdiomPhone) s = b.size;
                s = {std::min(s.width, b.size.width), std::min(s.height, b.size.height)};
                frame = CGRectMake(std::round((b.size.width - s.width) / 2),
                                   std::round((b.size.height - s.height) / 2), s.width, s.height);
                break;
            }
            case Kind::Cover:
                frame = b;
                break;
        }
        // Done without animation, so the frames take their new values at once even if layout runs
        // inside an animation block.
        UIView::performWithoutAnimation([&] {
            if (kind_ != Kind::Popover) frameView_->setFrame(frame);
            placeContent(content, frameView_->bounds().size);
        });
    }

    UIView* hitTest(CGPoint point, UIEvent* event) override {
        if (isHidden() || !isUserInteractionEnabled()) return nullptr;
        // For a popover the chrome is tested, so its arrow and shadow margin are reached as well
        // as the content.
        UIView* inside = kind_ == Kind::Popover ? static_cast<UIView*>(chrome_.get()) : frameView_.get();
        const CGPoint q = inside->convertPointFromView(point, this);
        if (UIView* hit = inside->hitTest(q, event)) {
            // A hit on the chrome itself but outside the content frame counts as outside. A hit on
            // any subview, or within the content frame, is returned.
            if (kind_ != Kind::Popover || CGRectContainsPoint(frameView_->frame(), q) || hit != inside)
                return hit;
        }
        if (kind_ == Kind::Popover && presented_) {
            // A pass-through view under the point keeps its touches.
            if (auto* pop = presented_->popoverPresentationController())
                if (pop->isPassthrough(viewBelow(point, event))) return nullptr;
        }
        // Returning the container itself makes it receive the touch, so the views beneath get
        // nothing except in the pass-through case above.
        return this;
    }

    void touchesBegan(const UITouchSet& touches, UIEvent*) override {
        // Outside a popover: dismissed as the touch lands. Outside a modal view: nothing. Touches that
        // the presented views pass up their responder chain end here too and count for nothing.
        UITouch* t = touches.anyObject();
        // Only a touch whose view is the container itself, meaning it missed the popover,
        // dismisses. Touches passed up from the content carry another view.
        if (kind_ == Kind::Popover && stack_ && presented_ && t && t->view() == this)
            stack_->outsideTap(presented_);
    }
    void touchesMoved(const UITouchSet&, UIEvent*) override {}
    void touchesEnded(const UITouchSet&, UIEvent*) override {}
    void touchesCancelled(const UITouchSet&, UIEvent*) override {}
    bool scrollWheel(CGPoint) override { return true; }  // the window under a presentation does not scroll

    void forget() { presented_ = nullptr; }

  private:
    // The deepest view the point reaches beneath this presentation.
    UIView* viewBelow(CGPoint point, UIEvent* event) {
        UIView* parent = superview();
        if (!parent) return nullptr;
        const auto& siblings = parent->subviews();
        // Only the siblings before this container in the superview's list, which lie beneath it,
        // are tried, nearest first.
        auto me =
            std::find_if(siblings.begin(), siblings.end(), [&](const auto& s) { return s.get() == this; });
        for (auto it = std::make_reverse_iterator(me); it != siblings.rend(); ++it)
            if (UIView* hit = (*it)->hitTest((*it)->convertPointFromView(point, parent), event)) return hit;
        return nullptr;
    }

    CGRect placePopoverContent() {
        auto* pop = presented_->popoverPresentationController();
        CGSize size = presented_->preferredContentSize();
        if (size.width <= 0 || size.height <= 0) size = kDefaultPopoverSize;
        const CGRect b = bounds();
        // The source arrives in window coordinates and is converted into this view's coordinates;
        // nullptr stands for the window.
        CGRect source = pop ? pop->sourceRectInWindow() : CGRectZero;
        source = convertRectFromView(source, nullptr);
        // With no source, a zero-size point is made above the centre. A popover placed below it
        // then has its top at midY minus half its height, which centres it vertically.
        if (!pop || (!pop->sourceView() && !pop->barButtonItem() && source == CGRectZero))
            source =
                CGRectMake(CGRectGetMidX(b), CGRectGetMidY(b) - size.height / 2 - kPopoverArrowHeight, 0, 0);
        const PopoverPlacement p =
            placePopover(b, source, size, pop ? pop->permittedArrowDirections() : 0,
                         pop ? pop->popoverLayoutMargins() : UIEdgeInsets{10, 10, 10, 10});
        if (pop) pop->setPlacement(p);
        // The chrome reaches round the content, its arrow and its shadow.
        const double m = kShadowMargin + kPopoverArrowHeight;
        // The chrome extends 27 (14 for the shadow plus 13 for the arrow) beyond the content on
        // every side, so an arrow on any side and the shadow fit inside its drawing.
        const CGRect chromeFrame = CGRectInset(p.contentFrame, -m, -m);
        chrome_->setFrame(chromeFrame);
        // The content and the tip are shifted into the chrome's coordinates, which both the
        // drawing and the frame view use.
        const CGRect content = CGRectOffset(p.contentFrame, -chromeFrame.origin.x, -chromeFrame.origin.y);
        const UIColor color = pop && pop->backgroundColor() ? pop->backgroundColor() : UIColor::whiteColor();
        chrome_->setShape(content, p.arrowDirection,
                          {p.arrowTip.x - chromeFrame.origin.x, p.arrowTip.y - chromeFrame.origin.y}, color);
        frameView_->setFrame(content);
        frameView_->setBackgroundColor(color);
        return content;
    }

    // The presented view fills the frame; one that wants more room than it has and does not scroll by
    // itself is held in a scroll view at its preferred size.
    void placeContent(UIView* content, CGSize room) {
        const CGSize want = presented_->preferredContentSize();
        // Half a point of slack keeps rounding from counting as cramped. Example: a preferred
        // 300×500 in a room of 300×480 is cramped, so it is hosted at 300×500.
        const bool cramped = want.width > room.width + 0.5 || want.height > room.height + 0.5;
        if (kind_ == Kind::Cover || !cramped || takesItsOwnScrolling(presented_)) {
            // Moved within the window first, so it neither disappears nor appears on the way.
            if (content->superview() != frameView_.get()) frameView_->addSubview(presented_->viewRef());
            if (host_) {
                host_->removeFromSuperview();
                host_.reset();
            }
            content->setFrame(CGRectMake(0, 0, room.width, room.height));
            return;
        }
        if (!host_) {
            host_ = std::make_shared<ScrollingContentHost>();
            frameView_->addSubview(host_);
        }
        host_->setFrame(CGRectMake(0, 0, room.width, room.height));
        // The held size is at least the room on each axis, so the content still fills the frame
        // along any axis where it is smaller.
        host_->hold(presented_->viewRef(),
                    {std::max(want.width, room.width), std::max(want.height, room.height)});
    }

    PresentationStack* stack_;
    UIViewController* presented_;
    Kind kind_;
    std::shared_ptr<PopoverChromeView> chrome_;
    std::shared_ptr<UIView> frameView_;
    std::shared_ptr<ScrollingContentHost> host_;
};

// One presentation. presented keeps a strong reference for as long as the entry lasts. dismissing
// is set once any dismissal starts, so a second one does nothing.
struct PresentationStack::Entry {
    std::shared_ptr<UIViewController> presented;
    UIViewController* presenter = nullptr;  // cleared when it dies
    std::shared_ptr<PresentationContainer> container;
    std::shared_ptr<UIViewController> covered;  // a full-screen cover hides this controller's view
    bool alert = false;
    bool dismissing = false;
};

// alive_ is only a token. Animation completions keep weak pointers to it, and replacing it in
// clear makes them return without touching this stack.
PresentationStack::PresentationStack(UIWindow* window) : window_(window), alive_(std::make_shared<int>(0)) {}

PresentationStack::~PresentationStack() { clear(); }

PresentationStack::Entry* PresentationStack::find(const UIViewController* presented) const {
    for (const auto& e : entries_)
        if (e->presented.get() == presented) return e.get();
    return nullptr;
}

UIViewController* PresentationStack::topmost() const {
    return entries_.empty() ? nullptr : entries_.back()->presented.get();
}

UIView* PresentationStack::containerOf(const UIViewController* presented) const {
    const Entry* e = find(presented);
    return e ? e->container.get() : nullptr;
}

bool PresentationStack::alertShowing() const {
    return std::any_of(entries_.begin(), entries_.end(), [](const auto& e) { return e->alert; });
}

void PresentationStack::present(UIViewController* presenter,
                                const std::shared_ptr<UIViewController>& controller, bool animated,
                                std::function<void()> completion) {
    // Refused: a missing presenter or controller, a controller presented on itself, or one that is
    // already presented, is a child, or is already in the stack.
    if (!presenter || !controller || controller.get() == presenter || controller->presenting_ ||
        controller->parentViewController() || find(controller.get())) {
        std::fprintf(stderr, "uikit: a controller that is already shown cannot be presented\n");
        return;
    }
    const bool alert = dynamic_cast<UIAlertController*>(controller.get()) != nullptr;
    // An alert waits behind a showing alert and behind any alert already queued, so queued alerts
    // keep their order. Its presenter is held weakly while it waits.
    if (alert && (alertShowing() || !waiting_.empty())) {
        waiting_.push_back({controller, presenter->weak_from_this(), animated, std::move(completion)});
        return;
    }
    // A second presentation goes on top of the topmost one.
    while (presenter->presented_) presenter = presenter->presented_;
    show(presenter, controller, animated, std::move(completion));
}

void PresentationStack::show(UIViewController* presenter, const std::shared_ptr<UIViewController>& controller,
                             bool animated, std::function<void()> completion) {
    auto entry = std::make_unique<Entry>();
    entry->presented = controller;
    entry->presenter = presenter;
    entry->alert = dynamic_cast<UIAlertController*>(controller.get()) != nullptr;
    Kind kind;
    switch (controller->modalPresentationStyle()) {
        case UIModalPresentationPopover:
            kind = Kind::Popover;
            break;
        case UIModalPresentationPageSheet:
        case UIModalPresentationFormSheet:
            kind = Kind::Sheet;
            break;
        default:
            kind = Kind::Cover;
            break;
    }
    if (auto* a = dynamic_cast<UIAlertController*>(controller.get())) {
        // A sheet with nowhere to point shows at the bottom of the window instead.
        auto* pop = a->popoverPresentationController();
        if (pop && !pop->sourceView() && !pop->barButtonItem() && !a->isViewLoaded())
            a->setModalPresentationStyle(UIModalPresentationOverFullScreen);
        // The kind of an alert ignores its style: it is Popover if popoverPresentationController
        // still returns one after the style change above, and Alert otherwise.
        kind = a->popoverPresentationController() ? Kind::Popover : Kind::Alert;
    }
    // These links are what finishDismissal and clear later undo. Setting presenting_ here also
    // makes a second present of the same controller fail.
    presenter->presented_ = controller.get();
    controller->presenting_ = presenter;
    controller->beingPresented_ = true;
    controller->view();  // loads it
    if (auto* pop = controller->popoverPresentationController())
        if (auto* d = pop->delegate()) d->prepareForPopoverPresentation(pop);
    entry->container = std::make_shared<PresentationContainer>(this, controller.get(), kind);
    entry->container->setFrame(window_->bounds());
    // Only a full-screen cover hides what is beneath it. Other cover styles, such as
    // over-full-screen, leave it showing.
    if (kind == Kind::Cover && controller->modalPresentationStyle() == UIModalPresentationFullScreen) {
        // The controller beneath: the topmost full-screen one shown before, else the window's root.
        for (auto it = entries_.rbegin(); it != entries_.rend() && !entry->covered; ++it)
            if ((*it)->container->kind() == Kind::Cover) entry->covered = (*it)->presented;
        if (!entry->covered && window_->rootViewController())
            entry->covered = window_->rootViewController()->shared_from_this();
    }
    UIViewController* shown = controller.get();
    PresentationContainer* container = entry->container.get();
    std::shared_ptr<UIViewController> covered = entry->covered;
    entries_.push_back(std::move(entry));

    // The covered controller's view is hidden only when the entry animation finishes, so it stays
    // visible behind the incoming cover.
    shown->beginAppearanceTransition(true, animated);
    if (covered) covered->beginAppearanceTransition(false, animated);
    window_->addSubview(entries_.back()->container);
    container->layoutIfNeeded();
    // Placed again at the window's next layout pass, after the views beneath it (its source among them)
    // have taken their places: a page may present before its own first layout.
    container->setNeedsLayout();

    std::weak_ptr<int> alive = alive_;
    std::weak_ptr<UIViewController> weakShown = controller;
    // Runs after the entry animation, or at once when not animated. It does nothing if the stack
    // was cleared or the controller is gone.
    auto finished = [alive, weakShown, covered, completion = std::move(completion)](bool) {
        const auto c = weakShown.lock();
        if (alive.expired() || !c) return;
        if (covered && covered->isViewLoaded()) covered->view()->setHidden(true);
        c->endAppearanceTransition();
        if (covered) covered->endAppearanceTransition();
        c->beingPresented_ = false;
        if (completion) completion();
    };
    if (!animated) return finished(true);
    if (kind == Kind::Cover || kind == Kind::Sheet) {
        UIView* frame = container->frameView();
        const CGRect end = frame->frame();
        // The frame starts pushed down so its top is at the window's bottom edge, then slides up
        // to end. A sheet also fades in from transparent.
        UIView::performWithoutAnimation(
            [&] { frame->setFrame(CGRectOffset(end, 0, window_->bounds().size.height - end.origin.y)); });
        if (kind == Kind::Sheet) container->setAlpha(0);
        UIView::animateWithDurationDelayOptionsAnimationsCompletion(
            kSheetDuration, 0, UIViewAnimationOptionCurveEaseOut,
            [&] {
                frame->setFrame(end);
                container->setAlpha(1);
            },
            finished);
        return;
    }
    container->setAlpha(0);
    UIView::animateWithDurationAnimationsCompletion(
        kFadeDuration, [&] { container->setAlpha(1); }, finished);
}

bool PresentationStack::dismiss(UIViewController* from, bool animated,
                                const std::function<void()>& completion) {
    UIViewController* target = nullptr;
    // A presenter dismisses what it presented. Otherwise the nearest controller, from `from`
    // upward through parentViewController, that is itself presented in this stack is dismissed.
    if (from->presented_ && find(from->presented_)) {
        target = from->presented_;
    } else {
        for (UIViewController* c = from; c && !target; c = c->parentViewController())
            if (c->presenting_ && find(c)) target = c;
    }
    if (!target) return false;
    // Whatever lies above goes at once.
    const auto index =
        static_cast<size_t>(std::find_if(entries_.begin(), entries_.end(),
                                         [&](const auto& e) { return e->presented.get() == target; }) -
                            entries_.begin());
    while (entries_.size() > index + 1) removeAt(entries_.size() - 1);
    // The entries above the target are removed at once by removeAt. The target's index stays valid
    // because only later entries were erased.
    Entry* e = entries_[index].get();
    // A second dismissal of the same entry reports success but neither animates nor runs its
    // completion.
    if (e->dismissing) return true;
    e->dismissing = true;
    target->beingDismissed_ = true;
    target->beginAppearanceTransition(false, animated);
    // The covered view is unhidden as the dismissal starts, so it shows while the cover slides
    // away.
    if (e->covered) {
        if (e->covered->isViewLoaded()) e->covered->view()->setHidden(false);
        e->covered->beginAppearanceTransition(true, animated);
    }
    if (!animated) {
        finishDismissal(target, completion, false);
        return true;
    }
    std::weak_ptr<int> alive = alive_;
    std::weak_ptr<UIViewController> weak = target->weak_from_this();
    PresentationContainer* container = e->container.get();
    auto done = [this, alive, weak, completion](bool) {
        if (alive.expired()) return;
        if (auto t = weak.lock()) finishDismissal(t.get(), completion, false);
    };
    if (container->kind() == Kind::Cover || container->kind() == Kind::Sheet) {
        UIView* frame = container->frameView();
        const CGRect start = frame->frame();
        UIView::animateWithDurationDelayOptionsAnimationsCompletion(
            kSheetDuration, 0, UIViewAnimationOptionCurveEaseIn,
            [&] {
                frame->setFrame(CGRectOffset(start, 0, window_->bounds().size.height - start.origin.y));
                if (container->kind() == Kind::Sheet) container->setAlpha(0);
            },
            done);
    } else {
        UIView::animateWithDurationAnimationsCompletion(
            kFadeDuration, [&] { container->setAlpha(0); }, done);
    }
    return true;
}

void PresentationStack::finishDismissal(UIViewController* presented, const std::function<void()>& completion,
                                        bool byTap) {
    // This is where every dismissal ends: it finishes the appearance transitions already begun.
    // Entries presented above in the meantime go first, and the search is repeated after each
    // removal because removeAt's nested finishDismissal changes entries_.
    auto it = std::find_if(entries_.begin(), entries_.end(),
                           [&](const auto& e) { return e->presented.get() == presented; });
    if (it == entries_.end()) return;
    // Anything presented above it in the meantime goes too.
    while (entries_.back().get() != it->get()) {
        removeAt(entries_.size() - 1);
        it = std::find_if(entries_.begin(), entries_.end(),
                          [&](const auto& e) { return e->presented.get() == presented; });
    }
    std::unique_ptr<Entry> e = std::move(*it);
    entries_.erase(it);
    // keep holds the controller across the entry's destruction and the callbacks that follow.
    const std::shared_ptr<UIViewController> keep = e->presented;
    const std::shared_ptr<UIPopoverPresentationController> popover =
        keep->popover_;  // told of an outside tap after the dismissal
    e->container->forget();
    e->container->detach();
    // forget and detach come first, so the container no longer reaches the controller or the
    // stack, even if something else still holds it.
    e->container->removeFromSuperview();
    keep->endAppearanceTransition();
    if (e->covered) e->covered->endAppearanceTransition();
    // The presenter link is cleared only if it still points here. presenter is null when the
    // presenter has died.
    if (e->presenter && e->presenter->presented_ == keep.get()) e->presenter->presented_ = nullptr;
    keep->presenting_ = nullptr;
    keep->beingDismissed_ = false;
    keep->beingPresented_ = false;
    const bool wasAlert = e->alert;
    // The entry is destroyed before the completion runs, so the completion can present or dismiss
    // again against an updated stack.
    e.reset();
    if (completion) completion();
    // The delegate hears of the dismissal only for an outside tap, and only after the completion
    // (an action sheet's cancel handler) has run.
    if (byTap && popover && popover->delegate())
        popover->delegate()->popoverPresentationControllerDidDismissPopover(popover.get());
    if (wasAlert) showNextWaitingAlert();
}

// An immediate, unanimated dismissal of one entry. It begins the appearance transitions that
// finishDismissal then ends.
void PresentationStack::removeAt(size_t index) {
    Entry* e = entries_[index].get();
    UIViewController* c = e->presented.get();
    c->beginAppearanceTransition(false, false);
    if (e->covered) {
        if (e->covered->isViewLoaded()) e->covered->view()->setHidden(false);
        e->covered->beginAppearanceTransition(true, false);
    }
    e->dismissing = true;
    finishDismissal(c, nullptr, false);
}

void PresentationStack::outsideTap(UIViewController* presented) {
    Entry* e = find(presented);
    // Only the topmost entry reacts, and not while it is already dismissing; the delegate can
    // still refuse.
    if (!e || e->dismissing || e != entries_.back().get()) return;
    auto* pop = presented->popoverPresentationController();
    if (pop && pop->delegate() && !pop->delegate()->popoverPresentationControllerShouldDismissPopover(pop))
        return;
    // An action sheet shown as a popover: the outside tap is its cancel.
    std::function<void()> cancel;
    if (auto* alert = dynamic_cast<UIAlertController*>(presented))
        if (auto action = alert->cancelAction()) cancel = [action] { action->runHandler(); };
    e->dismissing = true;
    presented->beingDismissed_ = true;
    presented->beginAppearanceTransition(false, true);
    std::weak_ptr<int> alive = alive_;
    std::weak_ptr<UIViewController> weak = presented->weak_from_this();
    PresentationContainer* container = e->container.get();
    UIView::animateWithDurationAnimationsCompletion(
        kFadeDuration, [&] { container->setAlpha(0); },
        [this, alive, weak, cancel](bool) {
            if (alive.expired()) return;
            if (auto t = weak.lock()) finishDismissal(t.get(), cancel, true);
        });
}

void PresentationStack::showNextWaitingAlert() {
    if (waiting_.empty() || alertShowing()) return;
    Waiting w = std::move(waiting_.front());
    waiting_.pop_front();
    auto presenter = w.presenter.lock();
    UIViewController* p = presenter.get();
    // A presenter that has gone is replaced by the topmost presented controller, or else the
    // window's root. With neither, this alert is dropped and the next one is tried.
    if (!p) p = topmost() ? topmost() : window_->rootViewController();
    if (!p) return showNextWaitingAlert();
    while (p->presented_) p = p->presented_;
    show(p, w.controller, w.animated, std::move(w.completion));
}

void PresentationStack::presenterDied(UIViewController* presenter) {
    // Removes the first entry whose presenter died, together with every entry above it, topmost
    // first. The presenter pointer is cleared first, so finishDismissal does not write through it.
    for (size_t i = 0; i < entries_.size(); ++i) {
        if (entries_[i]->presenter != presenter) continue;
        entries_[i]->presenter = nullptr;
        while (entries_.size() > i) removeAt(entries_.size() - 1);
        break;
    }
}

void PresentationStack::preferredSizeChanged(UIViewController* presented) {
    // A size change reported by the presented controller, or by any descendant that reaches it
    // through parentViewController, lays its container out again.
    for (const auto& e : entries_)
        for (UIViewController* c = presented; c; c = c->parentViewController())
            if (e->presented.get() == c) e->container->setNeedsLayout();
}

bool PresentationStack::handleKey(UIKeyCode key, unsigned modifiers) {
    if (entries_.empty()) return false;
    auto* alert = dynamic_cast<UIAlertController*>(entries_.back()->presented.get());
    // Keys reach only an alert that is topmost and not dismissing; in every other case the result
    // is false.
    return alert && !entries_.back()->dismissing && alert->handleKey(key, modifiers);
}

// Drops the queued alerts and unlinks every entry, topmost first, without animations or appearance
// callbacks. The new alive_ makes pending completions do nothing.
void PresentationStack::clear() {
    waiting_.clear();
    alive_ = std::make_shared<int>(0);
    for (auto it = entries_.rbegin(); it != entries_.rend(); ++it) {
        Entry& e = **it;
        e.container->forget();
        e.container->detach();
        if (e.presenter && e.presenter->presented_ == e.presented.get()) e.presenter->presented_ = nullptr;
        e.presented->presenting_ = nullptr;
    }
    entries_.clear();
}
