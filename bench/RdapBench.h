// The RDAP figure of the benchmark program.
#pragma once

class MyFrame;

// Looks an address up through "&WhoIs\nIP" with RDAP first, against a local
// HTTPS server (certificate made for the run) that serves a recorded RDAP
// answer, and prints lookup_rdap_ms: from the click until the answer is shown,
// highlighted and its abuse address selected; beside it rdap_fetch_ms, the
// same HTTPS request made alone (libcurl, no window): the server's own time.
void RunRdapBench(MyFrame* frame);
