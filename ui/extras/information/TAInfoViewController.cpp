/*
 * Drives the information screen's table. It owns the table view it builds in loadView and acts as
 * that table's data source and delegate. Sections 0 and 2 come from fixed text tables, and
 * sections 1 and 3 come from the decoded app-information content. reloadInformation must run
 * before the table asks for rows, because it loads content_ and picks which fixed rows have a
 * page. Row counts, cell setup and selection all index through those shown-row lists. Cell buttons
 * reach the screen through weak references, and touches end in UIApplication opening a page or in
 * the pong notification.
 */
#include "ui/extras/information/TAInfoViewController.h"

#include <iterator>

#include "app/VMXLocalizedMessage.h"
#include "platform/foundation/Bundle.h"
#include "platform/foundation/NotificationCenter.h"
#include "platform/graphics/UIFont.h"
#include "platform/uikit/DeviceProfile.h"
#include "platform/uikit/UIApplication.h"
#include "ui/extras/information/AboutTableHeaderView.h"
#include "ui/extras/information/InformationImages.h"
#include "ui/extras/information/InformationLinks.h"
#include "ui/extras/information/TAVInformationDecoder.h"
#include "ui/extras/information/TavoiAppTableViewCell.h"
#include "ui/kit/VMXUIFactory.h"

namespace vx {

using tavo::vmxapp::InformationCellContent;

namespace {

// An English and Japanese pair of texts; pick returns the one for the current language.
struct Texts {
    const char* english;
    const char* japanese;
    const char* pick(bool japanese) const { return japanese ? this->japanese : english; }
};

// One header per section, indexed by section number, so its length must stay kSectionCount.
constexpr Texts kSectionHeaders[TAInfoViewController::kSectionCount] = {
    {"App", "App"},
    {"Play with TAVO Controllers", "TAVOのコントローラーで演奏"},
    {"Latest News", "最新情報"},
    {"TAVO app", "TAVO app"},
};

// Section 0, rows 1 to 5 (row 0 is the app's name and version).
struct AppInfoRow {
    Texts text;
    InformationLink link;
};
// Holds one entry fewer than kAppInfoRowCount, because row 0 is built in code. Table row r maps to
// entry shownAppInfoRows_[r - 1], not to entry r - 1.
constexpr AppInfoRow kAppInfoRows[TAInfoViewController::kAppInfoRowCount - 1] = {
    {{"Product Page", "製品情報を見る"}, InformationLink::ProductPage},
    {{"Manual", "マニュアルを読む"}, InformationLink::Manual},
    {{"Original Manual", "オリジナル・マニュアルを読む"}, InformationLink::OriginalManual},
    {{"FAQ/Community", "FAQ・コミュニティに相談する"}, InformationLink::Faq},
    {{"Write a review", "レビューを書く"}, InformationLink::Review},
};

// Section 2.
struct FollowUsRow {
    Texts text;
    const char* detail;
    const char* image;
    InformationLink link;
};
// Indexed only through shownFollowUsRows_, so an entry whose link has no address is never
// displayed.
constexpr FollowUsRow kFollowUsRows[TAInfoViewController::kFollowUsRowCount] = {
    {{"TAVO app Newsletter", "TAVO app ニュースレター"},
     "Subscribe Us",
     "tavo_logo",
     InformationLink::Newsletter},
    {{"TAVO app Facebook", "TAVO app Facebook"}, "Like Us", "fb_logo", InformationLink::Facebook},
    {{"TAVO app Twitter", "TAVO app Twitter"}, "Follow Us", "tw_logo", InformationLink::Twitter},
};

struct SectionCells {
    const char* identifier;
    UITableViewCellStyle style;
};
// Each section gets its own reuse identifier. The one-time setup of a new cell differs by section
// (fonts, detail lines, button visibility and target), so a cell from one section must never be
// reused in another.
constexpr SectionCells kSectionCells[TAInfoViewController::kSectionCount] = {
    {"AboutAppCell3", UITableViewCellStyleValue1},
    {"AboutAppCell4", UITableViewCellStyleSubtitle},
    {"AboutAppCell2", UITableViewCellStyleSubtitle},
    {"AboutAppCell1", UITableViewCellStyleSubtitle},
};

// Returns an empty string when the bundle's info dictionary has no such key.
std::string infoString(const char* key) {
    auto value = Bundle::mainBundle().objectForInfoDictionaryKey(key);
    return value ? value->stringValue() : std::string();
}

// An empty icon name gives no image, without asking the registry.
UIImageRef imageOrNil(const std::string& name) { return name.empty() ? nullptr : UIImage::imageNamed(name); }

// An action that reaches the screen only while it lives.
template <class Method>
UIControl::Action toScreen(TAInfoViewController* screen, Method method) {
    // The action holds only a weak reference. A button kept alive after the screen is gone then
    // does nothing, and the action cannot keep the screen alive.
    std::weak_ptr<UIViewController> weak = screen->weak_from_this();
    return [weak, method](UIControl* sender) {
        if (auto alive = weak.lock()) method(static_cast<TAInfoViewController*>(alive.get()), sender);
    };
}

}  // namespace

// Registers the images first, because the cells look up "vmx_icon" and the news logos by name.
TAInfoViewController::TAInfoViewController() { registerInformationImages(); }

// The table holds raw pointers to this screen as data source and delegate. Clearing them keeps a
// table that outlives the screen from calling back into it.
TAInfoViewController::~TAInfoViewController() {
    if (tableView_) {
        tableView_->setDataSource(nullptr);
        tableView_->setDelegate(nullptr);
        tableView_->removeFromSuperview();
    }
}

void TAInfoViewController::loadView() {
    auto root = std::make_shared<UIView>(CGRectMake(0, 0, 300, 500));
    root->setBackgroundColor(UIColorTavo::popoverBackgroundColor());
    // The table is inset 2 pt at the top and bottom of the 500-pt root; the autoresizing mask
    // keeps that layout when the root is resized.
    tableView_ = std::make_shared<UITableView>(CGRectMake(0, 2, 300, 496), UITableViewStylePlain);
    tableView_->setAutoresizingMask(UIViewAutoresizingFlexibleWidth | UIViewAutoresizingFlexibleHeight);
    tableView_->setDataSource(this);
    tableView_->setDelegate(this);
    // This base height feeds the row heights below. On a phone, controller rows come to 60 + 10 =
    // 70 pt and link rows are a fixed 50 pt.
    tableView_->setRowHeight(UIDevice::currentDevice().userInterfaceIdiom() == UIUserInterfaceIdiomPad
                                 ? kPadRowHeight
                                 : kPhoneRowHeight);
    tableView_->setSeparatorColor(UIColor::grayColor());
    tableView_->setSeparatorInset(UIEdgeInsetsZero);
    root->addSubview(tableView_);
    setView(root);
}

void TAInfoViewController::viewDidLoad() {
    setTitle(VMXLocalizedMessage::getText(LocalizedMessageId::AppInformation));
    reloadInformation();
}

void TAInfoViewController::reloadInformation() {
    // The order matters: content first, then the shown rows, then the reload. That way the table's
    // counts and cells see one consistent state.
    content_ = TAVInformationDecoder::retrieve();
    findShownLinkRows();
    if (tableView_) tableView_->reloadData();
}

// Keeps the indices of fixed rows whose link resolves in the current language. Rows are dropped
// rather than shown inert, so the row counts shrink to match.
void TAInfoViewController::findShownLinkRows() {
    const bool japanese = isPreferredLanguageJapanese();
    shownAppInfoRows_.clear();
    for (size_t i = 0; i < std::size(kAppInfoRows); ++i)
        if (informationLinkAddress(kAppInfoRows[i].link, japanese)) shownAppInfoRows_.push_back(i);
    shownFollowUsRows_.clear();
    for (size_t i = 0; i < std::size(kFollowUsRows); ++i)
        if (informationLinkAddress(kFollowUsRows[i].link, japanese)) shownFollowUsRows_.push_back(i);
}

bool TAInfoViewController::isPreferredLanguageJapanese() const {
    return VMXLocalizedMessage::isPreferredLanguageJapanese();
}

std::string TAInfoViewController::versionString() const {
    return "Version " + infoString("CFBundleShortVersionString");
}

std::string TAInfoViewController::titleForHeaderInSection(int section) const {
    if (section < 0 || section >= kSectionCount) return "";
    return kSectionHeaders[section].pick(isPreferredLanguageJapanese());
}

const std::vector<InformationCellContent>* TAInfoViewController::rowsOfSection(int section) const {
    // The section number is used directly as the list index: section 1 reads Contents[1] and
    // section 3 reads Contents[3]. If the content has too few lists, this gives nullptr and the
    // section has zero rows.
    if (section != 1 && section != 3) return nullptr;
    const auto index = static_cast<size_t>(section);
    return index < content_.Contents.size() ? &content_.Contents[index] : nullptr;
}

int TAInfoViewController::numberOfSectionsInTableView(UITableView*) { return kSectionCount; }

int TAInfoViewController::tableViewNumberOfRowsInSection(UITableView*, int section) {
    switch (section) {
        case 0:
            // Row 0 (name and version) always exists. For example, if four of the five link
            // entries resolve, the section has five rows.
            return 1 + static_cast<int>(shownAppInfoRows_.size());
        case 2:
            return static_cast<int>(shownFollowUsRows_.size());
        case 1:
        case 3: {
            const auto* rows = rowsOfSection(section);
            return rows ? static_cast<int>(rows->size()) : 0;
        }
        default:
            return 0;
    }
}

std::string TAInfoViewController::tableViewTitleForHeaderInSection(UITableView*, int section) {
    return titleForHeaderInSection(section);
}

std::shared_ptr<UIView> TAInfoViewController::tableViewViewForHeaderInSection(UITableView* tableView,
                                                                              int section) {
    // An empty news section gets no header view, and the height below is also zero, so it takes no
    // space.
    if (section == 2 && shownFollowUsRows_.empty()) return nullptr;
    auto header = std::make_shared<AboutTableHeaderView>(
        CGRectMake(0, 0, tableView ? tableView->bounds().size.width : 0, kHeaderHeight));
    header->setHeaderLabel(titleForHeaderInSection(section));
    return header;
}

double TAInfoViewController::tableViewHeightForHeaderInSection(UITableView*, int section) {
    return section == 2 && shownFollowUsRows_.empty() ? 0 : kHeaderHeight;
}

double TAInfoViewController::tableViewHeightForRowAtIndexPath(UITableView* tableView, NSIndexPath indexPath) {
    const double rowHeight = tableView->rowHeight();
    switch (indexPath.section()) {
        case 0:
            // In section 0, only the name row uses the base height; link rows use the fixed
            // kLinkRowHeight.
            return indexPath.row() == 0 ? rowHeight : kLinkRowHeight;
        case 1:
            return rowHeight + kControllerRowExtra;
        default:
            return rowHeight;
    }
}

std::shared_ptr<UITableViewCell> TAInfoViewController::tableViewCellForRowAtIndexPath(UITableView* tableView,
                                                                                      NSIndexPath indexPath) {
    const int section = indexPath.section();
    // A section outside the table's range gets a blank plain cell, not a crash on kSectionCells.
    if (section < 0 || section >= kSectionCount) return std::make_shared<UITableViewCell>(CGRectZero);
    const SectionCells& kind = kSectionCells[section];
    // If a dequeued cell is not a TavoiAppTableViewCell, the cast yields null and a new cell is
    // made below.
    auto cell = std::dynamic_pointer_cast<TavoiAppTableViewCell>(
        tableView->dequeueReusableCellWithIdentifier(kind.identifier));
    // Everything in this block runs once per new cell, and reused cells keep it. This is why the
    // section 3 button target is added only here and is not added again on reuse.
    if (!cell) {
        cell = std::make_shared<TavoiAppTableViewCell>(kind.style, kind.identifier);
        cell->textLabel()->setFont(UIFont::systemFontOfSize(15));
        cell->textLabel()->setBackgroundColor(UIColor::clearColor());
        if (UILabel* detail = cell->detailTextLabel()) {
            detail->setFont(UIFont::systemFontOfSize(12));
            detail->setTextColor(UIColor::grayColor());
            detail->setBackgroundColor(UIColor::clearColor());
            if (section == 1) detail->setNumberOfLines(3);
        }
        cell->imageView()->layer()->setCornerRadius(8);
        cell->imageView()->setClipsToBounds(true);
        // Only section 3 cells show the button. configureAppCell later hides it again when there
        // is nothing to do.
        cell->button()->setHidden(section != 3);
        if (section == 3) {
            cell->setSelectionStyle(UITableViewCellSelectionStyleNone);
            cell->button()->addTarget(
                this,
                toScreen(this, [](TAInfoViewController* s,
                                  UIControl* b) { s->appButtonPushed(static_cast<UIButton*>(b)); }),
                UIControlEventTouchUpInside);
        }
    }
    // Sections 1 and 3 share configureAppCell, since both draw their rows from the decoded
    // content.
    switch (section) {
        case 0:
            configureInfoCell(cell.get(), indexPath);
            break;
        case 2:
            configureLinkCell(cell.get(), indexPath);
            break;
        default:
            configureAppCell(cell.get(), indexPath);
            break;
    }
    return cell;
}

void TAInfoViewController::configureInfoCell(TavoiAppTableViewCell* cell, NSIndexPath indexPath) {
    const int row = indexPath.row();
    // The name and version row shows, it leads nowhere (its hidden trigger is a control of its own).
    cell->setSelectionStyle(row == 0 ? UITableViewCellSelectionStyleNone
                                     : UITableViewCellSelectionStyleDefault);
    if (row == 0) {
        cell->textLabel()->setText("TAVO " + infoString("CFBundleDisplayName"));
        cell->detailTextLabel()->setText(versionString());
        cell->setAccessoryType(UITableViewCellAccessoryNone);
        cell->imageView()->setImage(UIImage::imageNamed("vmx_icon"));
        // A reused row 0 cell already has its trigger, so this check stops a second one from being
        // added.
        if (!cell->trailingControl()) {
            auto trigger = std::make_shared<UIButton>(UIButtonTypeCustom);
            trigger->setBackgroundColor(UIColor::clearColor());
            trigger->addTarget(this,
                               toScreen(this, [](TAInfoViewController* s, UIControl* b) { s->runPong(b); }),
                               UIControlEventTouchUpInside);
            // The trigger is placed kTriggerFromRight from the row's right edge, at the frame's y
            // and size, over the version text.
            cell->setTrailingControl(trigger, kTriggerFromRight, kTriggerFrame.origin.y, kTriggerFrame.size);
        }
        return;
    }
    // A cell that showed row 0 before carries no trigger here.
    cell->setTrailingControl(nullptr, 0, 0, {});
    const bool japanese = isPreferredLanguageJapanese();
    // Row 1 maps to index 0. A row beyond the shown list gets an empty title and is not indexed
    // into the fixed table.
    const auto index = static_cast<size_t>(row - 1);
    cell->textLabel()->setText(
        index < shownAppInfoRows_.size() ? kAppInfoRows[shownAppInfoRows_[index]].text.pick(japanese) : "");
    cell->detailTextLabel()->setText("");
    cell->setAccessoryType(UITableViewCellAccessoryDisclosureIndicator);
    cell->imageView()->setImage(nullptr);
}

void TAInfoViewController::configureAppCell(TavoiAppTableViewCell* cell, NSIndexPath indexPath) {
    const auto* rows = rowsOfSection(indexPath.section());
    const auto index = static_cast<size_t>(indexPath.row());
    // The row must exist in the content; otherwise the cell keeps whatever a previous use left in
    // it.
    if (!rows || indexPath.row() < 0 || index >= rows->size()) return;
    const InformationCellContent& r = (*rows)[index];
    // The tag carries the content's own index, which appButtonPushed matches against, rather than
    // the table row.
    cell->button()->setTag(r.index);
    const bool installed = appInstalled(r.scheme);
    cell->textLabel()->setText(r.text);
    cell->detailTextLabel()->setText(r.detail);
    configureJumpButton(cell->button(), installed);
    // A program neither found nor sold anywhere has nothing for its button to do.
    if (indexPath.section() == 3)
        cell->button()->setHidden(!installed && !appStorePageAddress(std::to_string(r.appid)));
    cell->imageView()->setImage(imageOrNil(r.icon));
}

void TAInfoViewController::configureLinkCell(TavoiAppTableViewCell* cell, NSIndexPath indexPath) {
    const auto index = static_cast<size_t>(indexPath.row());
    // Reads the shown list, so a news row whose link has no address never reaches this point.
    if (indexPath.row() < 0 || index >= shownFollowUsRows_.size()) return;
    const FollowUsRow& row = kFollowUsRows[shownFollowUsRows_[index]];
    cell->textLabel()->setText(row.text.pick(isPreferredLanguageJapanese()));
    cell->detailTextLabel()->setText(row.detail);
    cell->imageView()->setImage(UIImage::imageNamed(row.image));
}

void TAInfoViewController::tableViewDidSelectRowAtIndexPath(UITableView* tableView, NSIndexPath indexPath) {
    // Deselects with animation at once, so the row does not stay highlighted after the page opens.
    tableView->deselectRowAtIndexPath(indexPath, true);
    if (indexPath.section() == 0)
        selectAppInfoCell(indexPath.row());
    else if (indexPath.section() == 1)
        selectControllerCell(indexPath.row());
    else if (indexPath.section() == 2)
        selectFollowUsCell(indexPath.row());
}

void TAInfoViewController::selectAppInfoCell(int row) {
    // Row 0 and rows past the shown list do nothing; row r opens entry shownAppInfoRows_[r - 1].
    if (row < 1 || static_cast<size_t>(row - 1) >= shownAppInfoRows_.size()) return;
    const bool japanese = isPreferredLanguageJapanese();
    // The address is looked up again at touch time, in the language current then.
    const AppInfoRow& target = kAppInfoRows[shownAppInfoRows_[static_cast<size_t>(row - 1)]];
    const auto address = informationLinkAddress(target.link, japanese);
    // The review page opens only when the system can open it; the others are handed over as they are.
    if (target.link == InformationLink::Review &&
        !(address && UIApplication::sharedApplication().canOpenURL(*address)))
        return;
    presentWebView(address, target.text.pick(japanese));
}

void TAInfoViewController::selectFollowUsCell(int row) {
    if (row < 0 || static_cast<size_t>(row) >= shownFollowUsRows_.size()) return;
    const bool japanese = isPreferredLanguageJapanese();
    const FollowUsRow& target = kFollowUsRows[shownFollowUsRows_[static_cast<size_t>(row)]];
    presentWebView(informationLinkAddress(target.link, japanese), target.text.pick(japanese));
}

// Every controller plays the synthesizer over MIDI: its row leads to how to connect one.
void TAInfoViewController::selectControllerCell(int row) {
    const auto* rows = rowsOfSection(1);
    if (!rows || row < 0 || static_cast<size_t>(row) >= rows->size()) return;
    presentWebView(informationLinkAddress(InformationLink::MidiConnections, isPreferredLanguageJapanese()),
                   (*rows)[static_cast<size_t>(row)].text);
}

// Hands the address to the system; the title is not used, and nullopt does nothing.
void TAInfoViewController::presentWebView(const std::optional<std::string>& url, const std::string&) {
    if (url) UIApplication::sharedApplication().openURL(*url);
}

// An empty scheme counts as not installed, without asking the system.
bool TAInfoViewController::appInstalled(const std::string& url) const {
    return !url.empty() && UIApplication::sharedApplication().canOpenURL(url);
}

void TAInfoViewController::configureJumpButton(UIButton* button, bool installed) {
    if (installed) {
        // An installed program's button is disabled, so it gets the same title for the normal and
        // disabled states.
        button->setEnabled(false);
        button->setTitle("Installed", UIControlStateNormal);
        button->setTitle("Installed", UIControlStateDisabled);
    } else {
        button->setEnabled(true);
        button->setTitle("App Store", UIControlStateNormal);
        button->setTitle("App Store", UIControlStateHighlighted);
    }
}

// Scans every list for rows whose index matches the tag and asks for the store page of each match.
void TAInfoViewController::appButtonPushed(UIButton* button) {
    for (const auto& rows : content_.Contents)
        for (const auto& r : rows)
            if (r.index == button->tag()) openAppStore(std::to_string(r.appid));
}

void TAInfoViewController::openAppStore(const std::string& appNumber) {
    const auto address = appStorePageAddress(appNumber);
    auto& application = UIApplication::sharedApplication();
    // Opens the page only when there is an address and the system reports it can open it.
    if (address && application.canOpenURL(*address)) application.openURL(*address);
}

void TAInfoViewController::runPong(UIControl*) {
    // pongRequested_ is never reset, so the notification is posted at most once in the screen's
    // lifetime, even if the trigger is touched again during the dismissal.
    if (pongRequested_) return;
    pongRequested_ = true;
    // Posted once the screen has gone, so that the game starts over an uncovered main screen.
    auto post = [] { NotificationCenter::defaultCenter().post(kPongButtonPushedNotification, nullptr, {}); };
    // When the screen is presented, posting waits for the dismissal to finish; otherwise it posts
    // at once.
    if (presentingViewController())
        dismissViewControllerAnimated(true, post);
    else
        post();
}

}  // namespace vx
