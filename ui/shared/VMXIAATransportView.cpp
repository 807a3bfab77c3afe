/*
 * A header-bar transport strip that mirrors an inter-app host's transport. It builds four buttons
 * with drawn symbol images, and their touches forward remote-control events to the IPhoneAudioIO
 * output. A repeating timer polls the output's host transport; when the four reported flags
 * change, it queues a read on the main queue through a HostCallbackInfo built lazily from the
 * output. That read sets playing_ and recording_, which alone decide the buttons' selected looks.
 * updateShownButtons hides the buttons that cannot act, layoutSubviews spreads the rest over equal
 * columns, and a shared alive flag cleared in the destructor keeps queued updates from reaching a
 * destroyed bar.
 */
#include "ui/shared/VMXIAATransportView.h"

#include <algorithm>

#include "app/audio/IPhoneAudioIO.h"
#include "app/audio/VMXAudioSession.h"
#include "platform/graphics/ImageContext.h"

namespace {

// Button geometry for the initial frames only; layoutSubviews later replaces each shown button's
// frame with one based on its column.
constexpr double kButtonSide = 44;
constexpr int kButtonCount = 4;
constexpr double kButtonX[] = {8, 60, 112, 172};
constexpr double kAppImageInset = 4;

UIColor symbolGrey() { return UIColor::colorWithWhite(235.0 / 255, 1); }

enum class Symbol { Rewind, Play, Pause, Record, RecordOn };

// Record is a 3-wide red ring with a filled disc 6 points inside it, drawn at half alpha for
// RecordOn. The other symbols are grey and fit a rect inset 12 by 10.
void drawSymbol(CGContextRef c, CGSize size, Symbol symbol) {
    CGRect r = CGRectMake(0, 0, size.width, size.height);
    if (symbol == Symbol::Record || symbol == Symbol::RecordOn) {
        r = CGRectInset(r, 8, 8);
        const UIColor red =
            UIColor::colorWithRed(235.0 / 255, 0, 41.0 / 255, symbol == Symbol::Record ? 1.0 : 0.5);
        CGContextSetStrokeColorWithColor(c, red);
        CGContextSetFillColorWithColor(c, red);
        CGContextSetLineWidth(c, 3);
        CGContextAddEllipseInRect(c, r);
        CGContextStrokePath(c);
        CGContextAddEllipseInRect(c, CGRectInset(r, 6, 6));
        CGContextFillPath(c);
        return;
    }
    r = CGRectInset(r, 12, 10);
    const double left = CGRectGetMinX(r), right = CGRectGetMaxX(r), top = CGRectGetMinY(r),
                 bottom = CGRectGetMaxY(r), midY = CGRectGetMidY(r), midX = CGRectGetMidX(r);
    CGContextSetStrokeColorWithColor(c, symbolGrey());
    CGContextSetFillColorWithColor(c, symbolGrey());
    switch (symbol) {
        case Symbol::Rewind:
        case Symbol::Play: {
            const bool rewind = symbol == Symbol::Rewind;
            CGContextSetLineWidth(c, 1);
            // One triangle serves both symbols: play points right from the left edge, and rewind
            // mirrors it to point left and then adds a 2-wide bar along its left edge.
            CGContextMoveToPoint(c, rewind ? right : left, top);
            CGContextAddLineToPoint(c, rewind ? left : right, midY);
            CGContextAddLineToPoint(c, rewind ? right : left, bottom);
            CGContextClosePath(c);
            CGContextDrawPath(c, kCGPathFillStroke);
            if (rewind) {
                CGContextSetLineWidth(c, 2);
                CGContextMoveToPoint(c, left, top);
                CGContextAddLineToPoint(c, left, bottom);
                CGContextStrokePath(c);
            }
            break;
        }
        case Symbol::Pause:
            CGContextSetLineWidth(c, 4);
            // Two centred vertical bars, 4 wide and 10 points apart, stopping 2 points short of
            // the rect's top and bottom.
            for (double x : {midX - 5, midX + 5}) {
                CGContextMoveToPoint(c, x, top + 2);
                CGContextAddLineToPoint(c, x, bottom - 2);
            }
            CGContextStrokePath(c);
            break;
        default:
            break;
    }
}

UIImageRef symbolImage(CGSize size, Symbol symbol) {
    // Scale 0 renders at the main screen's scale, and the non-opaque context leaves the area
    // around the symbol transparent over the bar.
    UIGraphicsBeginImageContextWithOptions(size, false, 0);
    drawSymbol(UIGraphicsGetCurrentContext(), size, symbol);
    UIImageRef image = UIGraphicsGetImageFromCurrentImageContext();
    UIGraphicsEndImageContext();
    return image;
}

std::shared_ptr<UIButton> makeButton(UIButtonType type, double x) {
    auto button = UIButton::buttonWithType(type);
    button->setFrame(CGRectMake(x, 0, kButtonSide, kButtonSide));
    button->setBackgroundColor(UIColor::clearColor());
    return button;
}

}  // namespace

VMXIAATransportView::VMXIAATransportView(const CGRect& frame)
    : VMXIAATransportView(frame, IPhoneAudioIO::existingInstance()) {}

VMXIAATransportView::VMXIAATransportView(const CGRect& frame, IPhoneAudioIO* outputUnit)
    : UIView(frame), outputUnit_(outputUnit) {
    setBackgroundColor(UIColor::colorWithWhite(1, 0.4));
    layer()->setCornerRadius(6);
    setupNotifications();
    setupOutlets();
}

// The flag is cleared first so that main-queue blocks the listener already queued skip their
// update. Dropping the observer and invalidating the timer then stop the callbacks that capture
// this.
VMXIAATransportView::~VMXIAATransportView() {
    *alive_ = false;
    teardownNotifications();
    callBackInfo_.reset();
}

void VMXIAATransportView::setupNotifications() {
    connectionObserver_ = vx::NotificationCenter::defaultCenter().addObserver(
        kInterAppAudioChangedNotification, nullptr,
        [this](const vx::Notification& n) { iaaStateChanged(n); });
    // Without an output there is no transport to read, so only the connection observer is set.
    if (!outputUnit_) return;
    // The host's transport has no change callback of its own here: the bar asks for it while it lives.
    statePoll_ =
        vx::MainQueue::main().scheduleTimer(kStatePollSeconds, true, [this](vx::Timer&) { pollHostState(); });
}

void VMXIAATransportView::teardownNotifications() {
    connectionObserver_ = {};
    if (statePoll_) statePoll_->invalidate();
    statePoll_.reset();
}

void VMXIAATransportView::setupOutlets() {
    const CGSize side{kButtonSide, kButtonSide};
    rewindButton_ = makeButton(UIButtonTypeSystem, kButtonX[0]);
    rewindButton_->setBackgroundImage(symbolImage(side, Symbol::Rewind), UIControlStateNormal);
    // Every button acts on touch down, not on touch up inside.
    rewindButton_->addTarget(
        this, [this](UIControl* s) { rewindAction(s); }, UIControlEventTouchDown);

    playButton_ = makeButton(UIButtonTypeCustom, kButtonX[1]);
    playButton_->setBackgroundImage(symbolImage(side, Symbol::Play), UIControlStateNormal);
    playButton_->setBackgroundImage(symbolImage(side, Symbol::Pause), UIControlStateSelected);
    playButton_->addTarget(
        this, [this](UIControl* s) { togglePlayback(s); }, UIControlEventTouchDown);

    recordButton_ = makeButton(UIButtonTypeCustom, kButtonX[2]);
    recordButton_->setBackgroundImage(symbolImage(side, Symbol::Record), UIControlStateNormal);
    recordButton_->setBackgroundImage(symbolImage(side, Symbol::RecordOn), UIControlStateSelected);
    recordButton_->addTarget(
        this, [this](UIControl* s) { toggleRecording(s); }, UIControlEventTouchDown);

    appButton_ = makeButton(UIButtonTypeCustom, kButtonX[3]);
    appButton_->setImageEdgeInsets(
        UIEdgeInsetsMake(kAppImageInset, kAppImageInset, kAppImageInset, kAppImageInset));
    appButton_->addTarget(
        this, [this](UIControl* s) { launchRemoteApp(s); }, UIControlEventTouchDown);

    // The buttons are added before the first updates, which decide which of them are hidden.
    for (const auto& button : {rewindButton_, playButton_, recordButton_, appButton_}) addSubview(button);
    updateTransportControls();
    updateAppIcon();
}

std::vector<std::shared_ptr<UIButton>> VMXIAATransportView::shownButtons() const {
    std::vector<std::shared_ptr<UIButton>> shown;
    for (const auto& button : {rewindButton_, playButton_, recordButton_, appButton_})
        if (!button->isHidden()) shown.push_back(button);
    return shown;
}

// Example: a size 220 wide with two buttons shown gives 220 / 4 * 2 = 110.
CGSize VMXIAATransportView::sizeThatFits(CGSize size) const {
    return {size.width / kButtonCount * double(shownButtons().size()), size.height};
}

void VMXIAATransportView::layoutSubviews() {
    const auto shown = shownButtons();
    if (shown.empty()) return;
    const double w = bounds().size.width, h = bounds().size.height;
    const double column = w / double(shown.size());
    const double side = std::min(column, h);
    // Example: bounds of 220 by 50 with two shown buttons give columns of 110 and sides of 50. The
    // frames then start at x 30 and 140, y 0, so each button is a square centred in its column.
    CGRect frame = CGRectMake(column / 2 - side / 2, (h - side) / 2, side, side);
    for (const auto& button : shown) {
        button->setFrame(frame);
        frame.origin.x += column;
    }
}

bool VMXIAATransportView::hostRecords() const {
    return outputUnit_ && outputUnit_->output() && outputUnit_->output()->hostTransport().records;
}

void VMXIAATransportView::updateShownButtons() {
    const bool hideRecord = !hostRecords();
    // A host button without a normal-state image has nothing to show, so it is hidden.
    const bool hideApp = appButton_->imageForState(UIControlStateNormal) == nullptr;
    // Returning when nothing changed keeps each poll's update from forcing a layout.
    if (recordButton_->isHidden() == hideRecord && appButton_->isHidden() == hideApp) return;
    recordButton_->setHidden(hideRecord);
    appButton_->setHidden(hideApp);
    setNeedsLayout();
    // The holder lays out as well, because sizeThatFits depends on how many buttons are shown.
    if (UIView* holder = superview()) holder->setNeedsLayout();
}

bool VMXIAATransportView::iaaStateConnected() const {
    return outputUnit_ != nullptr && outputUnit_->interAppAudioAvailable();
}

void VMXIAATransportView::rewindAction(UIControl*) {
    if (!iaaStateConnected()) return;
    sendStateToRemoteHost(IPhoneAudioIO::kRemoteControlRewind);
    // The event goes out, but the selected looks stay as they are until a later poll reads the
    // host's new state into playing_ and recording_.
    updateTransportControls();
}

void VMXIAATransportView::togglePlayback(UIControl*) {
    if (!iaaStateConnected()) return;
    sendStateToRemoteHost(IPhoneAudioIO::kRemoteControlTogglePlayPause);
    updateTransportControls();
}

void VMXIAATransportView::toggleRecording(UIControl*) {
    if (!iaaStateConnected()) return;
    sendStateToRemoteHost(IPhoneAudioIO::kRemoteControlToggleRecord);
    updateTransportControls();
}

void VMXIAATransportView::launchRemoteApp(UIControl*) { goToHost(); }

void VMXIAATransportView::sendStateToRemoteHost(uint32_t event) {
    if (outputUnit_) outputUnit_->sendRemoteControlEvent(event);
}

// The JACK transport has no host application to bring to the front.
void VMXIAATransportView::goToHost() {}

void VMXIAATransportView::pollHostState() {
    // The four flags are read on each tick. lastReported_ starts empty, so the first successful
    // read always reports.
    if (!outputUnit_ || !outputUnit_->output()) return;
    const vx::HostTransport t = outputUnit_->output()->hostTransport();
    const std::array<bool, 4> now{t.available, t.playing, t.records, t.recording};
    if (lastReported_ == now) return;
    lastReported_ = now;
    audioUnitPropertyChangedListener(kHostTransportStateProperty);
}

void VMXIAATransportView::audioUnitPropertyChangedListener(uint32_t propID) {
    if (propID != kHostTransportStateProperty) return;
    // The block may run after the bar is gone. It holds only a weak reference to the alive flag
    // and touches this only while that flag is still true.
    std::weak_ptr<bool> alive = alive_;
    vx::MainQueue::main().async([this, alive] {
        if (auto a = alive.lock(); a && *a) updateStatefromTransportCallBack();
    });
}

void VMXIAATransportView::getHostCallBackInfo() {
    if (!iaaStateConnected()) return;
    // Any previous record is dropped first, so a failing output check below leaves none.
    callBackInfo_.reset();
    if (!outputUnit_) return;
    IPhoneAudioIO* io = outputUnit_;
    // The record captures the output pointer, not the bar, and reads the transport again on each
    // call. Recording counts only where the transport has a record mode, and the sample time is
    // always 0.
    callBackInfo_ = HostCallbackInfo{[io](bool* isPlaying, bool* isRecording, double* sampleTime) {
        const vx::HostTransport t = io->output() ? io->output()->hostTransport() : vx::HostTransport{};
        if (!t.available) return false;
        if (isPlaying) *isPlaying = t.playing;
        if (isRecording) *isRecording = t.records && t.recording;
        if (sampleTime) *sampleTime = 0;
        return true;
    }};
}

void VMXIAATransportView::updateStatefromTransportCallBack() {
    if (!iaaStateConnected()) return;
    if (!callBackInfo_) getHostCallBackInfo();
    if (!callBackInfo_) return;
    bool playing = playing_, recording = recording_;
    double sampleTime = 0;
    // A false return (no transport available) leaves the state and the buttons untouched.
    if (!callBackInfo_->transportStateProc2(&playing, &recording, &sampleTime)) return;
    playing_ = playing;
    recording_ = recording;
    updateTransportControls();
}

void VMXIAATransportView::updateTransportControls() {
    recordButton_->setSelected(recording_);
    playButton_->setSelected(playing_);
    updateShownButtons();
}

// No host gives an icon here: the host button shows no image, and so does not show.
void VMXIAATransportView::updateAppIcon() {
    appButton_->setImage(nullptr, UIControlStateNormal);
    updateShownButtons();
}

// A change in the inter-app connection refreshes only the host button; the transport state follows
// through the poll.
void VMXIAATransportView::iaaStateChanged(const vx::Notification&) { updateAppIcon(); }
