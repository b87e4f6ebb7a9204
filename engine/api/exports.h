#pragma once
// The flat functions through which the windows reach the engine. No exception
// crosses them: a failure is reported through the error callback as the
// operation's name and the message, and the function returns its failure
// result. Without an engine each returns its stated default.

#include <cstdint>

extern "C" {

using EngineErrorCallBack = void (*)(const char* text);

// Life cycle.
int VellomarkInit(void* module, char modeChar, const char* programFolder, const char* settingsName);
int WinInit(int ignored);
void SetDataPathAsUser();
void SetErrorCallBack(EngineErrorCallBack callback);
void CSideSetErrorCallBack(EngineErrorCallBack callback);
void SetResetIniFlag();
void* DLLSetFocus(void* window);
// buffer holds at least 21 bytes: "Dec 14 2015 11:56:03".
char* GetCompileDate(char* buffer);
void CallEngineDestructor(int flag);
int test(int ignored);
void MarkDownloading();

}  // extern "C"

// Not exported: the windows read and set the closing flag directly.
// 0 running, 1 normal end, -1 closing to install an update.
int GetClosingFlag();
int SetClosingFlag(int value);

// Where the windows give a window the keyboard focus; DLLSetFocus forwards to it.
// Without one, DLLSetFocus answers null.
using FocusHandOff = void* (*)(void* window);
void SetFocusHandOff(FocusHandOff handOff);
