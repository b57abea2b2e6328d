/*
 * Routes ad calls and app-state changes to one process-wide SDK slot, falling back to the house
 * network while the slot is empty.
 */
#include "vorin/platform/AdSdk.h"

#include "vorin/platform/HouseAdNetwork.h"

namespace vorin {

namespace {
std::shared_ptr<AdSdk>& Installed() {
    static std::shared_ptr<AdSdk> sdk;
    return sdk;
}
}  // namespace

std::string ResponseInfo::ToString() const {
    return "{ \"Response ID\": \"" + responseId + "\", \"Ad Source\": \"" + adSourceName + "\" }";
}

const char* AppStateName(AppState state) { return state == AppState::Foreground ? "Foreground" : "Background"; }

AdSdk& AdSdk::Get() {
    if (Installed()) return *Installed();
    return *HouseAdNetwork::Instance();
}

void NotifyAppState(AppState state) {
    // With the slot empty, Existing() may give null; the change then reaches no listener.
    if (Installed()) Installed()->RaiseAppState(state);
    else if (HouseAdNetwork* n = HouseAdNetwork::Existing()) n->RaiseAppState(state);
}

// Drops the slot's share of the previous SDK, so a reference kept from Get() may dangle.
void AdSdk::Install(std::shared_ptr<AdSdk> sdk) { Installed() = std::move(sdk); }

}  // namespace vorin
