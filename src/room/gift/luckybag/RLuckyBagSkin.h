// Gift-family skins: pictures and small style files per group of gifts (the
// first four characters of a gift id), fetched once from "pc/luckyBag/<group>/"
// on the image server into "res/luckyBag/<group>/" and never fetched again.
#pragma once

#include <QString>
#include <QtPromise>

namespace RLuckyBagSkin {

// The group of a gift id: its first four characters (the whole id when
// shorter); empty when they are not all ASCII letters and digits, and then
// the gift has no skin.
QString groupOf(const QString& giftId);
// "res/luckyBag/"
QString rootFolder();
// "res/luckyBag/<group>/" (created when missing); empty for an empty group.
QString localFolder(const QString& group);
// The local file of a skin file; empty when the name would leave the group's folder.
QString localFile(const QString& group, const QString& fileName);
// "pc/luckyBag/<group>/<file>", completed by the image manager.
QString remotePath(const QString& group, const QString& fileName);
// Fetches a skin file unless it is on disk; resolves with whether the file is
// there afterwards (a failed fetch resolves false).
QtPromise::QPromise<bool> fetch(const QString& group, const QString& fileName);

} // namespace RLuckyBagSkin
