#include "printing/PdfFileSeries.h"

namespace lectern {

QString PdfFileSeries::Next()
{
    ++jobs_;
    if (jobs_ == 1)
        return first_;
    const QString number = QStringLiteral("-%1").arg(jobs_);
    // The number goes before the extension, which keeps its letter case.
    const qsizetype slash = first_.lastIndexOf(QLatin1Char('/'));
    const qsizetype dot = first_.lastIndexOf(QLatin1Char('.'));
    if (dot > slash + 1 && first_.mid(dot).compare(QLatin1String(".pdf"), Qt::CaseInsensitive) == 0)
        return first_.left(dot) + number + first_.mid(dot);
    return first_ + number;
}

}  // namespace lectern
