// The command line's figures: the program started for --version (the floor
// of starting it) and for a --dry-run report of a 50 KB message whose
// contact is in the kept answers, side by side.
#pragma once

void RunCliBench();
