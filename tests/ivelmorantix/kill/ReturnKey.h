// Return pressed and released on the X window of that name (its display from $DISPLAY), through the X
// server's test extension, as a hand on the keyboard would; false (with the reason on stderr) when there is
// no display, no such window or no test extension.
#pragma once

bool pressReturnOn(const char* windowName);
