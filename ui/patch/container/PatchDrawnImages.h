// The submenu bar's named images, drawn by our code and registered in the image registry so that
// UIImage::imageNamed finds them like any bundle image:
//
//   "SubButton_off"             a page button, unlit: a dark tab with a faint rim, 84 x 32 pt
//   "SubButton_on"              the same tab lit: an active-colour rim and a bar along its foot
//   "PatchNameAreaBackground"   the field behind WRITE and the patch name, 300 x 32 pt
//
// registerPatchDrawnImages() registers them once; the bar calls it before asking.
#pragma once

namespace vx {

void registerPatchDrawnImages();

}  // namespace vx
