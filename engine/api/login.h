#pragma once
// The shared log of who is working on a multi-user installation, UserID.Log:
// 9-byte records, no header, each an upper-case user ID zero-padded (at most 8
// characters and a zero), in the order of log-in. The administrator's record
// is "MASTER". Every operation holds an advisory lock on the file from its
// open to its close, so two computers never rewrite it at once.

#include "engine/base/xrfile.h"

inline constexpr int LoginRecordSize = 9;
// Log-ins stop once the file is longer than this (nine records).
inline constexpr int LoginFullSize = 81;
inline constexpr int LoginOpenAttempts = 20;

class Login : public xrfile {
public:
    // The log of the program folder (userPath false) or, for a user working in
    // users\<ID>\, the one two folders up. Created empty when missing; up to
    // LoginOpenAttempts tries; then "In OpenLogFile" with the last error.
    void OpenLog(bool programFolder);
    void AddUser(const char* id);
    bool CheckForUser(const char* id);
    // Record n (0-based) into record (LoginRecordSize bytes); false when the log is shorter.
    bool ReadUser(int n, char* record);
    // Cuts the record out and shortens the file by one record; nothing when absent.
    void RemoveUser(const char* id);
};

// "UserID.Log" or "..\\..\\UserID.Log".
const char* LoginLogName(bool programFolder);
