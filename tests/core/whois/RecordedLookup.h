// Hooks that keep everything a lookup reports, for tests that run a lookup
// on their own thread.
#pragma once

#include "core/whois/LookupHooks.h"

#include <utility>
#include <vector>

struct RecordedLookup : LookupHooks
{
    void Begin() override { text += "<begin>"; }
    void Text(const wxString& wsText) override { text += wsText; }
    void Status(const wxString& wsText) override { status = wsText; }
    void Box(LookupBox kind, const wxString& wsText) override { boxes.emplace_back(kind, wsText); }
    void Answer(const LookupAnswer& answer) override { answers.push_back(answer); }
    void Finished(LookupEnd how, const wxString& wsMessage) override
    {
        ++iFinished;
        end = how;
        message = wsMessage;
    }

    wxString text;
    wxString status;
    std::vector<std::pair<LookupBox, wxString>> boxes;
    std::vector<LookupAnswer> answers;
    int iFinished = 0;
    LookupEnd end = LookupEnd::Stopped;
    wxString message;
};
