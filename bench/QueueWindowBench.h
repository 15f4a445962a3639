// Whether the window keeps answering while a big mailbox fills its queue.
#pragma once

class MyFrame;

// queue_window_10k_ms (10 000 messages of one mbox read into the window's
// queue, rows shown) and queue_window_longest_gap_ms (the longest time
// between two ticks of a 10 ms timer meanwhile) beside
// queue_idle_longest_gap_ms (the same over one idle second, in the same run).
void RunQueueWindowBench(MyFrame* frame);
