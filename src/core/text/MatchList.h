// Highlighted matches of a pane, in the terms of its lines.
#pragma once

#include <cstddef>
#include <vector>

// One highlighted match: its line (from 0), start position and length.
struct MatchRecord
{
    int iLine = 0;
    int iStart = 0;
    int iLength = 0;
};
using MatchList = std::vector<MatchRecord>;
