// The round head image of a potential-user row, drawn from the image cache.
#pragma once

#include <QFont>
#include <QString>

class QAbstractItemView;
class QEvent;
class QModelIndex;
class QPainter;
class QPoint;
class QRect;
struct PotentialUserInfo;
struct PotentialUserTier;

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
// The family the rows write in.
inline const QString kPotentialUserFamily = QStringLiteral("微软雅黑");

// The user id of the row that closes the list, standing for nobody.
inline const QString kEndOfPotentialListId = QStringLiteral("none");
// The row that closes the list, standing for nobody.
bool isEndOfPotentialList(const PotentialUserInfo& info);
// Draws the closing row's line at the offset in the row.
void paintEndOfPotentialList(QPainter* painter, const QRect& row, int pixelSize, const QPoint& at);
// Draws the nickname and, `gap` pixels after it, "（ID：...）" at the offset.
void paintPotentialUserName(
    QPainter* painter, const QRect& row, const PotentialUserInfo& info, int pixelSize, const QPoint& at, int gap);
// Tints the row in the tier's colours, left to right.
void paintPotentialUserTint(QPainter* painter, const QRect& row, const PotentialUserTier& tier);
// A release inside the hit area of a user's row opens the user's card; the
// event is never consumed.
void openPotentialUserCard(QEvent* event, const QRect& hit, const QModelIndex& index);
