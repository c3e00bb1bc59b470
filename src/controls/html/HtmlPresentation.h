// Elements for the presentational HTML 4 attributes of body, table, cell and
// picture elements that the layout engine does not read itself. They count as
// the lowest rules of the author: style sheets and style attributes win.
#pragma once

#include "controls/html/HtmlLitehtml.h"

namespace lectern {

// <body bgcolor text background leftmargin topmargin marginwidth marginheight>
class HtmlBodyElement final : public litehtml::el_body {
public:
    using el_body::el_body;
    void parse_attributes() override;
};

// <table background height>
class HtmlTableElement final : public litehtml::el_table {
public:
    using el_table::el_table;
    void parse_attributes() override;
};

// <td height nowrap>, and the table's cellpadding and border around it.
class HtmlCellElement final : public litehtml::el_td {
public:
    using el_td::el_td;
    void parse_attributes() override;
};

// <img align border hspace vspace>. Pointing at a link re-reads the styles of
// its pictures; the attributes (width and height too) are read again then.
class HtmlImageElement final : public litehtml::el_image {
public:
    using el_image::el_image;
    void parse_attributes() override;
    void refresh_styles() override;
};

}  // namespace lectern
