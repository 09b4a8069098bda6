#pragma once

namespace q2 {

// The build's variant of the tool. Fixed when the window is created; nothing the operator does
// changes it.
struct Edition {
    bool factoryEdition = false;
    bool fullView = false;
    bool moduleEdition = false;
    bool toolsEdition = true;
    bool rfEdition = false;
    bool ceFccEdition = false;

    friend bool operator==(const Edition&, const Edition&) = default;
};

}  // namespace q2
