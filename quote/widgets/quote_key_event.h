#pragma once
// A key press of the quote windows as their key rules read it.

#include <Qt>

#include "quote/commands/quote_window_keys.h"

QuoteKey QuoteKeyOf(int key, Qt::KeyboardModifiers modifiers);
