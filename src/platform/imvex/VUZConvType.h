#pragma once

// Kinds of IM conversation.
enum VUZConvType {
    kVUZConv_C2C = 1, // one-to-one: the conversation id is the peer's user id
    kVUZConv_Group = 2, // group: the conversation id is the group (room) id
};
