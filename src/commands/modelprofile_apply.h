#pragma once
#include "modelprofiles.h"

class TfrmModule;

namespace q2 {
struct Edition;

EditionFlags EditionFlagsOf(const Edition& edition);

// Get Device's profile step: resets the optional pages, sends Get Device, shows the identity
// and the pages, sheets, channels and presets of the model, then reads the firmware version.
// Reports on the message bar; returns whether Get Device succeeded.
bool ApplyModelProfile(TfrmModule* window);

// Shows again the pages that the last applied profile hid and the edition's page reset does not
// decide on.
void RestorePagesHiddenByProfile(TfrmModule* window);
// The first step of ApplyModelProfile alone: panels emptied, model extras hidden.
void ApplyProfileBaseline(TfrmModule* window);
// What a profile does to the window's controls (the identity panels are not touched).
void ApplyProfile(TfrmModule* window, const ModelProfile& profile, quint32 serial, quint16 id);

}  // namespace q2
