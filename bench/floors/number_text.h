// SPDX-License-Identifier: Apache-2.0
#pragma once
// Numbers as the drawing files spell them: the shortest digits that read
// back to the number, with a decimal point for exponents from -4 up to 15
// ("2.0", "0.25", "0.0001") and as d.ddde+XX beyond ("1e+23", "1.5e-07").
#include <cstddef>
#include <string_view>

namespace floors {

inline constexpr std::size_t kNumberTextSize = 40;

// Writes the text of `value`, a finite number, from `out` on (at most
// kNumberTextSize bytes); the end of it.
char* NumberText(double value, char* out);

// Whether `text` is what NumberText writes for `value`. A file may spell a
// number otherwise (the program that wrote it picks longer digits for a
// few numbers): the floors keep such a spelling to write it back.
bool IsNumberText(std::string_view text, double value);

}  // namespace floors
