// Caption patterns that take numbers, as description files write them for
// the preview's labels ("Страница %d из %d", "Масштаб: %.0f"): each format
// specifier takes the next number. Only the pattern's specifiers are read;
// the pattern itself never becomes a format string.
#pragma once

#include <initializer_list>
#include <string>
#include <string_view>

namespace lectern {

// %d prints the number rounded to a whole one, %f, %e and %g with their
// precision, each with an optional "-" and width; "%%" is "%". A specifier
// without a number left, or that is none of these, stays as written.
std::string FormatNumbers(std::string_view pattern, std::initializer_list<double> numbers);

}  // namespace lectern
