// The voting types of a room vote, equal to the server's votingType. With the
// subject type (1 theme vote, 2 anchor vote) they make the six vote kinds:
// theme votes use 1, 2 and 3, anchor votes 3, 4 and 5.
#pragma once

#include <QMetaType>

enum E_VoteItemType {
    VoteItem_SingleChoice = 1, // one option per voter
    VoteItem_MultipleChoice = 2, // up to mulipleLimit options per voter
    VoteItem_Gift = 3, // tickets by sending one gift
    VoteItem_MultipleGift = 4, // tickets by sending any of several gifts
    VoteItem_Diamond = 5, // tickets by diamonds
};

Q_DECLARE_METATYPE(E_VoteItemType)
