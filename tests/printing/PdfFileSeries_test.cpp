/*
 * Checks the file names given to successive print jobs: the first is the name as given, and later
 * ones get a number from 2 on before the extension.
 */
#include "printing/PdfFileSeries.h"

#include <gtest/gtest.h>

namespace lectern::test {
namespace {

struct SeriesCase {
    const char* first;
    const char* second;
    const char* third;
};

class PdfFileSeriesTest : public ::testing::TestWithParam<SeriesCase> {};

TEST_P(PdfFileSeriesTest, LaterJobsAreNumberedBeforeTheExtension)
{
    PdfFileSeries series(QString::fromUtf8(GetParam().first));
    EXPECT_EQ(series.Next(), QString::fromUtf8(GetParam().first));
    EXPECT_EQ(series.Next(), QString::fromUtf8(GetParam().second));
    EXPECT_EQ(series.Next(), QString::fromUtf8(GetParam().third));
}

INSTANTIATE_TEST_SUITE_P(Cases, PdfFileSeriesTest,
                         ::testing::Values(SeriesCase{"/tmp/out.pdf", "/tmp/out-2.pdf", "/tmp/out-3.pdf"},
                                           SeriesCase{"Журнал.PDF", "Журнал-2.PDF", "Журнал-3.PDF"},
                                           SeriesCase{"/tmp/out", "/tmp/out-2", "/tmp/out-3"},
                                           SeriesCase{"/tmp/a.b/out", "/tmp/a.b/out-2", "/tmp/a.b/out-3"},
                                           SeriesCase{"/tmp/.pdf", "/tmp/.pdf-2", "/tmp/.pdf-3"}));

}  // namespace
}  // namespace lectern::test
