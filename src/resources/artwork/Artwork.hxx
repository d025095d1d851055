// The artwork generator: draws every ":/" picture of the client and the
// pictures of the embedded server's world with QPainter, so the build never
// depends on hand-made image files.
#pragma once

#include <QByteArray>
#include <QColor>
#include <QFont>
#include <QImage>
#include <QJsonArray>
#include <QList>
#include <QPainter>
#include <QPainterPath>
#include <QPair>
#include <QRectF>
#include <QString>

namespace art {

// One palette for everything the generator draws.
namespace palette {
const QColor violet(0x5D, 0x3E, 0xFF);
const QColor magenta(0xCC, 0x38, 0xFF);
const QColor blue(0x16, 0x93, 0xFF);
const QColor mint(0x3C, 0xFF, 0xD5);
const QColor rose(0xFF, 0x4C, 0x88);
const QColor gold(0xFF, 0xC8, 0x4A);
const QColor night(0x1B, 0x14, 0x3A);
const QColor ink(0x2A, 0x2A, 0x3C);
const QColor grey(0x9A, 0x98, 0xAE);
const QColor red(0xFF, 0x54, 0x39);
} // namespace palette

QImage canvas(int w, int h, QColor fill = Qt::transparent);
// A picture of the client's resource, ":/<name>".
void save(const QImage& image, const QString& name);
// A JPEG of the client's resource.
void saveJpeg(const QImage& image, const QString& name, int quality);
// Raw bytes (a GIF or ICO) of the client's resource.
void saveBytes(const QByteArray& bytes, const QString& name);
// A picture the embedded server serves, "<world>/<path>".
void saveWorld(const QImage& image, const QString& path);
void saveWorldBytes(const QByteArray& bytes, const QString& path);
// A file of the skin folder "ui/" the client reads beside itself, "ui/<path>".
void saveSkinBytes(const QByteArray& bytes, const QString& path);

void begin(QPainter& p, QImage& image);
void cross(QPainter& p, QRectF r, QColor c, qreal width);
void heart(QPainter& p, QRectF r, QColor c);
QPainterPath star(QPointF centre, qreal outer, qreal inner, int points = 5);
QFont font(int pixelSize, bool bold = true);
// Text as a filled path, centred in a rectangle.
void text(QPainter& p, const QRectF& r, const QString& s, const QFont& f, QColor c);
QImage greyed(const QImage& image);
// A rounded plate with a top-to-bottom gradient and an edge of the given
// width, drawn inset from the picture's border.
QImage roundedPlate(int w, int h, qreal radius, const QColor& top, const QColor& bottom, const QColor& edge,
    qreal edgeWidth = 2, qreal inset = 1);

// An animated (or single-frame) GIF of the frames; delay in 1/100 s.
QByteArray gif(const QList<QImage>& frames, int delay);
// A ZIP archive of the entries (name, bytes), stored uncompressed, with a
// fixed timestamp.
QByteArray storedZip(const QList<QPair<QString, QByteArray>>& entries);

// The groups of pictures.
void widgetArtwork();
void appArtwork();
void voteArtwork();
void panelArtwork();
void kidsAArtwork();
void kidsBArtwork();
void kidsDArtwork();
// The connect-mic, channel and room settings widgets.
void kidsCArtwork();
void micArtwork();
void chatArtwork();
// The voice-message bubble and its play prompt.
void voiceArtwork();
// The chat panel's emoji, fans badge and welcome-word window.
void chatPanelArtwork();
// The activity results, rain popups and the pictures of the room's activity notices.
void noticesArtwork();
// The horn strip's skins and icons.
void hornArtwork();
// The prank badges and buyers' strip, the channel settings' switches.
void prankArtwork();
void prankMenuArtwork();
// The stamp overlay and the souvenir card.
void stampArtwork();
// The lucky-dragon, star-level-up, love-confession and certificate pictures.
void dragonArtwork();
// The love-letter card's head frame.
void loveArtwork();
// The PK button, the PK mode chooser and the inviter's cards.
void pkSwitchArtwork();
// The running PK: prompts, kill moment, result badges and the settlement podium.
void pkBattleArtwork();
// The rain result cards and the annual-gala box popups.
void rainArtwork();
// The red packets' grab, award and result dialogs.
void redPacketArtwork();
// The gift description bars, lucky bags and gift detail popups, with their skins.
void giftPopupsArtwork();
// The gift cells, their week-star and PK-guard cards and the private gift panel.
void giftCellArtwork();
// The report dialog and its rules window.
void reportArtwork();
// The private chat window, its header badges and the world's chat photos and voice.
void imArtwork();
// The audience lists, user cards, interest card, photo viewer and medal wall.
void audienceArtwork();
// The home window's header, buttons, tray icon and message-page icons.
void homeArtwork();
// The noble centre's privilege area: backdrop, stands, mounts, panel and cell marks.
void nobleGridArtwork();
// The native gift panel's marks, cards and badges, and the world's default
// lucky-bag strip.
void giftPanelArtwork();
// A gift box's strip background (the gift table's show-tab icons named
// "*_bg.png").
QImage giftBoxStrip(const QString& name);
void worldArtwork(const QString& worldSource);
// The gift table's movie animations (MP4 and animated WebP), "app/movie/<name>".
void movieArtwork(const QString& worldSource);
// The animation packages of the rows of the table FlashConfig (a row's
// "caption", when it has one, names what its animation shows).
void flashArtwork(const QJsonArray& rows);
// One animation package of the world at a path of its own.
void flashPackageAt(const QString& name, const QString& path);
// The client's local animations in the skin folder.
void localFlashArtwork();
// The wealth-level badges and step numbers of the skin folder.
void funLevelArtwork();
// The private chat's cards: mystery medal and wedding invitation.
void imCardArtwork();
// The world's magic-emoticon animations and wedding invitation animations.
void imCardWorldArtwork(const QString& worldSource);
// The room decoration window, its cells' badges and the world's corner marks
// and room frames; the talent-show choice mark.
void decorationArtwork();

} // namespace art
