// Whether the own callsign of the settings is one of the built-in maintainer callsigns;
// an empty or unset callsign never is.
#pragma once

bool IstWartungsCall();
