#pragma once
// GCC gathers a record's fields in vector registers piece by piece around a store or a compare,
// which costs the hottest board loops (the straight fall, a swap's colour match) more than plain
// loads and stores of the fields. Put before a function's definition to keep them plain.
#if defined(__GNUC__) && !defined(__clang__)
#define VELMIRA_PLAIN_STORES [[gnu::optimize("no-tree-slp-vectorize")]]
#else
#define VELMIRA_PLAIN_STORES
#endif
