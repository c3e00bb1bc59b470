/*
 * Builds a journal of the wanted length by putting generated result rows where the demo template
 * has its "<insert>" mark. A template that cannot be opened gives an empty page.
 */
#include "support/JournalPages.h"

#include "course/PageText.h"
#include "course/TestGrader.h"
#include "resources/TextCodec.h"

#include <QFile>

namespace lectern::test {

std::string JournalFolder()
{
    return FromQString(QStringLiteral(LECTERN_DEMO_SOURCE "/content/"));
}

std::string JournalRowTime(int row)
{
    return FormatClock(row);
}

std::string JournalPage(int rows)
{
    QFile file(QStringLiteral(LECTERN_DEMO_SOURCE "/content/Journal.htm"));
    if (!file.open(QIODevice::ReadOnly))
        return {};
    std::string page = file.readAll().toStdString();
    std::string body;
    for (int row = 1; row <= rows; ++row) {
        std::string line = ResultRow(row % 7, 6, std::to_string(2 + row % 4), "24.12.2024", JournalRowTime(row));
        // Cuts the eight characters of "<insert>" off each row; the mark is put back once, behind
        // the last row.
        line.resize(line.size() - std::string_view("<insert>").size());
        body += line;
    }
    ReplaceAll(page, "<insert>", body + "<insert>");
    return page;
}

}  // namespace lectern::test
