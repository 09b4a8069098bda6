#pragma once
// A fuzz target made of named cases: the input's first byte picks one, the rest feeds it. Adding
// the rules of a new command family is a table like the ones in fuzz_fields.cpp: one line per
// text-to-payload function or answer decoder, and the target in CMakeLists.txt.
#include <cstddef>
#include <cstdint>

#include "fuzzinput.h"

namespace q2fuzz {

struct Case {
    const char* name;
    void (*run)(FuzzInput& in);
};

template <size_t N>
int RunCase(const Case (&cases)[N], const uint8_t* data, size_t size) {
    FuzzInput in(data, size);
    const Case& c = cases[in.Byte() % N];
    c.run(in);
    return 0;
}

// The same text as the operator would type it and as a program would write it: QString and its
// surroundings (blanks, a prefix) are what the field rules must take apart.
inline int Clamp(int v, int lo, int hi) {
    return v < lo ? lo : v > hi ? hi : v;
}

}  // namespace q2fuzz
