// UIButton: a control with a title label, an image view and a background image, each chosen per
// control state (normal, highlighted, disabled, selected and their combinations; a state without its
// own value uses the normal one). Custom type: no tint; the image darkens while pressed unless a
// highlighted image is given. System type: titles default to the tint colour and fade while pressed.
// Layout: image then title, centred (or as the content alignments say) in the bounds inset by
// contentEdgeInsets, each moved by its own edge insets.
#pragma once

#include <map>
#include <memory>
#include <optional>
#include <string>
#include <unordered_map>

#include "platform/graphics/UIImage.h"
#include "platform/uikit/NSAttributedString.h"
#include "platform/uikit/UIControl.h"
#include "platform/uikit/UIImageView.h"
#include "platform/uikit/UILabel.h"

enum UIButtonType { UIButtonTypeCustom = 0, UIButtonTypeSystem = 1 };

class UIButton : public UIControl {
  public:
    explicit UIButton(UIButtonType type = UIButtonTypeCustom);
    explicit UIButton(const CGRect& frame);  // custom type
    static std::shared_ptr<UIButton> buttonWithType(UIButtonType type);

    UIButtonType buttonType() const { return type_; }

    void setTitle(const std::string& title, unsigned forState);
    std::string titleForState(unsigned state) const;
    void setAttributedTitle(const NSAttributedString& title, unsigned forState);
    void setTitleColor(const UIColor& color, unsigned forState);
    UIColor titleColorForState(unsigned state) const;
    void setImage(UIImageRef image, unsigned forState);
    UIImageRef imageForState(unsigned state) const;
    void setBackgroundImage(UIImageRef image, unsigned forState);
    UIImageRef backgroundImageForState(unsigned state) const;

    std::string currentTitle() const { return titleForState(state()); }
    UIColor currentTitleColor() const { return titleColorForState(state()); }
    UIImageRef currentImage() const { return imageForState(state()); }
    UIImageRef currentBackgroundImage() const { return backgroundImageForState(state()); }

    UILabel* titleLabel() const { return titleLabel_.get(); }
    UIImageView* imageView() const { return imageView_.get(); }

    UIEdgeInsets contentEdgeInsets() const { return contentInsets_; }
    void setContentEdgeInsets(const UIEdgeInsets& i);
    UIEdgeInsets titleEdgeInsets() const { return titleInsets_; }
    void setTitleEdgeInsets(const UIEdgeInsets& i);
    UIEdgeInsets imageEdgeInsets() const { return imageInsets_; }
    void setImageEdgeInsets(const UIEdgeInsets& i);
    bool adjustsImageWhenHighlighted() const { return adjustsImageWhenHighlighted_; }
    void setAdjustsImageWhenHighlighted(bool a);
    bool adjustsImageWhenDisabled() const { return adjustsImageWhenDisabled_; }
    void setAdjustsImageWhenDisabled(bool a);

    void setEnabled(bool e) override;
    void setSelected(bool s) override;
    void setHighlighted(bool h) override;
    void tintColorDidChange() override;
    void layoutSubviews() override;
    CGSize sizeThatFits(CGSize size) const override;
    CGSize intrinsicContentSize() const override;
    CGRect titleRectForContentRect(const CGRect& contentRect) const;
    CGRect imageRectForContentRect(const CGRect& contentRect) const;
    CGRect contentRectForBounds(const CGRect& bounds) const;

  private:
    struct StateContent {
        std::optional<std::string> title;
        std::optional<NSAttributedString> attributedTitle;
        UIColor titleColor;
        UIImageRef image, backgroundImage;
    };
    // The content for a state that has the wanted part: the state itself, then its single flags, then normal.
    const StateContent* find(unsigned state, bool (*has)(const StateContent&)) const;
    void refresh();
    CGSize titleSize() const;
    CGSize imageSize() const;

    UIButtonType type_;
    std::map<unsigned, StateContent> content_;
    std::shared_ptr<UIImageView> backgroundView_;
    std::shared_ptr<UIImageView> imageView_;
    std::shared_ptr<UILabel> titleLabel_;
    UIEdgeInsets contentInsets_{}, titleInsets_{}, imageInsets_{};
    bool adjustsImageWhenHighlighted_ = true;
    bool adjustsImageWhenDisabled_ = true;
    mutable std::unordered_map<const UIImage*, std::pair<std::weak_ptr<UIImage>, UIImageRef>> darkened_;
};
