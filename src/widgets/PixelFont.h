// Fonts of rows and labels drawn by hand, sized in pixels as their forms are.
#pragma once

#include <QFont>
#include <QString>

namespace peltra {

// The family at the pixel size.
inline QFont pixelFont(const QString& family, int pixelSize)
{
    QFont font(family);
    font.setPixelSize(pixelSize);
    return font;
}

} // namespace peltra
