// Points of the club and activity contests, per QSO of a 20,000-QSO log.
#include "contest_points.h"

using contestbench::PunkteJeQSO;

BENCHMARK_CAPTURE(PunkteJeQSO, NorthSeaVHF, 'g', 1);
BENCHMARK_CAPTURE(PunkteJeQSO, RhinelandPalatinateWeek, 'h', 5);
BENCHMARK_CAPTURE(PunkteJeQSO, Naval, 'i', 1);
BENCHMARK_CAPTURE(PunkteJeQSO, QCWA, 'k', 1);
BENCHMARK_CAPTURE(PunkteJeQSO, IBFD, 'n', 1);
BENCHMARK_CAPTURE(PunkteJeQSO, DSW, 'p', 3);
BENCHMARK_CAPTURE(PunkteJeQSO, YLParty, 'r', 1);
BENCHMARK_CAPTURE(PunkteJeQSO, WomensDay, '\x06', 1);
BENCHMARK_CAPTURE(PunkteJeQSO, MRR, 'v', 1);

BENCHMARK_MAIN();
