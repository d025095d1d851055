// The live manager's in-battle flag: set while a PK battle is shown, from the
// start of the PK video (RLiveMgr::sigStartPKVideo) to its end
// (RLiveMgr::sigEndPKVideo). The live manager keeps it; it is false before
// the manager exists.
#pragma once

namespace liveBattle {

bool isInBattle();

} // namespace liveBattle
