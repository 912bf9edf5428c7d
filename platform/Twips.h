// Window layout is given in twips; the screen works in pixels, 15 twips a pixel.
#pragma once

inline constexpr double TwipsPerPixel = 15.0;

inline constexpr double TwipsToPixels(double twips) { return twips / TwipsPerPixel; }
inline constexpr double PixelsToTwips(double pixels) { return pixels * TwipsPerPixel; }
