// Figures of a lookup that follows a referral, through the real WhoIs window
// with the loopback server chosen (run from RunWhoIsBench).
#pragma once

class MyFrame;

// Prints lookup_referral_ms: an address whose first answer refers to a second
// loopback server, from the press of "&WhoIs\nIP" until the abuse address is
// selected, beside the two servers' own answer time and the same two hops
// through the WHOIS client without a window; and lookup_cached_ms: the same
// network again, answered from the cache.
void RunReferralBench(MyFrame* frame);
