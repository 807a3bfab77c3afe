/*
 * Wires the app's singletons together through a Services table, so the launch and life-cycle
 * handlers reach the backend client, engine environment, MIDI manager, audio output and edit
 * buffer only through its callbacks. The launch runs the setup steps in a fixed order: setupModel
 * stores audioIO_ and fills the settings menu's global targets, and loadSettingBundle,
 * startAudioIO and the life-cycle handlers rely on both. Alerts raised during the launch are
 * queued on the main queue and shown only if the delegate still lives and a root view controller
 * exists. The destructor clears the global targets, which hold pointers into objects the delegate
 * reached.
 */
#include "ivelmorantix/AppDelegate.h"

#include <algorithm>
#include <cctype>

#include "app/R5AppGlobal.h"
#include "app/R5EditBuffer.h"
#include "app/VMXLocalizedMessage.h"
#include "app/audio/IPhoneAudioIO.h"
#include "app/audio/VMXAudioSession.h"
#include "app/backend/VMXParse.h"
#include "app/host/AppEnvironment.h"
#include "app/host/AppStartupServices.h"
#include "app/midi/MidiManager.h"
#include "ivelmorantix/MainViewControllerFactory.h"
#include "platform/foundation/MainQueue.h"
#include "platform/foundation/UserDefaults.h"
#include "platform/services/CrashReporter.h"
#include "platform/uikit/UIAlertController.h"
#include "platform/uikit/UINavigationBar.h"
#include "platform/uikit/UISegmentedControl.h"
#include "ui/extras/settings/SettingsBundleLoader.h"
#include "ui/files/VMXDumpFileImporter.h"
#include "ui/kit/OkAlert.h"
#include "ui/kit/VMXRotaryKnob.h"
#include "ui/kit/VMXUIFactory.h"

namespace {

// The app's own start-up services: the real backend client and session object.
class AppStartupServicesImpl : public AppStartupServices {
  public:
    // Prepares the client before first asking for the shared instance; the instance returned is
    // not used here.
    void prepareBackendClient() override {
        VMXParse::prepareInstance();
        VMXParse::sharedInstance();
    }
    void fetchBackendResources() override { VMXParse::sharedInstance().fetch(); }
    void prepareEditBuffer() override { R5EditBuffer::prepareInstance(); }
};

// The title of the app's own notices.
constexpr const char* kAlertTitle = "iVELMORANTIX";

// Each byte goes through unsigned char so bytes above 127 stay valid arguments to tolower; ".SYX"
// becomes ".syx".
std::string lowerCased(std::string text) {
    std::transform(text.begin(), text.end(), text.begin(), [](unsigned char c) { return std::tolower(c); });
    return text;
}

}  // namespace

AppDelegate::Services AppDelegate::Services::standard(std::function<std::shared_ptr<UIWindow>()> makeWindow) {
    Services s;
    s.defaults = &vx::UserDefaults::standardUserDefaults();
    s.configureCrashReporter = [] { vx::CrashReporter::sharedReporter().configure(); };
    s.createEnvironment = [] {
        // Static, so the services object outlives every call and the address handed to the
        // environment stays valid for the program's life.
        static AppStartupServicesImpl services;
        AppEnvironment::createInstance(kSampleRate, &services);
        return AppEnvironment::sharedInstance();
    };
    s.midiManager = [] { return &MidiManager::sharedInstance(); };
    s.audioIO = [](uint32_t frames, float rate) { return IPhoneAudioIO::sharedInstance(frames, rate); };
    s.editBuffer = []() -> R5EditBuffer& { return R5EditBuffer::sharedInstance(); };
    s.backendClient = []() -> VMXParse& { return VMXParse::sharedInstance(); };
    s.makeWindow = std::move(makeWindow);
    return s;
}

AppDelegate::AppDelegate(Services services) : services_(std::move(services)) {}

// Marks the delegate as gone before its members go; queued alerts hold only a weak reference to
// this flag and check it before touching the window.
AppDelegate::~AppDelegate() {
    *alive_ = false;
    // The settings menu must not reach objects of a delegate that is gone.
    auto& targets = vx::SettingsBundleLoader::standardTargets();
    targets.setIncludeNetworkSession = nullptr;
    targets.setIdleTimerDisabled = nullptr;
    targets.setAudioBufferSize = nullptr;
}

void AppDelegate::trace(const std::string& step) const {
    if (services_.trace) services_.trace(step);
}

bool AppDelegate::applicationDidFinishLaunchingWithOptions(UIApplication& application,
                                                           const vx::Dictionary& options) {
    trace("configureCrashReporter");
    if (services_.configureCrashReporter) services_.configureCrashReporter();
    trace("tintAppearance");
    UINavigationBar::appearance().setTintColor(vx::VMXUIFactory::activeColor());
    UISegmentedControl::appearance().setTintColor(vx::VMXUIFactory::activeColor());
    // setupModel must follow the backend client and come before the settings loaders and
    // startAudioIO, which use the MIDI manager and the audio output it stores; the backup is
    // loaded before the window and its main screen are made.
    setupParse(application, options);
    setupModel();
    loadSettingBundle();
    trace("R5EditBuffer::loadBackup");
    services_.editBuffer().loadBackup();
    setupView();
    startAudioIO();
    // An empty path means there is nothing to report.
    if (const std::filesystem::path& kept = services_.editBuffer().refusedLibrary(); !kept.empty())
        showRefusedLibrary(kept);
    return true;
}

void AppDelegate::setupParse(UIApplication& application, const vx::Dictionary&) {
    trace("setupParse");
    // The backend's identifier and key come from the user's settings (BackendSettings), never from the
    // program. Statistics are on only while the user allows them: the setting is read here directly, as
    // the settings loaders run later.
    VMXParse& parse = services_.backendClient();
    const bool allowed = vx::SettingsBundleLoader(*services_.defaults).analyticsEnabled();
    parse.setIsEnabled(allowed);
    // The opening is counted only for a launch in front (active or inactive) with statistics
    // allowed; a background launch by the system counts nothing.
    if (application.applicationState() != UIApplicationStateBackground && allowed) {
        trace("countAppOpening");
        parse.reportAppOpened(vx::SettingsBundleLoader::applicationVersion());
    }
    // Remote notifications have no desktop counterpart: nothing is registered.
}

void AppDelegate::setupModel() {
    trace("setupModel");
    UIApplication& application = UIApplication::sharedApplication();
    const bool autoLockOff = R5AppGlobal(*services_.defaults).autoLockDisabled();
    trace(std::string("setIdleTimerDisabled ") + (autoLockOff ? "YES" : "NO"));
    application.setIdleTimerDisabled(autoLockOff);

    trace("AppEnvironment::createInstance");
    AppEnvironment* environment = services_.createEnvironment();
    trace("MidiManager::sharedInstance");
    MidiManager* midi = services_.midiManager();
    // The environment listens to MIDI only when a manager exists, and the audio output below gets
    // it as its listener too.
    if (midi) {
        trace("MidiManager::setListener");
        midi->setListener(environment);
    }
    trace("IPhoneAudioIO::sharedInstance");
    // The output opens at 512 frames and 44100 Hz, then takes the user's buffer size from the
    // saved settings.
    audioIO_ = services_.audioIO(kInitialBufferFrames, kSampleRate);
    // The session follows the life cycle's notifications from now on; it starts in front.
    if (application.applicationState() == UIApplicationStateBackground)
        audioIO_->session().appHasGoneInBackground();
    trace("AudioIO::setListener");
    audioIO_->setListener(environment);
    const unsigned frames = R5AppGlobal(*services_.defaults).audioIOBufferSize();
    trace("IPhoneAudioIO::setBufferSize " + std::to_string(frames));
    audioIO_->setBufferSize(frames);

    // The settings menu's loaders reach the same objects from now on.
    auto& targets = vx::SettingsBundleLoader::standardTargets();
    // These global targets capture raw pointers to the MIDI manager and the audio output, which is
    // why the destructor sets them to null.
    targets.setIncludeNetworkSession = [midi](bool on) {
        if (midi) midi->setIncludeNetworkSession(on);
    };
    targets.setIdleTimerDisabled = [](bool on) {
        UIApplication::sharedApplication().setIdleTimerDisabled(on);
    };
    IPhoneAudioIO* io = audioIO_;
    targets.setAudioBufferSize = [io](unsigned frames) { io->setBufferSize(frames); };
}

void AppDelegate::loadSettingBundle() {
    trace("loadSettingBundle");
    MidiManager* midi = services_.midiManager();
    // These targets live only as long as this loader; the buffer size is left out because
    // setupModel has already applied it.
    vx::SettingsBundleLoader::Targets targets{
        .setIncludeNetworkSession =
            [this, midi](bool on) {
                trace(std::string("setIncludeNetworkSession ") + (on ? "YES" : "NO"));
                if (midi) midi->setIncludeNetworkSession(on);
            },
        .setKnobGestureMode =
            [this](int mode) {
                trace("setKnobGestureMode " + std::to_string(mode));
                vx::VMXRotaryKnob::setKnobGestureMode(mode);
            },
        .setIdleTimerDisabled =
            [this](bool on) {
                trace(std::string("setIdleTimerDisabled ") + (on ? "YES" : "NO"));
                UIApplication::sharedApplication().setIdleTimerDisabled(on);
            },
        .setAnalyticsEnabled =
            [this](bool on) {
                trace(std::string("setIsEnabled ") + (on ? "YES" : "NO"));
                services_.backendClient().setIsEnabled(on);
            },
        .setAudioBufferSize = nullptr,
    };
    // Also called on each return to the foreground, so a setting changed in the meantime is
    // applied then.
    vx::SettingsBundleLoader(*services_.defaults, std::move(targets)).loadSettingBundle();
}

void AppDelegate::setupView() {
    trace("setupView");
    // A missing window factory, or one that returns null, leaves the app without a screen, and
    // queued alerts then show nothing.
    window_ = services_.makeWindow ? services_.makeWindow() : nullptr;
    if (!window_) return;
    window_->setRootViewController(makeMainViewController());
    window_->makeKeyAndVisible();
}

void AppDelegate::startAudioIO() {
    trace("startAudioIO");
    trace("AudioIO::open");
    // start runs only after a successful open; the failure alert covers both an output that stayed
    // closed and an open one that fell back to silence.
    if (audioIO_->open()) {
        trace("AudioIO::start");
        audioIO_->start();
    }
    // A device was asked for and none opened: the app runs silent and says so once it is on screen.
    if (!audioIO_->isOpen() || audioIO_->openFellBackToSilence()) showAudioFailure();
}

void AppDelegate::showWhenUp(const std::shared_ptr<UIAlertController>& alert) {
    std::weak_ptr<bool> alive = alive_;
    // Deferred to the main queue so the alert is presented after the launch returns; the weak flag
    // expires when the delegate is destroyed, which keeps the block from using a dangling this.
    vx::MainQueue::main().async([this, alive, alert] {
        if (alive.expired() || !window_ || !window_->rootViewController()) return;
        window_->rootViewController()->presentViewController(alert, true, nullptr);
    });
}

void AppDelegate::showAudioFailure() {
    trace("audioFailureAlert");
    // Kept in a member so reportsAudioFailure answers true after the launch.
    audioFailureAlert_ =
        vx::okAlert(kAlertTitle, VMXLocalizedMessage::getText(LocalizedMessageId::AudioOutputFailed));
    showWhenUp(audioFailureAlert_);
}

void AppDelegate::showRefusedLibrary(const std::filesystem::path& keptAt) {
    trace("refusedLibraryAlert");
    showWhenUp(vx::okAlert(kAlertTitle, VMXLocalizedMessage::getText(LocalizedMessageId::LibraryKeptAside) +
                                            "\n" + keptAt.string()));
}

bool AppDelegate::applicationOpenURLOptions(UIApplication&, const std::filesystem::path& url,
                                            const vx::Dictionary&) {
    // Lower-cased so "Song.SYX" and "song.syx" import alike; any other extension is ignored, yet
    // the answer is still true.
    const std::string extension = lowerCased(url.extension().string());
    // Without a window the importers get a null presenter.
    UIViewController* root = window_ ? window_->rootViewController() : nullptr;
    trace("openURL " + extension);
    if (extension == ".syx")
        vx::VMXDumpFileImporter::importSysExDump(url, root);
    else if (extension == ".fxb")
        vx::VMXDumpFileImporter::importFxbDump(url, root);
    else if (extension == ".vmx")
        vx::VMXDumpFileImporter::importVmxDump(url, root);
    return true;
}

void AppDelegate::applicationWillResignActive(UIApplication&) {
    // A desktop user may leave from here on: what changed is saved, the sound goes on.
    trace("R5EditBuffer::keep");
    services_.editBuffer().keep(R5EditBuffer::SessionChange::Edits);
}

void AppDelegate::applicationWillEnterForeground(UIApplication&) {
    trace("applicationWillEnterForeground");
    if (!audioIO_) return;
    // The output is activated and reopened if it closed, then the settings are read again; only
    // when it is not already running is the session category set, the output activated a second
    // time and started.
    audioIO_->activate();
    if (!audioIO_->isOpen()) audioIO_->open();
    loadSettingBundle();
    if (audioIO_->isRunning()) return;
    audioIO_->setSessionCategory();
    audioIO_->activate();
    trace("AudioIO::start");
    audioIO_->start();
}

void AppDelegate::applicationDidEnterBackground(UIApplication&) {
    trace("applicationDidEnterBackground");
    // Audio keeps playing only if the user allows background audio and isBackgroundAudioAllowed
    // agrees for this output; otherwise a running output is stopped and deactivated.
    const bool keepPlaying =
        audioIO_ &&
        isBackgroundAudioAllowed(audioIO_, R5AppGlobal(*services_.defaults).backgroundAudioEnabled());
    if (audioIO_ && !keepPlaying && audioIO_->isRunning()) {
        trace("AudioIO::stop");
        audioIO_->stop();
        audioIO_->deactivate();
    }
    trace("R5EditBuffer::saveBackup");
    // The backup is saved whatever happened to the audio, and even when there is no audio output.
    services_.editBuffer().saveBackup();
}

void AppDelegate::applicationWillTerminate(UIApplication&) {
    trace("applicationWillTerminate");
    if (audioIO_) audioIO_->stop();
    services_.editBuffer().waitForSaves();  // nothing handed over is left unwritten
}
