#pragma once
// Which backend service the app talks to. Nothing is built in: every field comes from the user's settings
// and is empty by default, and without an endpoint the transport is "none".

#include <memory>
#include <string>

#include "platform/services/BackendTransport.h"

namespace vx {

struct BackendSettings {
    std::string endpoint;  // https:// address of the service; empty: no service
    std::string applicationId;
    std::string clientKey;
    std::string caFile;  // optional extra trust anchor for the service's certificate (PEM)
    std::string installationId;
};

// User-defaults keys of the settings above.
inline constexpr const char* kBackendEndpointKey = "backend_endpoint";
inline constexpr const char* kBackendApplicationIdKey = "backend_application_id";
inline constexpr const char* kBackendClientKeyKey = "backend_client_key";
inline constexpr const char* kBackendCaFileKey = "backend_ca_file";
inline constexpr const char* kBackendInstallationIdKey = "backend_installation_id";

// "none" for an empty endpoint or one that is not https:// (nothing is sent in the clear), else HTTPS.
std::unique_ptr<BackendTransport> makeBackendTransport(const BackendSettings& settings,
                                                       CompletionPoster poster);

// A new random installation identifier (32 hex digits).
std::string newInstallationId();

}  // namespace vx

namespace vx {

class UserDefaults;

// Reads the settings from the user defaults. With an endpoint set, a missing installation identifier is
// created and stored; without one nothing is written.
BackendSettings loadBackendSettings(UserDefaults& defaults);

// A poster that hands completions to the app's main queue (MainQueue::main() at the time of posting).
CompletionPoster mainQueuePoster();

}  // namespace vx
