#!/bin/sh
# Checks a course and plays its test once, as a course's continuous
# integration would: lectern must be on the PATH. The journal page lands in
# journal.htm of the working folder.
set -e
course="${1:-.}"
lectern "$course" --check
lectern "$course" --script "$(dirname "$0")/run-test.txt"
grep -q "<td>5</td>" journal.htm
