// The WhoIs figure of the benchmark program.
#pragma once

class MyFrame;

// Looks an address up through "&WhoIs\nIP" against a loopback server that
// answers 1 MB of recorded WHOIS text, and prints whois_answer_1m_ms: the time
// from the server closing the connection until the answer is shown and highlighted;
// then whois_answer_1m_line_ms, the same for the slowest answer of one megabyte line.
void RunWhoIsBench(MyFrame* frame);
