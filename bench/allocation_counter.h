#pragma once
// One count of every allocation the benchmark process makes, read before and after the work a
// benchmark measures. AddressSanitizer keeps its own operator new; there nothing is counted.
#include <cstdint>

namespace bench_alloc {
// False under AddressSanitizer: Count() then stays 0 and a benchmark reports -1.
bool Counting();
std::int64_t Count();
}  // namespace bench_alloc
