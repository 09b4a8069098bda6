#pragma once
#include "modelprofiles.h"
#include "pagehost.h"

class IdentityCommands;

namespace q2 {

EditionFlags EditionFlagsOf(const Edition& edition);

// Get Device's profile step: resets the optional pages, sends Get Device, shows the identity
// and the pages, sheets, channels and presets of the model, then reads the firmware version.
// Reports on the message bar; returns whether Get Device succeeded.
bool ApplyModelProfile(PageHost& host, IdentityCommands& identity);

// The first step of ApplyModelProfile alone: panels emptied, model extras hidden.
void ApplyProfileBaseline(PageHost& host);
// What a profile does to the pages' controls (the identity panels are not touched).
void ApplyProfile(PageHost& host, IdentityCommands& identity, const ModelProfile& profile,
                  quint32 serial, quint16 id);

}  // namespace q2
