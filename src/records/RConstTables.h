// Read-only vocabularies shared across the client.
#pragma once

#include <QList>
#include <QMap>
#include <QSet>
#include <QSize>
#include <QString>
#include <QStringList>

namespace RConstTables {

// A namespace-level const is private to its source file by default; extern makes all users share
// the one definition.
extern const QMap<int, QString> emoticonNames;
extern const QStringList kaomojiList;
extern const QString adminAccountId;
extern const QString systemAccountId;
// Keyed by the codes that the four resolution lists hold.
extern const QMap<int, QSize> videoResolutionSizes;
extern const QList<int> videoResolutionListA;
extern const QList<int> videoResolutionListB;
extern const QList<int> videoResolutionListHd;
extern const QList<int> videoResolutionListAll;
extern const QStringList giftUpdateCodes;
extern const QSet<QString> highlightMessageTypes;
extern const QMap<int, QString> chargeBannerImages;
extern const QMap<int, QString> groupTypeNames;
// Index 0 is an empty text; the verses start at 1 and are ready-made HTML.
extern const QStringList loveLetterTexts;
extern const QSet<int> noblePrivilegeLinkIds;
// Shares its keys with payMethodLogos and payMethodNames.
extern const QMap<int, QString> payChannelCodes;
extern const QMap<int, QString> payMethodLogos;
extern const QMap<int, QString> payMethodNames;
extern const QMap<int, QString> currencyNames;
// Shares its keys with serviceNames.
extern const QMap<int, int> serviceAccountIds;
extern const QMap<int, QString> serviceNames;
extern const QMap<int, QString> voteKindNames;
extern const QMap<int, QString> voteModeNames;

} // namespace RConstTables
