// Sending a 1 MB report: the Send command against swaks, to the same server,
// plain and with STARTTLS.
#pragma once

class MyFrame;

// Prints "send_1m_ms" / "send_1m_swaks_ms" and "send_1m_tls_ms" /
// "send_1m_tls_swaks_ms" (medians of alternating runs).
void RunSendBench(MyFrame* frame);
