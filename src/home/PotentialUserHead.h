// The round head image of a potential-user row, drawn from the image cache.
#pragma once

#include <QFont>
#include <QString>

class QAbstractItemView;
class QPainter;
class QPoint;

// Draws the user's cached head image as a circle of size x size at the point;
// a missing file asks the cache for a throttled reload, so that a later repaint
// finds it, and draws nothing.
void paintPotentialUserHead(QPainter* painter, const QString& userId, const QPoint& at, int size);

// Repaints the view whenever a head image arrives, so rows drawn before
// their picture was there show it.
void repaintOnHeadDownloads(QAbstractItemView* view);

// Draws the head image file as a circle of size x size at the point; a missing
// or unreadable file draws nothing. Returns whether it drew.
bool paintPotentialUserHeadFile(QPainter* painter, const QString& path, const QPoint& at, int size);

// A font of the family at a pixel size.
QFont potentialUserFont(const QString& family, int pixelSize);
