// A blur of part of an image, as frosted glass shows what lies behind it: three box blurs one after the
// other (close to a Gaussian of the radius), run on a copy shrunk so that the box stays a few pixels
// wide, then enlarged smoothly. Only the pixels of the part are used (its edges repeat outwards).
//
//   cairo_surface_t* glass = blurredCopy(frame, 40, 60, 300, 200, 20);   // 300 x 200, blurred by 20 px
//   ...
//   cairo_surface_destroy(glass);
#pragma once

typedef struct _cairo_surface cairo_surface_t;

// A new ARGB32 surface of width x height holding the blurred pixels of `source` (an image surface) at
// x, y (pixels; the part is first clipped to the source); radius in pixels (about the deviation of the
// Gaussian it resembles). Null when nothing is left.
cairo_surface_t* blurredCopy(cairo_surface_t* source, int x, int y, int width, int height, double radius);
