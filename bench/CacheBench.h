// The kept answers' figures: a 50 MB cache file, as earlier versions could
// leave behind, read at start-up and written after a lookup.
#pragma once

class MyFrame;

#include <wx/string.h>

// Writes the 50 MB file into the data directory (before the main window is made).
void PrepareCacheBench(const wxString& wsDataDir);
// Prints cache_50m_window_gap_ms, the longest time the window's event loop
// went without turning (a 5 ms timer on it) during a lookup whose answer is
// kept, until the file is read and written back; cache_50m_settled_ms, the
// time from the main window's start until then; cache_50m_file_after_mb, the
// file's size afterwards; peak_rss_mb, the process's peak memory; and
// cache_small_window_gap_ms, the same gap for a lookup beside a cache of one
// entry (the yardstick).
void RunCacheBench(MyFrame* frame, double startMs);
