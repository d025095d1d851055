/*
 * Creates the one hub on the first getInstance() call; its constructor registers the argument
 * types, so they are known before anyone can connect to it.
 */
#include "widgets/rSignalsMgr.h"

rSignalsMgr::rSignalsMgr()
    : QObject(nullptr)
{
    // Value types that travel in queued connections of the hub.
    qRegisterMetaType<RRPromiseError>("RRPromiseError");
    qRegisterMetaType<E_ChatGroupType>("E_ChatGroupType");
    qRegisterMetaType<stVotingInfo>("stVotingInfo");
    qRegisterMetaType<ActivityInfo>("ActivityInfo");
    qRegisterMetaType<stHeadStampBroadcast>("stHeadStampBroadcast");
}

rSignalsMgr::~rSignalsMgr() = default;

rSignalsMgr* rSignalsMgr::getInstance()
{
    static rSignalsMgr instance;
    return &instance;
}
