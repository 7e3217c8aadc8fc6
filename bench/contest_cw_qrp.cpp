// Points of the CW, QRP and club-member contests, per QSO of a 20,000-QSO log.
#include "contest_points.h"

using contestbench::PunkteJeQSO;

BENCHMARK_CAPTURE(PunkteJeQSO, Telegraphy, 'A', 1);
BENCHMARK_CAPTURE(PunkteJeQSO, HappyNewYear, 'f', 1);
BENCHMARK_CAPTURE(PunkteJeQSO, HSC, '6', 1);
BENCHMARK_CAPTURE(PunkteJeQSO, DIGParty, '7', 1);
BENCHMARK_CAPTURE(PunkteJeQSO, AGCWVHFUHF, '8', 1);
BENCHMARK_CAPTURE(PunkteJeQSO, QRPParty, 's', 1);
BENCHMARK_CAPTURE(PunkteJeQSO, AGCWQRP, 'w', 2);
BENCHMARK_CAPTURE(PunkteJeQSO, OriginalQRP, 'b', 1);
BENCHMARK_CAPTURE(PunkteJeQSO, RTCParty, '4', 1);

BENCHMARK_MAIN();
