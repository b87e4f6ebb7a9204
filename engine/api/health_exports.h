#pragma once
// The flat health-class functions: criteria lookup and validation for the
// windows, and the maintenance of health.dat for outside callers. No exception
// crosses them: a failure is reported through the error callback with the
// function's name and answered false, 0, -1 or 2 (do not know). Every one but
// CSideHealthClassInit needs the health object.

#include <cstdint>

#include "engine/health/health_records.h"

extern "C" {

// Makes the health object on "health.dat", or on "..\\..\\health.dat" for a
// user of a shared folder (networkNotMaster), and makes it the engine's health
// result source. 1 when it exists or was made.
int16_t CSideHealthClassInit(int16_t networkNotMaster);
void CSideHealthClassDestruct();
int32_t CSideGetHealthResult(const char* code, uint8_t status, int16_t slot);
int32_t CSideDoProductValidation(int16_t validateAll, const char* code, uint8_t status, THealthClient* client,
                                 int16_t age, int16_t male);
// The reasons of the last single-product validation, each ending in "\n".
const char* CSideGetHealthRejectString();
int16_t CSideReadProdRecord(const char* code, uint8_t status, THealthProdRecord* record);
int16_t CSideWriteProdRecord(THealthProdRecord* record, int16_t isNew, int16_t* index);
int16_t CSideDoesProdExist(const char* code, uint8_t status);
// primaryCode (5 bytes) receives the primary code when code matched as a
// secondary code, else is emptied.
int16_t CSideDoesSecondaryProdExist(const char* code, uint8_t status, char* primaryCode);
int16_t CSideRename(const char* code, uint8_t status, const char* newCode, uint8_t newStatus);
int16_t CSideCopyAll(const char* code, const char* newCode);
int16_t CSideAddRemoveSecondaryCode(int16_t add, int16_t allStatuses, const char* code, const char* secondaryCode,
                                    uint8_t status);
int16_t CSideDeleteProdRecord(const char* code, uint8_t status, int16_t allStatuses);
int16_t CSideGetNumHeaders();
// output holds 5 bytes.
char* CSideGetProdCode(int16_t index, char* output);
void CSideReOptimize();
void* CSideDebug(void* pointer);

}  // extern "C"
