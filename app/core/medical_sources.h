#pragma once
// What the medical underwriting window reads of the quote: the settings
// record's clients with their face amounts, and the program's mode.

#include "health/core/medu_info.h"

struct ProgramContext;

// The mode is read from context whenever the window asks.
MeduSources MedicalSourcesOfTheQuote(const ProgramContext& context);
