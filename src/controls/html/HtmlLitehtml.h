// The layout engine's headers, in one place.
#pragma once

// The element headers need this one first.
#include <litehtml.h>

#include <el_anchor.h>
#include <el_base.h>
#include <el_body.h>
#include <el_break.h>
#include <el_div.h>
#include <el_font.h>
#include <el_image.h>
#include <el_link.h>
#include <el_para.h>
#include <el_space.h>
#include <el_table.h>
#include <el_td.h>
#include <el_text.h>
#include <el_title.h>
#include <el_tr.h>
