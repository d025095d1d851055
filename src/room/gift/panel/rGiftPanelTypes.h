// The shared records of the native gift panel's pages: how a cell's gift is
// sent, the kinds of bag goods, the kinds of stamps, and the prank gifts.
#pragma once

#include "room/gift/rGiftManagerTypes.h"

#include <QMetaType>
#include <QObject>
#include <QStringList>
#include <QVariant>

// How the gift of a cell is sent.
enum E_GiftSendtype : qint32 {
    GiftSendDiamond = 0, // bought with diamonds
    GiftSendBag = 1, // from the bag (the free gift too)
};

// The kind of a bag goods item (RBagGoodsInfo::goodsType). Kinds not named
// here are sendable gifts.
enum E_BagGoodType : qint32 {
    BagGoodNone = 0,
    BagGoodGenderCard = 6,
    BagGoodWebPage24 = 7,
    BagGoodWebPage16 = 8,
    BagGoodChargeBox = 9, // first-recharge treasure box
    BagGoodMagicBox = 10,
    BagGoodHorn = 11,
    BagGoodSendable12 = 12,
    BagGoodExpCard = 13,
    BagGoodNobleTrialCard = 14,
    BagGoodPkProp = 15,
    BagGoodWebPage43 = 16,
    BagGoodRenameCard = 17,
    BagGoodSupernovaCard = 18,
    BagGoodSendable19 = 19,
    BagGoodSendable20 = 20,
    BagGoodSendable21 = 21,
    BagGoodServiceCard = 22, // used through customer service
};

// The kind of a stamp cell.
enum E_StampType : qint32 {
    StampOrdinary = 0,
    StampFun = 1, // head sticker
};

// One gift lock rule of the advanced page.
using stAuthorityGiftInfo = AuthorityGiftInfo;

Q_DECLARE_METATYPE(E_GiftSendtype)
Q_DECLARE_METATYPE(E_BagGoodType)
Q_DECLARE_METATYPE(E_StampType)

// The prank gifts in their order: the prank page lists exactly these and the
// classic page none of them.
const QStringList& prankGiftIds();

// Registers the three kinds with the meta-type system (once).
void registerGiftPanelTypes();

// A dynamic property read as one of the kinds above: by its own type when it
// carries one, else by conversion to int; absent reads as 0.
template <typename E> E propertyKind(const QObject* object, const char* name)
{
    const QVariant value = object ? object->property(name) : QVariant();
    if (!value.isValid()) {
        return E(0);
    }
    if (value.userType() == qMetaTypeId<E>()) {
        return value.value<E>();
    }
    return E(value.toInt());
}
