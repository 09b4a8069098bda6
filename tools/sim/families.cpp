// The families every simulated unit has, in the order control lines are offered to them and
// their state texts appended.
#include "family_cards.h"
#include "family_controller.h"
#include "family_fingerprint.h"
#include "family_identity.h"
#include "family_radio.h"
#include "family_reader.h"
#include "family_terminal.h"
#include "family_wifi.h"

namespace q2sim {

std::vector<std::unique_ptr<SimFamily>> MakeFamilies() {
    std::vector<std::unique_ptr<SimFamily>> f;
    f.push_back(std::make_unique<IdentityFamily>());
    f.push_back(std::make_unique<ReaderFamily>());
    f.push_back(std::make_unique<CardsFamily>());
    f.push_back(std::make_unique<TerminalFamily>());
    f.push_back(std::make_unique<ControllerFamily>());
    f.push_back(std::make_unique<FingerprintFamily>());
    f.push_back(std::make_unique<RadioFamily>());
    f.push_back(std::make_unique<WifiFamily>());
    return f;
}

}  // namespace q2sim
