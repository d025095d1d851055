// The notices the live room would show, in order: "popup:" or "toast:" and
// the text.
#pragma once

#include "live/manager/RLiveMgr.h"

#include <QObject>
#include <QStringList>

namespace peltra::test {

class Notices : public QObject
{
public:
    Notices()
    {
        connect(RLiveMgr::getInstance(), &RLiveMgr::sigPopupNotify, this, [this](QString t) { shown << "popup:" + t; });
        connect(RLiveMgr::getInstance(), &RLiveMgr::sigShowToast, this, [this](QString t) { shown << "toast:" + t; });
    }
    QStringList shown;
};

} // namespace peltra::test
