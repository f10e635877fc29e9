#pragma once

// Everything the tuk library offers.
#include "tuk/arena.hpp"
#include "tuk/error.hpp"
#include "tuk/format.hpp"
#include "tuk/lexer.hpp"
#include "tuk/object.hpp"
#include "tuk/parse.hpp"
#include "tuk/tokens.hpp"
#include "tuk/value_type.hpp"
