/*
 * Builds the page-jump menu as four sections of rows, each tagged with a page number, and on
 * appearance selects the row of the page now shown. Choosing another row posts a screen request
 * and closes the menu. A pick between the two step screen pages asks for a switch transition, so
 * the step screen changes mode in place instead of being rebuilt.
 */
#include "ui/main/screen/VMXTransitionMenuViewController.h"

#include "platform/uikit/UITableView.h"
#include "ui/shared/NavigationRequests.h"

namespace vx {

namespace {

// Each row holds its title under "Name" and its page under "Tag"; datasourceIndex reads the tag
// back.
Value pageRow(const char* name, int page) { return Dictionary{{"Name", name}, {"Tag", page}}; }

// The step screen changes its mode in place between these two pages.
bool isStepScreenPage(int page) { return page == ScreenPageWaveSeq || page == ScreenPageMixer; }

}  // namespace

void VMXTransitionMenuViewController::viewDidLoad() {
    MenuTableViewController::viewDidLoad();
    Array more;
    // The MORE rows follow the order of kMoreScreenPages.
    for (const MoreScreenPage& p : kMoreScreenPages) more.push_back(pageRow(p.name, p.page));
    setDatasource({
        menuSection("Performance", {pageRow("WAVESEQ", ScreenPageWaveSeq), pageRow("MIXER", ScreenPageMixer),
                                    pageRow("EFFECT", ScreenPageEffect)}),
        menuSection("Part", {pageRow("MORPH", ScreenPageMorph), pageRow("WAVE", ScreenPageWave),
                             pageRow("PITCH", ScreenPagePitch), pageRow("FILTER", ScreenPageFilter),
                             pageRow("AMP", ScreenPageAmp), pageRow("PAN", ScreenPagePan),
                             pageRow("ENV", ScreenPageEnv), pageRow("LFO", ScreenPageLfo),
                             pageRow("OSC MIX", ScreenPageOscMixer)}),
        menuSection(kOscTabsSectionTitle,
                    {pageRow("PITCH", ScreenPageOscPitch), pageRow("FILTER", ScreenPageOscFilter),
                     pageRow("AMP", ScreenPageOscAmp), pageRow("PAN", ScreenPageOscPan),
                     pageRow("ENV", ScreenPageOscEnv), pageRow("LFO", ScreenPageOscLfo)}),
        menuSection(kMoreSectionTitle, std::move(more)),
    });
}

void VMXTransitionMenuViewController::viewWillAppear(bool animated) {
    MenuTableViewController::viewWillAppear(animated);
    UITableView* table = tableView();
    // Reloaded before searching, so the row counts used below are current.
    table->reloadData();
    for (int section = 0; section < numberOfSectionsInTableView(table); ++section) {
        for (int row = 0; row < tableViewNumberOfRowsInSection(table, section); ++row) {
            const NSIndexPath path = NSIndexPath::indexPathForRow(row, section);
            // The break ends the search only within this section; the outer loop goes on to the
            // remaining sections.
            if (datasourceIndex(path) == currentPage_) {
                table->selectRowAtIndexPath(path, false, UITableViewScrollPositionMiddle);
                break;
            }
        }
    }
}

int VMXTransitionMenuViewController::datasourceIndex(NSIndexPath indexPath) const {
    // A row without a tag reads as -1, which selection ignores.
    return rowAt(indexPath).getInt("Tag", -1);
}

void VMXTransitionMenuViewController::tableViewDidSelectRowAtIndexPath(UITableView*, NSIndexPath indexPath) {
    const int target = datasourceIndex(indexPath);
    // Choosing the page already shown, or an untagged row, does nothing and leaves the menu open.
    if (target == currentPage_ || target < 0) return;
    // Between WAVESEQ and MIXER the switch transition is requested; any other pair uses
    // requestScreenPage's default transition.
    if (isStepScreenPage(currentPage_) && isStepScreenPage(target))
        requestScreenPage(target, ScreenTransitionSwitch);
    else
        requestScreenPage(target);
    dismissViewControllerAnimated(true, nullptr);
}

}  // namespace vx
