// The app's icon, drawn by code at any size: a dark rounded square holding the vector-synthesis diamond
// (four sources at its corners, the mix point inside) over one cycle of a wave, in the theme's accent.
#pragma once

#include <string>

#include "platform/graphics/CGContext.h"
#include "platform/graphics/UIImage.h"

void drawAppIcon(CGContextRef c, double side);
// The icon as an image of side x side pixels.
UIImageRef makeAppIcon(int side);
