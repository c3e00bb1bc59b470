// Checks what the course's tests are made of: "options.txt" and the files
// and pages it names, the page pieces, and every question file with each of
// its groups, questions and variants, ending with a generation of each as the
// player would draw it.
#pragma once

namespace lectern {

class CheckRun;

void CheckTests(CheckRun& run);

}  // namespace lectern
