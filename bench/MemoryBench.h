// The memory figures of the benchmark program.
#pragma once

class MyFrame;

// Pastes a 5 MB message built from the real spam messages into the Message
// field and empties it again with " Clear ", as a user does: the clipboard is
// held by another program (xclip), as when the message was copied in a mail
// program. Prints rss_before_paste_mb, rss_after_5m_mb and rss_after_clear_mb.
void RunMemoryBench(MyFrame* frame);
