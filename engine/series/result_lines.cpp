#include "engine/series/result_lines.h"

#include "engine/driver/run_context.h"

namespace hm::engine {

// The result files are not written yet; the run goes on without them.
void OpenResultFiles(RunContext&) {}
void WriteMonthAndYearLines(RunContext&, bool) {}
void WriteDailyLine(RunContext&) {}
void WriteHourlyLine(RunContext&, std::int32_t) {}

}  // namespace hm::engine
