// The 45 pictures of the tool bar and edit bar buttons, 16 x 16, drawn in code: each shows
// what its command does. The greyed look of a disabled button is made from the normal one.
#pragma once

#include <QImage>

inline constexpr int ButtonPictureSize = 16;

// The normal picture with this index (0 to 44); a transparent square for any other.
QImage DrawButtonPicture(int index);
// The greyed, embossed look of a picture.
QImage DisabledPicture(const QImage& normal);
