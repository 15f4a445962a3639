// The libFuzzer entry of one fuzz target; NORVEX_FUZZ_TARGET names the reader it runs.
#include "inputs/FuzzInputs.h"

#include <wx/debug.h>
#include <wx/log.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>

namespace
{
// A failed assertion is an internal inconsistency: stop, so libFuzzer keeps the input.
void AbortOnAssert(const wxString& wsFile, int iLine, const wxString& wsFunc, const wxString& wsCond,
                   const wxString& wsMsg)
{
    std::fprintf(stderr, "assertion \"%s\" failed in %s (%s:%d): %s\n", static_cast<const char*>(wsCond.utf8_str()),
                 static_cast<const char*>(wsFunc.utf8_str()), static_cast<const char*>(wsFile.utf8_str()), iLine,
                 static_cast<const char*>(wsMsg.utf8_str()));
    std::abort();
}

norvex_fuzz::InputReader g_reader = nullptr;
} // namespace

void norvex_fuzz::Fail(const std::string& what)
{
    std::fprintf(stderr, "check failed: %s\n", what.c_str());
    std::abort();
}

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    g_reader = norvex_fuzz::FindReader(NORVEX_FUZZ_TARGET);
    if (!g_reader)
        norvex_fuzz::Fail("no reader named " NORVEX_FUZZ_TARGET);
    wxSetAssertHandler(AbortOnAssert);
    // Readers report bad input through the log; millions of inputs would flood the output.
    wxLog::EnableLogging(false);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    g_reader(std::string_view(reinterpret_cast<const char*>(data), size));
    return 0;
}
