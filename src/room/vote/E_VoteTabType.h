// The vote panel's tabs.
#pragma once

enum E_VoteTabType {
    VoteTab_Default = 0, // the tab already chosen (the current vote on a hidden panel)
    VoteTab_Voting = 1, // the running vote
    VoteTab_Record = 2, // the room's ended votes
};
