// The figures of reading mailboxes and of the report history, without a window.
#pragma once

#include <cstdint>
#include <string>

// An mbox of the spam messages in turn until the count or the size is
// reached; each gets a header of its own, so no two are the same message.
void WriteMbox(const std::string& path, size_t iMessages, std::uint64_t iBytes);

// intake_10k_ms (10 000 messages in one mbox read, split, hashed, their relay
// picked and queued) beside intake_sha256_ms (sha256sum of the same file),
// and the processor time of each (_cpu_ms).
void RunIntakeBench();
// history_insert_100k_ms (one transaction each; and its processor time,
// history_insert_100k_cpu_ms) and history_top_networks_ms
// and history_top_contacts_ms over those 100 000 reports.
void RunHistoryBench();
// In a process of its own: the peak resident memory while a 1 GB mbox is
// read into the queue (intake_1g_peak_rss_mb).
void RunIntakeMemoryBench();
