// The dialogs the program's flow holds, for widget tests: no other part of the program asks for
// them. Nothing in the program includes this header.
#pragma once

#include "dialogs/GameFlow.h"

namespace vemora {

class GameFlowTestPeer {
public:
    explicit GameFlowTestPeer(GameFlow& flow) : flow_(flow) {}
    formnew* newPuzzleDialog() const { return flow_.newPuzzleDialog(); }
    Par1* loginDialog() const { return flow_.loginDialog(); }
    frmAbout* aboutBox() const { return flow_.aboutBox(); }

private:
    GameFlow& flow_;
};

inline GameFlowTestPeer peer(GameFlow& flow)
{
    return GameFlowTestPeer(flow);
}

} // namespace vemora
