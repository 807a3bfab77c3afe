/*
 * Points the shared ImageRegistry at the main bundle's images folder, trying the @2x PNG before
 * the plain one and answering an empty string when neither exists.
 */
#include "platform/uikit/BundleImages.h"

#include "platform/foundation/Bundle.h"
#include "platform/graphics/ImageRegistry.h"

void useBundleImages() {
    ImageRegistry::sharedInstance().setResolver([](const std::string& name) -> std::string {
        const vx::Bundle& bundle = vx::Bundle::mainBundle();
        for (const std::string& n : {name + "@2x", name})
            if (auto path = bundle.pathForResource(n, "png", "images")) return path->string();
        return {};
    });
}
