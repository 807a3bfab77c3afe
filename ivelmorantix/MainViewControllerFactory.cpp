/*
 * Gives the inter-app transport panel two hooks before creating the main view controller: a test
 * of whether the shared audio I/O offers inter-app audio, and a maker for its transport view. It
 * also returns the edit performance's name with its padding removed.
 */
#include "ivelmorantix/MainViewControllerFactory.h"

#include <cstring>

#include "app/audio/IPhoneAudioIO.h"
#include "app/host/AppEnvironment.h"
#include "engine/host/CVxHost.h"
#include "ui/main/screen/InterAppTransportPanel.h"
#include "ui/main/screen/VMXMainViewController.h"
#include "ui/shared/VMXIAATransportView.h"

std::shared_ptr<UIViewController> makeMainViewController() {
    // The header shows the JACK transport bar while the output plays on JACK with its transport.
    vx::InterAppTransportPanel::install(
        [] {
            IPhoneAudioIO* io = IPhoneAudioIO::existingInstance();
            return io != nullptr && io->interAppAudioAvailable();
        },
        [](const CGRect& frame) -> std::shared_ptr<UIView> {
            return std::make_shared<VMXIAATransportView>(frame, IPhoneAudioIO::existingInstance());
        });
    return std::make_shared<vx::VMXMainViewController>();
}

std::string editPerformanceTitle() {
    AppEnvironment* env = AppEnvironment::sharedInstance();
    char name[16] = {};
    if (!env || !env->host() || !env->host()->GetEditPerformanceName(name)) return "";
    std::string title(name, strnlen(name, sizeof name));
    // This cuts the trailing spaces of the 16-byte field, so an all-space name becomes empty.
    title.erase(title.find_last_not_of(' ') + 1);
    return title;
}
