/*
 * Builds the delegate's Services from objects the harness owns, installs its engine environment,
 * edit buffer, audio output and backend client as the shared instances while it lives, and records
 * each traced step. The destructor takes these down in a set order, and the members then go in
 * reverse order of declaration.
 */
#include "ivelmorantix/HeadlessApp.h"

HeadlessApp::HeadlessApp(const std::filesystem::path& defaultsFile) : HeadlessApp(defaultsFile, Options{}) {}

HeadlessApp::HeadlessApp(const std::filesystem::path& defaultsFile, Options options)
    : host_(options.profile),
      defaults_(defaultsFile),
      editState_(defaults_),
      environment_(AppDelegate::kSampleRate),
      environmentOverride_(&environment_) {
    editBuffer_ = std::make_unique<R5EditBuffer>(editState_, [this] { return environment_.core(); });
    editBufferOverride_ = std::make_unique<R5EditBuffer::SharedInstanceOverride>(editBuffer_.get());
    audioIO_ = options.audioIO;
    if (!audioIO_) {
        ownAudioIO_ = std::make_unique<IPhoneAudioIO>(AppDelegate::kInitialBufferFrames,
                                                      AppDelegate::kSampleRate, vx::AudioBackend::Null);
        audioIO_ = ownAudioIO_.get();
    }
    IPhoneAudioIO::setSharedInstance(audioIO_);
    // The transport and the backend client run their work inline, so backend calls finish before
    // they return.
    backend_ = std::make_shared<vx::InMemoryBackendTransport>([](std::function<void()> work) { work(); });
    VMXParseEnvironment parseEnvironment = VMXParseEnvironment::standard();
    parseEnvironment.transport = backend_;
    parseEnvironment.runInBackground = [](std::function<void()> work) { work(); };
    parse_ = std::make_unique<VMXParse>(std::move(parseEnvironment));
    parseOverride_ = std::make_unique<VMXParse::SharedInstanceOverride>(parse_.get());

    AppDelegate::Services s;
    s.defaults = &defaults_;
    s.configureCrashReporter = [this] { ++crashReporterConfigurations_; };
    s.createEnvironment = [this] { return &environment_; };
    s.midiManager = [this] {
        // Made on first use, as the shared manager is: creating it connects the sources.
        if (!midiManager_) midiManager_ = std::make_unique<MidiManager>(midiSystem_, defaults_);
        return midiManager_.get();
    };
    // Ignores the frames and rate asked for, because the output was already made or handed in
    // above.
    s.audioIO = [this](uint32_t, float) { return audioIO_; };
    s.editBuffer = [this]() -> R5EditBuffer& { return *editBuffer_; };
    s.backendClient = [this]() -> VMXParse& { return *parse_; };
    // The headless host owns its window: the delegate shares it without owning it.
    s.makeWindow = [this] { return std::shared_ptr<UIWindow>(std::shared_ptr<UIWindow>(), host_.window()); };
    s.trace = [this](const std::string& step) { trace_.push_back(step); };
    delegate_ = std::make_unique<AppDelegate>(std::move(s));
}

HeadlessApp::~HeadlessApp() {
    UIApplication& app = UIApplication::sharedApplication();
    // Resets only if the application still points at this delegate, so another instance's launch
    // is left alone.
    if (app.delegate() == delegate_.get()) app.resetLifeCycle();
    if (audioIO_) audioIO_->stop();
    // The window's pages go before the engine and the objects they reach.
    host_.window()->setRootViewController(nullptr);
    delegate_.reset();
    // The listener is cleared before the manager goes, and the shared audio pointer is cleared
    // before the output it names is destroyed.
    if (midiManager_) midiManager_->setListener(nullptr);
    midiManager_.reset();
    if (audioIO_) audioIO_->close();
    IPhoneAudioIO::setSharedInstance(nullptr);
    ownAudioIO_.reset();
    parseOverride_.reset();
    editBufferOverride_.reset();
    editBuffer_.reset();
}

bool HeadlessApp::launch(UIApplicationState state) {
    UIApplication& app = UIApplication::sharedApplication();
    app.resetLifeCycle();
    app.setDelegate(delegate_.get());
    const bool answer = app.finishLaunching({}, state);
    // Whatever the host has pending runs before the answer is returned.
    host_.runPending();
    return answer;
}
