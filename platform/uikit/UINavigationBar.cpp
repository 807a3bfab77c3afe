/*
 * Builds the navigation bar's subviews once: a centred title label, a chevron back button, and
 * left and right bar buttons, all hidden until laid out. On each layoutSubviews they are placed
 * again from the top and back items handed over by setItems. Layout works inward from the left
 * margin for the left item and back button, then inward from the right margin for the right item.
 * The title is centred in whatever room remains. Taps go to the owner's back action or to the top
 * item's bar button items. Custom views from items are adopted and remembered so they can be
 * removed when the item changes.
 */
#include "platform/uikit/UINavigationBar.h"

#include <algorithm>
#include <cmath>

#include "platform/graphics/ImageContext.h"
#include "platform/graphics/TextLayout.h"

namespace {
// The gap between the bar's edges and the buttons, and between neighbouring buttons.
constexpr double kSideMargin = 8;
// A previous title wider than this, measured in the 17-point system font, is shown as "Back"
// instead.
constexpr double kBackTitleMaxWidth = 90;
// Room kept for the chevron: the back title starts this far plus 4 points from the button's left
// edge.
constexpr double kChevronWidth = 14;

// Item buttons stay hidden until layoutSubviews finds an item for them.
std::shared_ptr<UIButton> barButton() {
    auto b = UIButton::buttonWithType(UIButtonTypeSystem);
    b->titleLabel()->setFont(UIFont::systemFontOfSize(17));
    b->setHidden(true);
    return b;
}

// A left-pointing chevron in the tint colour, drawn by the back button itself.
class BackButton : public UIButton {
  public:
    BackButton() : UIButton(UIButtonTypeSystem) {
        titleLabel()->setFont(UIFont::systemFontOfSize(17));
        setContentHorizontalAlignment(UIControlContentHorizontalAlignmentLeft);
        setTitleEdgeInsets({0, kChevronWidth + 4, 0, 0});
        setHidden(true);
    }
    // Draws the title through UIButton, then the chevron: a 3-point round stroke from (10, mid−10)
    // to (2, mid) to (10, mid+10). That makes it 8 wide and 20 tall, with its point 2 in from the
    // left edge. It takes the title colour, faded to 30% alpha while highlighted.
    void drawRect(const CGRect& rect) override {
        UIButton::drawRect(rect);
        CGContextRef c = UIGraphicsGetCurrentContext();
        if (!c) return;
        const double mid = bounds().size.height / 2;
        CGContextSetStrokeColorWithColor(
            c, isHighlighted() ? currentTitleColor().colorWithAlphaComponent(0.3) : currentTitleColor());
        CGContextSetLineWidth(c, 3);
        CGContextSetLineCap(c, kCGLineCapRound);
        CGContextSetLineJoin(c, kCGLineJoinRound);
        CGContextMoveToPoint(c, 10, mid - 10);
        CGContextAddLineToPoint(c, 2, mid);
        CGContextAddLineToPoint(c, 10, mid + 10);
        CGContextStrokePath(c);
    }
    // The chevron is drawn by this view rather than by its title label, so a change of highlight
    // needs a redraw of the whole button to fade it.
    void setHighlighted(bool h) override {
        UIButton::setHighlighted(h);
        setNeedsDisplay();
    }
};
}  // namespace

// One Appearance shared through a function-local static. Only the constructor reads it, so changes
// reach bars made afterwards and leave existing bars alone.
UINavigationBar::Appearance& UINavigationBar::appearance() {
    static Appearance a;
    return a;
}

UINavigationBar::UINavigationBar() : UINavigationBar(CGRectMake(0, 0, 320, kNavigationBarHeight)) {}

UINavigationBar::UINavigationBar(const CGRect& frame) : UIView(frame) {
    const Appearance& a = appearance();
    // Applied only when the appearance has a tint; otherwise the view's tint is left untouched.
    if (a.tintColor) UIView::setTintColor(a.tintColor);
    barTintColor_ = a.barTintColor;
    // Without an appearance font the title is bold 17-point.
    titleFont_ = a.titleTextAttributes.font ? a.titleTextAttributes.font : UIFont::boldSystemFontOfSize(17);
    if (a.titleTextAttributes.foregroundColor) titleColor_ = a.titleTextAttributes.foregroundColor;
    setOpaque(false);
    titleLabel_ = std::make_shared<UILabel>();
    titleLabel_->setTextAlignment(NSTextAlignmentCenter);
    titleLabel_->setFont(titleFont_);
    titleLabel_->setTextColor(titleColor_);
    addSubview(titleLabel_);
    backButton_ = std::make_shared<BackButton>();
    leftButton_ = barButton();
    rightButton_ = barButton();
    // The buttons are added after the title label, so they come later in the subview order.
    for (auto* b : {&backButton_, &leftButton_, &rightButton_}) addSubview(*b);
    // A back tap runs whatever action the owner set with setBackAction; with none set it does
    // nothing.
    backButton_->addTarget(
        this,
        [this](UIControl*) {
            if (back_) back_();
        },
        UIControlEventTouchUpInside);
    leftButton_->addTarget(
        this,
        [this](UIControl*) {
            // Left and right taps look up the top item when tapped, so they follow item changes
            // without re-registering targets.
            if (auto* item = topItem(); item && item->leftBarButtonItem())
                item->leftBarButtonItem()->sendAction();
        },
        UIControlEventTouchUpInside);
    rightButton_->addTarget(
        this,
        [this](UIControl*) {
            if (auto* item = topItem(); item && item->rightBarButtonItem())
                item->rightBarButtonItem()->sendAction();
        },
        UIControlEventTouchUpInside);
}

void UINavigationBar::setTranslucent(bool t) {
    translucent_ = t;
    setNeedsDisplay();
}

void UINavigationBar::setBarTintColor(const UIColor& c) {
    barTintColor_ = c;
    setNeedsDisplay();
}

void UINavigationBar::setTitleTextAttributes(const NSTextAttributes& attributes) {
    // Unlike the constructor, missing attributes fall back to bold 17-point and black, not to the
    // appearance values.
    titleFont_ = attributes.font ? attributes.font : UIFont::boldSystemFontOfSize(17);
    titleColor_ = attributes.foregroundColor ? attributes.foregroundColor : UIColor::blackColor();
    titleLabel_->setFont(titleFont_);
    titleLabel_->setTextColor(titleColor_);
    // The title label's width depends on its font, so the title must be placed again.
    setNeedsLayout();
}

void UINavigationBar::setItems(std::vector<UINavigationItem*> items) {
    // Clears the handlers of the old items before replacing them, so an item no longer shown
    // cannot trigger layout here.
    for (auto* i : items_) i->setChangeHandler(nullptr);
    items_ = std::move(items);
    // Held weakly so the item's handler neither keeps the bar alive nor acts once the bar is gone.
    std::weak_ptr<UIView> weak = weak_from_this();
    // Only the top item is watched. A change to a lower item, such as the back item's title, shows
    // at the next setItems or layout.
    if (UINavigationItem* top = topItem())
        top->setChangeHandler([weak] {
            if (auto bar = weak.lock()) bar->setNeedsLayout();
        });
    setNeedsLayout();
}

void UINavigationBar::tintColorDidChange() {
    for (auto* b : {backButton_.get(), leftButton_.get(), rightButton_.get()})
        if (b) b->tintColorDidChange();  // none yet while the bar is being made
}

// Puts the item's custom view or the given button at edge and moves edge inward past it plus the
// margin. On the right, edge 312 and a button 50 wide give x 262 and a new edge of 254.
void UINavigationBar::placeItemButton(UIButton* button, const std::shared_ptr<UIBarButtonItem>& item,
                                      bool left, double& edge) {
    std::shared_ptr<UIView>& shownView = left ? shownLeftView_ : shownRightView_;
    // A custom view shown earlier is removed when the item is gone or now has a different view;
    // the same view stays.
    if (shownView && (!item || item->customView() != shownView)) {
        shownView->removeFromSuperview();
        shownView.reset();
    }
    // Hidden first, so a side with no item, or with a custom view, shows no button.
    button->setHidden(true);
    if (!item) return;
    const double h = bounds().size.height;
    if (const auto& custom = item->customView()) {
        // A custom view keeps its own size. Only its origin is set, centred vertically and
        // rounded.
        if (custom->superview() != this) addSubview(custom);
        shownView = custom;
        item->setShownView(custom.get());
        const CGSize s = custom->frame().size;
        const double x = left ? edge : edge - s.width;
        custom->setFrame(CGRectMake(x, std::round((h - s.height) / 2), s.width, s.height));
        edge = left ? x + s.width + kSideMargin : x - kSideMargin;
        return;
    }
    button->setHidden(false);
    item->setShownView(button);
    button->setTitle(item->title(), UIControlStateNormal);
    button->titleLabel()->setFont(item->style() == UIBarButtonItemStyleDone ? UIFont::boldSystemFontOfSize(17)
                                                                            : UIFont::systemFontOfSize(17));
    button->setTitleColor(item->tintColor(), UIControlStateNormal);
    button->setEnabled(item->isEnabled());
    // The width is the fitted title rounded up plus 8 points; the button spans the bar's full
    // height.
    const double w = std::ceil(button->sizeThatFits({0, h}).width) + 8;
    const double x = left ? edge : edge - w;
    button->setFrame(CGRectMake(x, 0, w, h));
    edge = left ? x + w + kSideMargin : x - kSideMargin;
}

void UINavigationBar::layoutSubviews() {
    const CGRect b = bounds();
    UINavigationItem* top = topItem();
    double left = kSideMargin, right = b.size.width - kSideMargin;
    // Left: the item's own left button, else the back button.
    placeItemButton(leftButton_.get(), top ? top->leftBarButtonItem() : nullptr, true, left);
    // A left item takes the back button's place. The back button also needs a previous item, and
    // the top item must not hide it.
    const bool showBack = top && backItem() && !top->hidesBackButton() && !top->leftBarButtonItem();
    backButton_->setHidden(!showBack);
    if (showBack) {
        UINavigationItem* prev = backItem();
        // The previous item's backBarButtonItem title is preferred over its own title.
        std::string title = prev->backBarButtonItem() ? prev->backBarButtonItem()->title() : prev->title();
        TextStyle style;
        style.font = UIFont::systemFontOfSize(17);
        if (title.empty() || measureText(title, style).width > kBackTitleMaxWidth) title = "Back";
        backButton_->setTitle(title, UIControlStateNormal);
        // The chevron's 14, a 4-point gap, the title rounded up and 4 more: a title 40.2 wide
        // gives 14 + 4 + 41 + 4 = 63.
        const double w = kChevronWidth + 4 + std::ceil(measureText(title, style).width) + 4;
        // Starts 2 points left of the running edge, which is x = 6 at the default margin.
        backButton_->setFrame(CGRectMake(left - 2, 0, w, b.size.height));
        // Unlike placeItemButton, no side margin is added after the back button.
        left += w;
    }
    placeItemButton(rightButton_.get(), top ? top->rightBarButtonItem() : nullptr, false, right);
    // The title (or title view) centred on the bar, moved aside only as far as the buttons need.
    const std::shared_ptr<UIView> titleView = top ? top->titleView() : nullptr;
    // A title view from an earlier item is removed when the top item's title view differs.
    if (shownTitleView_ && shownTitleView_ != titleView) {
        shownTitleView_->removeFromSuperview();
        shownTitleView_.reset();
    }
    // The space between the inner edges of the left and right buttons; 0 when they overlap.
    const double room = std::max(0.0, right - left);
    // Caps the width to the room, centres it on the whole bar, then clamps it between the buttons.
    // With a bar 320 wide, left 80, right 312 and a title 200 wide: room 232, centred x 60,
    // clamped to 80.
    auto centre = [&](double w) {
        w = std::min(w, room);
        double x = (b.size.width - w) / 2;
        // The max keeps the upper bound at least left when the room is 0, since std::clamp needs
        // lo ≤ hi.
        x = std::clamp(x, left, std::max(left, right - w));
        return std::make_pair(std::round(x), w);
    };
    if (titleView) {
        if (titleView->superview() != this) addSubview(titleView);
        shownTitleView_ = titleView;
        titleLabel_->setHidden(true);
        const CGSize s = titleView->frame().size;
        const auto [x, w] = centre(s.width);
        // A title view taller than the bar is cut to the bar's height and centred vertically.
        const double h = std::min(s.height, b.size.height);
        titleView->setFrame(CGRectMake(x, std::round((b.size.height - h) / 2), w, h));
    } else {
        titleLabel_->setHidden(false);
        // With no top item the title is empty.
        titleLabel_->setText(top ? top->title() : "");
        // The label gets its natural width rounded up, cut to the room by centre.
        const auto [x, w] = centre(std::ceil(titleLabel_->sizeThatFits({0, 0}).width));
        titleLabel_->setFrame(CGRectMake(x, 0, w, b.size.height));
    }
}

void UINavigationBar::drawRect(const CGRect&) {
    CGContextRef c = UIGraphicsGetCurrentContext();
    if (!c) return;
    const CGRect b = bounds();
    // Without a bar tint the bar is filled in white at 0.97.
    UIColor fill = barTintColor_ ? barTintColor_ : UIColor::colorWithWhite(0.97, 1);
    // A translucent bar fills at 85% of the colour's alpha, so an opaque tint becomes 0.85.
    if (translucent_) fill = fill.colorWithAlphaComponent(fill.alpha() * 0.85);
    CGContextSetFillColorWithColor(c, fill);
    CGContextFillRect(c, b);
    // The hairline under the bar.
    CGContextSetFillColorWithColor(c, UIColor::colorWithWhite(0, 0.3));
    // The hairline is the bottom half point inside the bar's bounds.
    CGContextFillRect(c, CGRectMake(b.origin.x, CGRectGetMaxY(b) - 0.5, b.size.width, 0.5));
}
