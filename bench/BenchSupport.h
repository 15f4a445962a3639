// Helpers shared by the benchmark figures: the real spam messages at a given
// size, the clipboard, the event loop, the clock and the process's memory.
#pragma once

#include <wx/string.h>

#include <chrono>
#include <cstddef>
#include <string>
#include <vector>

class MyFrame;

// The spam messages (the recorded corpus when present, else ours), as the
// clipboard would hand them over: UTF-8 where the bytes are UTF-8, else Latin-1.
std::vector<wxString> SpamMessages();
// Repeats the spam messages in turn until the text holds at least this many UTF-8 bytes.
wxString MessageOfSize(const std::vector<wxString>& spam, size_t bytes);

void PutOnClipboard(const wxString& text);
// Selects the address in a Received line of the Message field and presses "&WhoIs\nIP".
void PressWhoIsIp(MyFrame* frame, const wxString& wsAddress);
// Runs pending events and idle handlers a few times.
void Pump();

using Clock = std::chrono::steady_clock;
double MillisecondsSince(Clock::time_point start);

// This process's resident memory.
double ResidentMb();
// The middle of the values (the upper one of the two middles).
double Median(std::vector<double> values);
// One HTTP(S) GET through libcurl, the body read and dropped: a server's own time.
double HttpGetMs(const std::string& url);

// One figure: "name value unit".
void Print(const char* name, double value, const char* unit);
