// Journals of any length for the printing tests and benchmarks: the demo
// course's journal template with rows as grading writes them, each row told
// apart by the time it took ("00:00:01", "00:00:02", ...).
#pragma once

#include <string>

namespace lectern::test {

// The folder of the demo's journal template (cp1251, ends in "/"), where the
// page's picture is found.
std::string JournalFolder();

// The journal page with rows rows (cp1251 bytes).
std::string JournalPage(int rows);

// The text that tells row k (from 1) apart.
std::string JournalRowTime(int row);

}  // namespace lectern::test
