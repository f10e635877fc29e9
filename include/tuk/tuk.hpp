#pragma once

// Everything the tuk library offers.
#include "tuk/arena.hpp"
#include "tuk/checked.hpp"
#include "tuk/error.hpp"
#include "tuk/format.hpp"
#include "tuk/json.hpp"
#include "tuk/key_text.hpp"
#include "tuk/lexer.hpp"
#include "tuk/object.hpp"
#include "tuk/parse.hpp"
#include "tuk/parse_file.hpp"
#include "tuk/print.hpp"
#include "tuk/tokens.hpp"
#include "tuk/value_type.hpp"
#include "tuk/version.hpp"
