/*
 * Holds the fixed prank gift list and the one-time meta-type registration, both in function-local
 * statics that are built on the first call and reused after it.
 */
#include "room/gift/panel/rGiftPanelTypes.h"

const QStringList& prankGiftIds()
{
    static const QStringList ids { QStringLiteral("G28"), QStringLiteral("G35"), QStringLiteral("G29"),
        QStringLiteral("G36") };
    return ids;
}

void registerGiftPanelTypes()
{
    static const bool registered = [] {
        qRegisterMetaType<E_GiftSendtype>("E_GiftSendtype");
        qRegisterMetaType<E_BagGoodType>("E_BagGoodType");
        qRegisterMetaType<E_StampType>("E_StampType");
        return true;
    }();
    Q_UNUSED(registered);
}
