// Points of the VFDB, DLPX, 10-m, Fieldday and mobile contests, per QSO of a 20,000-QSO log.
#include "contest_points.h"

using contestbench::PunkteJeQSO;

BENCHMARK_CAPTURE(PunkteJeQSO, VFDBContest, 'Y', 3);
BENCHMARK_CAPTURE(PunkteJeQSO, VFDBActivityDays, 'o', 1);
BENCHMARK_CAPTURE(PunkteJeQSO, DLPX, '!', 1);
BENCHMARK_CAPTURE(PunkteJeQSO, DARC10m, '1', 1);
BENCHMARK_CAPTURE(PunkteJeQSO, Fieldday, '9', 6);
BENCHMARK_CAPTURE(PunkteJeQSO, Mobile80m, 'm', 1);

BENCHMARK_MAIN();
