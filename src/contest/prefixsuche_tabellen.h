// The DXCC lookup of the points rules over the real prefix tables: installs the opener
// that serves TPrefixSuche through TdbPrefix. The program installs it at start.
#pragma once

void InstalliereTabellenPrefixSuche();
