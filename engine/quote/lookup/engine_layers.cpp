/*
 * Joins the quoting layers to the company filter, whose index question FindCompany answers:
 * negative means absent.
 */
#include "engine/quote/lookup/engine_layers.h"

zebWindow::zebWindow(const char* programFolder, const char* settingsName, char modeChar)
    : _CheckIt(settingsName, modeChar), EnableComps(programFolder, modeChar) {}

zebWindow::~zebWindow() = default;

bool zebWindow::IsIndexedCompany(const char* companyCode) { return FindCompany(companyCode) >= 0; }
