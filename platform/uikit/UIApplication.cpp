#include "platform/uikit/UIApplication.h"

namespace fs = std::filesystem;

namespace {

fs::path runningProgramFolder() {
    std::error_code ec;
    fs::path exe = fs::read_symlink("/proc/self/exe", ec);
    return ec ? fs::path() : exe.parent_path();
}

}  // namespace

UIApplication& UIApplication::sharedApplication() {
    static UIApplication application;
    return application;
}

UIApplication::UIApplication()
    : opener_(std::make_shared<ExecURLOpener>("xdg-open")), programFolder_(runningProgramFolder()) {}

std::optional<OpenableURL> UIApplication::openable(const std::string& url) const {
    auto checked = parseOpenableURL(url, programFolder_);
    if (!checked || !opener_) return std::nullopt;
    if (checked->kind == OpenableURL::Kind::File) {
        std::error_code ec;
        if (!fs::exists(checked->file, ec)) return std::nullopt;
    } else if (!opener_->isAvailable()) {
        return std::nullopt;
    }
    return checked;
}

bool UIApplication::canOpenURL(const std::string& url) const { return openable(url).has_value(); }

bool UIApplication::openURL(const std::string& url) {
    auto checked = openable(url);
    return checked && opener_->open(checked->url);
}

UIApplication::Override::Override(std::shared_ptr<URLOpener> opener, fs::path programFolder) {
    auto& app = UIApplication::sharedApplication();
    previousOpener_ = std::move(app.opener_);
    previousFolder_ = std::move(app.programFolder_);
    app.opener_ = std::move(opener);
    app.programFolder_ = std::move(programFolder);
}

UIApplication::Override::~Override() {
    auto& app = UIApplication::sharedApplication();
    app.opener_ = std::move(previousOpener_);
    app.programFolder_ = std::move(previousFolder_);
}
