// The program's own small prefix list (resources/prefixes.txt, compiled in): the lines
// that fill a prefix table which does not exist yet, so a first start can look calls up
// before the update has brought the full list.
#pragma once

#include <string>
#include <vector>

// The entries in the format of the prefix files, comments and empty lines left out.
const std::vector<std::string>& StandardPrefixZeilen();
