// Placeholder until the engine core lands: the real flag parsing and frame loop replace it.
#include <cstdio>
int main() { return 0; }
