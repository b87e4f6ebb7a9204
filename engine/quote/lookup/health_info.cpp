#include "engine/quote/lookup/health_info.h"

namespace {

HealthResultSource* g_source = nullptr;

// The code of a product the health file does not list.
constexpr int16_t kNotInHealthFile = 2;

}  // namespace

HealthResultSource* SetHealthResultSource(HealthResultSource* source) {
    HealthResultSource* previous = g_source;
    g_source = source;
    return previous;
}

bool _HealthInfo::Exists() { return g_source != nullptr; }

int16_t _HealthInfo::GetHealthResult(const char* codeWithClass, int classCode, int16_t column) {
    return g_source ? g_source->GetHealthResult(codeWithClass, classCode, column) : kNotInHealthFile;
}
