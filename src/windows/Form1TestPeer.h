// The main window's insides for widget tests and benchmarks: the board panel, the canvas, the
// menus as objects and the commands by name, none of which another part of the program calls.
// Nothing in the program includes this header.
#pragma once

#include <utility>

#include "windows/Form1.h"

namespace vemora {

// Form1 names this class its friend, so each forwarder below can reach a private member of the
// window. It adds no behaviour of its own: every call goes straight to the same-named member of
// the wrapped window.
class Form1TestPeer {
public:
    // Only a reference is kept, so the window must outlive the peer and every call made through
    // it.
    explicit Form1TestPeer(Form1& f) : f_(f) {}

// decltype(auto) returns exactly what the member returns. For example, menu() gives back the
// window's own const Form1Menu& rather than a copy. Arguments are perfectly forwarded, so an
// overload or default argument resolves just as in a direct call.
#define VEMORA_FORM1_PEER(name)                                                                              \
    template <class... Args> decltype(auto) name(Args&&... args)                                             \
    {                                                                                                        \
        return f_.name(std::forward<Args>(args)...);                                                         \
    }
    // Each line makes one template forwarder. A member absent from this list is not reachable
    // through the peer.
    VEMORA_FORM1_PEER(size)
    VEMORA_FORM1_PEER(DrawClues)
    VEMORA_FORM1_PEER(LengForm1)
    VEMORA_FORM1_PEER(Rek)
    VEMORA_FORM1_PEER(panel)
    VEMORA_FORM1_PEER(board)
    VEMORA_FORM1_PEER(marking)
    VEMORA_FORM1_PEER(canvas)
    VEMORA_FORM1_PEER(boardWidget)
    VEMORA_FORM1_PEER(ScaleWidth)
    VEMORA_FORM1_PEER(ScaleHeight)
    VEMORA_FORM1_PEER(menu)
    VEMORA_FORM1_PEER(buttons)
    VEMORA_FORM1_PEER(iconTimer)
    VEMORA_FORM1_PEER(savePath)
    VEMORA_FORM1_PEER(saveFilter)
    VEMORA_FORM1_PEER(closing)
    VEMORA_FORM1_PEER(ml_Click)
    VEMORA_FORM1_PEER(F1_Click)
    VEMORA_FORM1_PEER(mq_Click)
    VEMORA_FORM1_PEER(hm1_Click)
    VEMORA_FORM1_PEER(minet_Click)
    VEMORA_FORM1_PEER(mnlengrus_Click)
    VEMORA_FORM1_PEER(mnlengukr_Click)
    VEMORA_FORM1_PEER(mnlengengl_Click)
    VEMORA_FORM1_PEER(mLengFran_Click)
    VEMORA_FORM1_PEER(mLengGerm_Click)
    VEMORA_FORM1_PEER(mld_Click)
    VEMORA_FORM1_PEER(printf_Click)
    VEMORA_FORM1_PEER(printft_Click)
    VEMORA_FORM1_PEER(printfr_Click)
    VEMORA_FORM1_PEER(savePdf)
    VEMORA_FORM1_PEER(mh2_Click)
    VEMORA_FORM1_PEER(setZoom)
    VEMORA_FORM1_PEER(zoomStep)
    VEMORA_FORM1_PEER(startIconAnimation)
    VEMORA_FORM1_PEER(FormIco)
    VEMORA_FORM1_PEER(TOP1)
    VEMORA_FORM1_PEER(LoadTop2)
    VEMORA_FORM1_PEER(mtop_Click)
    VEMORA_FORM1_PEER(mrandom_Click)
    VEMORA_FORM1_PEER(randomDialog)
    VEMORA_FORM1_PEER(playRandom)
    VEMORA_FORM1_PEER(mhint_Click)
    VEMORA_FORM1_PEER(Undo)
    VEMORA_FORM1_PEER(Back_Click)
    VEMORA_FORM1_PEER(mundo_Click)
    VEMORA_FORM1_PEER(C2_Click)
    VEMORA_FORM1_PEER(ms1_Click)
    VEMORA_FORM1_PEER(ms2_Click)
    VEMORA_FORM1_PEER(Command1_Click)
    VEMORA_FORM1_PEER(mnew_Click)
#undef VEMORA_FORM1_PEER
    static constexpr int HintShowMs = Form1::HintShowMs;

private:
    // The peer does not own the window.
    Form1& f_;
};

// Lets a test write peer(window).setZoom(150) without naming the class.
inline Form1TestPeer peer(Form1& f)
{
    return Form1TestPeer(f);
}

} // namespace vemora
