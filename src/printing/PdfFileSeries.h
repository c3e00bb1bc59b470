// The files of PDF print jobs that go to files without asking: the first job
// writes the file as named, later ones FILE-2.pdf, FILE-3.pdf, ...
#pragma once

#include <QString>

namespace lectern {

class PdfFileSeries {
public:
    explicit PdfFileSeries(QString first) : first_(std::move(first)) {}

    const QString& First() const { return first_; }
    // The file of the next job.
    QString Next();

private:
    QString first_;
    int jobs_ = 0;
};

}  // namespace lectern
