// Round head images of the PK widgets: the cached picture when it is usable,
// else the default picture until the download arrives.
#pragma once

#include <QPixmap>
#include <QString>

class QLabel;

namespace pkavatar {

// Puts the user's head image, cut round to size x size, on the label; a
// missing file is downloaded and set when it arrives while the label lives.
void loadInto(QLabel* label, const QString& userId, int size);

// The round picture of a file, or a null pixmap when the file is not usable.
QPixmap roundPicture(const QString& path, int size);

} // namespace pkavatar
