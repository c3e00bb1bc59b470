// The layout engine's headers, in one place.
#pragma once

#include <litehtml.h>
#include <el_body.h>
#include <el_image.h>
#include <el_table.h>
#include <el_space.h>
#include <el_td.h>
#include <el_text.h>
