// vx_uidemo --page file-menu | write-dialog | save-as-dialog | import-picker | program-rename-panel: the
// file pages on the real engine, over the user's own Documents folder, as the header bar opens them.
#include <memory>

#include "app/R5EditBuffer.h"
#include "app/host/AppEnvironment.h"
#include "engine/host/CVxHost.h"
#include "tools/vx_uidemo/DemoPages.h"
#include "tools/vx_uidemo/scenes/PopoverLauncherScene.h"
#include "ui/files/R5FileSaveAsDialogViewController.h"
#include "ui/files/R5ProgramRenameView.h"
#include "ui/files/VMXFileMenuViewController.h"
#include "ui/files/VMXProgramWriteViewController.h"
#include "ui/files/vMXDocumentPicker.h"
#include "ui/kit/PVMenuViewController.h"

namespace {

// The rename panel along the bottom of a grey page, in the arrangement of the profile, editing at once.
class RenamePanelScene : public UIViewController, public vx::R5ProgramRenameViewDelegate {
  public:
    explicit RenamePanelScene(bool phone) : phone_(phone) {}
    void viewDidLoad() override {
        UIViewController::viewDidLoad();
        view()->setBackgroundColor(UIColor::colorWithWhite(0.45, 1));
        const CGSize size = view()->bounds().size;
        // The panel is 150 points high on a phone and 120 on a tablet, placed along the bottom
        // edge.
        const double height = phone_ ? 150 : 120;
        panel_ = std::make_shared<vx::R5ProgramRenameView>(
            CGRectMake(0, size.height - height, size.width, height));
        // With a flexible width and top margin, the panel stays full width and on the bottom when
        // the page is resized.
        panel_->setAutoresizingMask(UIViewAutoresizingFlexibleWidth | UIViewAutoresizingFlexibleTopMargin);
        panel_->setBrowserPosition(phone_ ? 1 : 0);
        panel_->setDelegate(this);
        view()->addSubview(panel_);
    }
    void viewDidAppear(bool animated) override {
        UIViewController::viewDidAppear(animated);
        // Editing starts only once the page is on screen, with "Warm Pad" as the name being
        // edited.
        panel_->startEdit("Warm Pad");
    }
    // Each name ends the edit; the next card kind is shown, and editing starts again.
    void programRenamed(vx::R5ProgramRenameView* view, const std::string&) override {
        view->setIsLibraryMode(!view->isLibraryMode());
        view->startEdit();
    }

  private:
    bool phone_;
    std::shared_ptr<vx::R5ProgramRenameView> panel_;
};

}  // namespace

VX_DEMO_PAGE("file-menu", [](DemoContext& context) {
    // The call is made for its effect only: the engine environment is set up before the launcher
    // scene is built.
    context.environment();
    return std::make_shared<PopoverLauncherScene>(
        "FILE",
        [] {
            auto menu = std::make_shared<vx::VMXFileMenuViewController>();
            menu->setPreferredContentSize(vx::PVMenuViewController::kMenuContentSize);
            return menu;
        },
        true);
});

VX_DEMO_PAGE("write-dialog", [](DemoContext& context) {
    // The environment may be null. The dialog then keeps its default target; otherwise it targets
    // the host's current bank and performance.
    AppEnvironment* environment = context.environment();
    return std::make_shared<PopoverLauncherScene>(
        "WRITE",
        [environment] {
            auto write = std::make_shared<vx::VMXProgramWriteViewController>();
            write->setMode(0);
            if (CVxHost* host = environment ? environment->host() : nullptr) {
                write->setTargetBank(host->settings().currentBank);
                write->setTargetIndex(host->settings().currentPerformance);
            }
            write->setPreferredContentSize({380, 500});
            return write;
        },
        true);
});

VX_DEMO_PAGE("save-as-dialog", [](DemoContext& context) {
    context.environment();
    return std::make_shared<PopoverLauncherScene>(
        "Export",
        [] {
            auto dialog = std::make_shared<vx::R5FileSaveAsDialogViewController>();
            // The dialog opens on the edit buffer's current name. A blank name saves nothing; any
            // other name saves the buffer under that name with the vmx extension.
            dialog->setInitialFileName(R5EditBuffer::sharedInstance().name());
            dialog->setBlock([](const std::string& name, const void*) {
                if (!R5EditBuffer::isBlankName(name)) R5EditBuffer::sharedInstance().saveAs(name, "vmx");
            });
            return dialog;
        },
        true);
});

VX_DEMO_PAGE("import-picker", [](DemoContext& context) {
    context.environment();
    return std::make_shared<PopoverLauncherScene>(
        "Import",
        [] {
            auto picker =
                std::make_shared<vx::vMXDocumentPicker>(std::vector<std::string>{"vmx", "fxb", "syx"});
            picker->setCaption("Documents");
            picker->setEnableEdit(true);
            picker->setPreferredContentSize(vx::PVMenuViewController::kMenuContentSize);
            return picker;
        },
        true);
});

// Unlike the other file pages, this one never calls environment(); it uses the context only for
// the profile.
VX_DEMO_PAGE("program-rename-panel",
             [](DemoContext& context) { return std::make_shared<RenamePanelScene>(context.phone()); });
