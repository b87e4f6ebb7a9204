#pragma once
// The answers a fresh health questionnaire starts with, shared by the
// program's health clients and the tests that build a client by hand.

#include "engine/health/health_records.h"

// The defaults of a fresh questionnaire (QAValid stays as given).
void ResetAnswers(TQuestionnaireAnswers& qa);
