/*
 * Turns the user's stored settings into a backend transport. loadBackendSettings reads the
 * settings and creates an installation identifier when an endpoint is set. makeBackendTransport
 * chooses either the disabled transport or the HTTPS one. mainQueuePoster supplies the poster
 * through which completions run on the main queue.
 */
#include "platform/services/BackendSettings.h"

#include <cstdio>
#include <random>

#include "platform/foundation/MainQueue.h"
#include "platform/foundation/UserDefaults.h"
#include "platform/services/HttpsBackendTransport.h"

namespace vx {

std::unique_ptr<BackendTransport> makeBackendTransport(const BackendSettings& settings,
                                                       CompletionPoster poster) {
    // An empty endpoint falls back to the disabled transport without a message; only an endpoint
    // that is set but is not https is reported on stderr.
    if (settings.endpoint.empty() || !isHttpsURL(settings.endpoint)) {
        if (!settings.endpoint.empty())
            std::fprintf(stderr, "backend: endpoint is not an https:// address; online functions stay off\n");
        return std::make_unique<NoBackendTransport>(std::move(poster));
    }
    HttpsBackendOptions options;
    options.endpoint = settings.endpoint;
    options.applicationId = settings.applicationId;
    options.clientKey = settings.clientKey;
    options.installationId = settings.installationId;
    options.requestLimits.caFile = settings.caFile;
    options.downloadLimits.caFile = settings.caFile;
    // Downloads get their own limits: a two-minute total timeout and a 32 MiB ceiling (32 << 20
    // bytes), which each download call can lower further.
    options.downloadLimits.totalTimeoutMs = 120000;
    options.downloadLimits.maxBytes = 32ull << 20;
    return std::make_unique<HttpsBackendTransport>(std::move(options), std::move(poster));
}

std::string newInstallationId() {
    std::random_device device;
    std::string id;
    for (int i = 0; i < 4; ++i) {
        char part[9];
        // Each of the four draws prints as exactly eight zero-padded hex digits, so the identifier
        // is always 32 characters long.
        std::snprintf(part, sizeof part, "%08x", static_cast<unsigned>(device()));
        id += part;
    }
    return id;
}

BackendSettings loadBackendSettings(UserDefaults& defaults) {
    BackendSettings s;
    s.endpoint = defaults.stringForKey(kBackendEndpointKey);
    s.applicationId = defaults.stringForKey(kBackendApplicationIdKey);
    s.clientKey = defaults.stringForKey(kBackendClientKeyKey);
    s.caFile = defaults.stringForKey(kBackendCaFileKey);
    s.installationId = defaults.stringForKey(kBackendInstallationIdKey);
    if (s.installationId.empty() && !s.endpoint.empty()) {
        s.installationId = newInstallationId();
        defaults.setString(s.installationId, kBackendInstallationIdKey);
    }
    return s;
}

CompletionPoster mainQueuePoster() {
    return [](std::function<void()> fn) { MainQueue::main().async(std::move(fn)); };
}

}  // namespace vx
