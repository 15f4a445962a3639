// The contact sources asked for an address (see AddressSources). With pacing, the network sources take their
// registry's turn first, and a registry's "too many requests" pauses it.
#pragma once

#include "core/road/AddressSources.h"
#include "core/road/ContactSearch.h"

#include <chrono>
#include <memory>

class ServerPacing;

// A registry that asked to slow down is left alone this long.
constexpr std::chrono::seconds kRegistryPause{60};

struct PacedSources
{
    ContactSources sources;
    // Set once a source of these met a registry's "too many requests".
    std::shared_ptr<bool> pRateLimited = std::make_shared<bool>(false);
};

PacedSources ContactSourcesFor(const wxString& wsAddress, const AddressSearchSettings& settings,
                               ServerPacing* pacing = nullptr);

// Whether what a server said (a box, a failure, an answer's text) is its
// "too many requests".
bool SaysTooManyRequests(const wxString& wsText);
