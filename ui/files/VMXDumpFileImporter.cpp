/*
 * Turns a chosen file into an import through static helpers. A .syx file is scanned by the engine,
 * confirmed through confirm, and then loadSysEx imports it, saves the user banks through
 * R5EditBuffer::keep and reports from the keep callback. Both .fxb and .vmx files go through
 * doImport, which confirms, loads the file as a session with R5EditBuffer::loadFrom and reports
 * through its told closure. report shows the alert and posts VMXImportDidReport. Controllers that
 * must survive these asynchronous steps are held weakly, so a controller that has closed in the
 * meantime arrives as null.
 */
#include "ui/files/VMXDumpFileImporter.h"

#include <algorithm>
#include <cstring>
#include <memory>

#include "app/R5EditBuffer.h"
#include "app/SysExImportReportText.h"
#include "app/VMXLocalizedMessage.h"
#include "engine/shell/SysExImportReport.h"
#include "platform/foundation/NotificationCenter.h"
#include "platform/foundation/Value.h"
#include "platform/uikit/UIAlertController.h"
#include "ui/files/FileAlerts.h"
#include "ui/shared/EngineAccess.h"

namespace vx {

namespace {

constexpr const char* kAppTitle = "iVELMORANTIX";
constexpr const char* kDumpResultTitle = "TAVO iVELMORANTIX";
constexpr const char* kSysExImportTitle = "SysEx Import";
constexpr const char* kSysExFailureTitle = "SysEx import failure";

// The controller kept by a pending confirmation: it may close before the answer comes.
std::weak_ptr<UIViewController> keep(UIViewController* controller) {
    // A null controller gives an empty weak pointer, so a later lock also yields null.
    return controller ? controller->weak_from_this() : std::weak_ptr<UIViewController>();
}

void confirm(const std::string& title, const std::string& message, UIViewController* root,
             std::function<void(UIViewController*)> onOK) {
    // With no root nothing is shown and onOK never runs, so the import does not happen.
    if (root == nullptr) return;
    auto alert = UIAlertController::alertControllerWithTitle(title, message, UIAlertControllerStyleAlert);
    // Cancel has no handler, so declining runs nothing at all.
    alert->addAction(UIAlertAction::actionWithTitle("Cancel", UIAlertActionStyleDefault, nullptr));
    std::weak_ptr<UIViewController> kept = keep(root);
    auto ok = UIAlertAction::actionWithTitle("OK", UIAlertActionStyleDefault,
                                             [kept, onOK = std::move(onOK)](UIAlertAction*) {
                                                 // The controller may have closed while the alert was
                                                 // up; in that case onOK receives null.
                                                 auto controller = kept.lock();
                                                 onOK(controller.get());
                                             });
    alert->addAction(ok);
    alert->setPreferredAction(ok);
    root->presentViewController(alert, true, nullptr);
}

// The result alert, and the same told to whoever follows imports.
void report(const std::string& title, const std::string& message, UIViewController* root,
            const std::string& path, bool loaded, bool saved) {
    presentFileAlert(root, title, message);
    NotificationCenter::defaultCenter().post(
        VMXImportDidReport, nullptr,
        Dictionary{{VMXImportFileInfo, path}, {VMXImportLoadedInfo, loaded}, {VMXImportSavedInfo, saved}});
}

// The message of a loaded file: `loadedText` once what it brought is saved, else that it is not.
std::string loadedMessage(const std::string& loadedText, bool saved) {
    // When the save failed, the not-saved text replaces the loaded text entirely.
    return saved ? loadedText : VMXLocalizedMessage::getText(LocalizedMessageId::ImportNotSaved);
}

}  // namespace

PageEngine* VMXDumpFileImporter::retrieveCore() { return engineHost(); }

bool VMXDumpFileImporter::containsData(int kind, const std::vector<int32_t>& kinds) {
    return std::find(kinds.begin(), kinds.end(), kind) != kinds.end();
}

std::string VMXDumpFileImporter::overwriteWarning(const std::vector<int32_t>& kinds, bool japanese) {
    auto any = [&](std::initializer_list<int> wanted) {
        return std::any_of(wanted.begin(), wanted.end(), [&](int k) { return containsData(k, kinds); });
    };
    // Only kinds 1–7 and 9 name something that gets overwritten. A scan holding only other kinds
    // yields an empty string, which importSysExDump treats as a failure.
    if (!any({1, 2, 3, 4, 5, 6, 7, 9})) return {};
    // Lines come in a fixed order, each at most once, whatever the order of kinds; for example,
    // {2, 6, 3} gives the heading, then "Global settings", then "Patch data in the user banks".
    std::string text = japanese ? "以下の内容が上書きされます。よろしいでしょうか？\n\n"
                                : "The following data will be overwritten.\n\n";
    if (any({6, 7, 9})) text += japanese ? "システム設定\n" : "Global settings\n";
    if (any({4, 5}))
        text +=
            japanese ? "ユーザーバンクのパフォーマンス・データ\n" : "Performance data in the user banks\n";
    if (any({2, 3})) text += japanese ? "ユーザーバンクのパッチ・データ\n" : "Patch data in the user banks\n";
    if (any({1}))
        text += japanese ? "ユーザーバンクのウェーブ・シーケンス・データ\n"
                         : "Wavesequence data in the user bank\n";
    return text;
}

void VMXDumpFileImporter::importSysExDump(const std::filesystem::path& url,
                                          UIViewController* rootViewController) {
    PageEngine* core = retrieveCore();
    if (core == nullptr) return;
    const std::string path = url.string();
    std::vector<int> scanned;
    core->scanSysExFile(path.c_str(), &scanned);
    // The scanner fills ints; these are copied into int32_t to match containsData and
    // overwriteWarning.
    const std::vector<int32_t> kinds(scanned.begin(), scanned.end());
    const std::string failure = VMXLocalizedMessage::getText(LocalizedMessageId::LoadFailed);
    // Nothing recognised in the file: a failure alert appears and no confirmation is asked for.
    if (kinds.empty()) {
        popErrorDialog(kSysExFailureTitle, failure, rootViewController);
        return;
    }
    // The path is captured by value, so the pending confirmation owns its own copy of it.
    auto load = [path](UIViewController* root) { loadSysEx(path, root); };
    // Kind 0 takes the generic confirmation in place of the overwrite list, even when other kinds
    // are present too.
    if (containsData(0, kinds)) {
        confirm(kSysExImportTitle, VMXLocalizedMessage::getText(LocalizedMessageId::ConfirmImport),
                rootViewController, load);
        return;
    }
    const std::string warning = overwriteWarning(kinds, VMXLocalizedMessage::isPreferredLanguageJapanese());
    if (warning.empty()) {
        popErrorDialog(kSysExFailureTitle, failure, rootViewController);
        return;
    }
    confirm(kSysExImportTitle, warning, rootViewController, load);
}

void VMXDumpFileImporter::loadSysEx(const std::string& path, UIViewController* rootViewController) {
    PageEngine* core = retrieveCore();
    if (core == nullptr) return;
    core->importSysExFile(path.c_str(), -1);
    // Judged by what the engine took: a dump of which nothing was taken has failed whatever it held.
    const SysExImportReport& taken = core->lastSysExImport();
    if (taken.imported == 0) {
        report(kDumpResultTitle, VMXLocalizedMessage::getText(LocalizedMessageId::LoadFailed),
               rootViewController, path, false, false);
        return;
    }
    // A complete import gets the plain success text; a partial one gets the report text in the
    // preferred language.
    const std::string message =
        taken.complete() ? VMXLocalizedMessage::getText(LocalizedMessageId::LoadSucceeded)
                         : sysExImportReportText(taken, VMXLocalizedMessage::isPreferredLanguageJapanese());
    // This is posted before the save below has finished.
    NotificationCenter::defaultCenter().post(VMXHostEventSyxDidImport, nullptr);
    // The user banks and the global settings: told as loaded once they are on disk.
    R5EditBuffer::sharedInstance().keep(
        R5EditBuffer::SessionChange::UserBanks, [root = keep(rootViewController), message, path](bool saved) {
            // The keep callback can run after the menu has closed, so the root may be null by
            // then.
            auto controller = root.lock();
            report(kDumpResultTitle, loadedMessage(message, saved), controller.get(), path, true, saved);
        });
}

void VMXDumpFileImporter::importFxbDump(const std::filesystem::path& url,
                                        UIViewController* rootViewController) {
    doImport(url, rootViewController);
}

void VMXDumpFileImporter::importVmxDump(const std::filesystem::path& url,
                                        UIViewController* rootViewController) {
    doImport(url, rootViewController);
}

void VMXDumpFileImporter::doImport(const std::filesystem::path& url, UIViewController* rootViewController) {
    confirm(kAppTitle, VMXLocalizedMessage::getText(LocalizedMessageId::ConfirmImport), rootViewController,
            [url](UIViewController* root) {
                // A loaded session is told once it is saved; a refused one at once.
                auto told = [url, kept = keep(root)](bool loaded, bool saved) {
                    auto controller = kept.lock();
                    // The truncation warning is queued before the result alert on the same
                    // controller. It is checked for refused loads as well as for loaded ones.
                    waveseqTooLongWarningWithRootController(controller.get());
                    const std::string message =
                        loaded ? loadedMessage(
                                     VMXLocalizedMessage::getText(LocalizedMessageId::LoadSucceeded), saved)
                               : VMXLocalizedMessage::getText(LocalizedMessageId::LoadFailed);
                    report(kAppTitle, message, controller.get(), url.string(), loaded, saved);
                };
                // A false return means the file was refused, and the user is told at once.
                // Otherwise the callback reports once the save finishes, passing on whether it
                // succeeded.
                if (!R5EditBuffer::sharedInstance().loadFrom(url, [told](bool saved) { told(true, saved); }))
                    told(false, false);
            });
}

void VMXDumpFileImporter::waveseqTooLongWarningWithRootController(UIViewController* rootViewController) {
    PageEngine* core = retrieveCore();
    // With no truncated sequences there is no alert, and the list is left as it is.
    if (core == nullptr || core->GetTooLongWaveSeqCount() == 0) return;
    std::string text =
        "The following wave sequences were more than 128 steps long, so they were truncated:\n\n";
    const int size = PageEngine::GetTooLongWaveSeqNameSize();
    // Every slot up to capacity is visited; null slots and slots made entirely of zero bytes are
    // skipped, and each name is cut at size bytes even when it has no terminator.
    for (int i = 0; i < PageEngine::GetTooLongWaveSeqCapacity(); ++i) {
        const char* name = core->GetTooLongWaveSeqName(i);
        if (name == nullptr) continue;
        const size_t length = strnlen(name, size_t(size));
        if (std::all_of(name, name + size, [](char c) { return c == '\0'; })) continue;
        text.append(name, length);
        text += "\n";
    }
    popErrorDialog(kAppTitle, text, rootViewController);
    // The list is cleared after the alert is queued, so the next import lists only its own
    // truncations.
    core->ClearTooLongWaveSeqList();
}

void VMXDumpFileImporter::popErrorDialog(const std::string& title, const std::string& message,
                                         UIViewController* rootViewController) {
    presentFileAlert(rootViewController, title, message);
}

}  // namespace vx
