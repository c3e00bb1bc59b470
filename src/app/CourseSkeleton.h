// The skeleton course: the smallest complete course (one lesson, a table of
// contents, a question file of three questions, one set of page pieces),
// carried inside the player so that "lectern --new-course" can write it.
#pragma once

#include <QString>

namespace lectern {

// Writes the skeleton into folder, which is made when it is missing. A
// folder that holds anything is left alone. Yields what went wrong, empty
// when the course was written.
QString WriteSkeletonCourse(const QString& folder);

}  // namespace lectern
