// Named images from the app bundle: installs the ImageRegistry resolver that finds "<name>@2x.png" or
// "<name>.png" in the bundle's "images" folder (platform/foundation Bundle). The hosts call it.
#pragma once

void useBundleImages();
