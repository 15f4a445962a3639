// Sending a 1 MB report: the Send command against swaks, to the same server,
// plain and with STARTTLS; and a sender that signs in with the browser
// (its access token cached) beside the STARTTLS figure.
#pragma once

class MyFrame;

// Prints "send_1m_ms" / "send_1m_swaks_ms", "send_1m_tls_ms" /
// "send_1m_tls_swaks_ms" (medians of alternating runs) and "send_1m_oauth_ms".
void RunSendBench(MyFrame* frame);
