/*
 * Runs each import's loader behind a confirmation alert over the given controller, then reports
 * success or failure in a second alert, or on stderr when there is no controller. A SysEx file is
 * scanned and imported through the engine core, and the library is saved on success. Bank and
 * session files are loaded into the shared edit buffer.
 */
#include "ivelmorantix/VMXDumpFileImporter.h"

#include <cstdio>
#include <functional>
#include <memory>
#include <string>

#include "app/R5EditBuffer.h"
#include "app/VMXLocalizedMessage.h"
#include "app/host/AppEnvironment.h"
#include "engine/shell/CVXCore.h"
#include "platform/uikit/UIAlertController.h"

namespace {

constexpr const char* kTitle = "iVELMORANTIX";

void showResult(UIViewController* root, bool ok) {
    const std::string text =
        VMXLocalizedMessage::getText(ok ? LocalizedMessageId::LoadSucceeded : LocalizedMessageId::LoadFailed);
    if (!root) {
        std::fprintf(stderr, "iVelmorantix: %s\n", text.c_str());
        return;
    }
    auto alert = UIAlertController::alertControllerWithTitle(kTitle, text, UIAlertControllerStyleAlert);
    alert->addAction(UIAlertAction::actionWithTitle("OK", UIAlertActionStyleDefault, nullptr));
    root->presentViewController(alert, true, nullptr);
}

// Asks before `load` runs, then shows what it answered.
void confirmThenLoad(UIViewController* root, std::function<bool()> load) {
    if (!root) {
        // With nothing to present over, the load runs at once without asking.
        showResult(nullptr, load());
        return;
    }
    auto alert = UIAlertController::alertControllerWithTitle(
        kTitle, VMXLocalizedMessage::getText(LocalizedMessageId::ConfirmImport), UIAlertControllerStyleAlert);
    // The result alert is shown over the same controller; the window keeps it alive while it is shown.
    std::weak_ptr<UIViewController> presenter = root->shared_from_this();
    alert->addAction(
        UIAlertAction::actionWithTitle("OK", UIAlertActionStyleDefault, [presenter, load](UIAlertAction*) {
            const bool ok = load();
            if (auto p = presenter.lock()) showResult(p.get(), ok);
        }));
    alert->addAction(UIAlertAction::actionWithTitle("Cancel", UIAlertActionStyleCancel, nullptr));
    root->presentViewController(alert, true, nullptr);
}

bool loadSession(const std::filesystem::path& url) { return R5EditBuffer::sharedInstance().loadFrom(url); }

}  // namespace

void VMXDumpFileImporter::importSysExDump(const std::filesystem::path& url, UIViewController* root) {
    confirmThenLoad(root, [url] {
        AppEnvironment* env = AppEnvironment::sharedInstance();
        CVXCore* core = env ? env->core() : nullptr;
        if (!core) return false;
        std::vector<int> kinds;
        const std::string path = url.string();
        if (!core->scanSysExFile(path.c_str(), &kinds) || kinds.empty()) return false;
        // When the scan finds exactly one kind, the import uses that kind; with several, 16 is
        // passed. A failed or empty scan returns false before importing.
        const bool ok = core->importSysExFile(path.c_str(), kinds.size() == 1 ? kinds.front() : 16);
        if (ok) R5EditBuffer::sharedInstance().saveLibrary();
        return ok;
    });
}

void VMXDumpFileImporter::importFxbDump(const std::filesystem::path& url, UIViewController* root) {
    confirmThenLoad(root, [url] { return loadSession(url); });
}

void VMXDumpFileImporter::importVmxDump(const std::filesystem::path& url, UIViewController* root) {
    confirmThenLoad(root, [url] { return loadSession(url); });
}
