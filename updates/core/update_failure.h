#pragma once
// What the agent is told when an update fails outside the program, and what
// is remembered of archives refused. The downloader and the installer end
// by starting the program again, so they leave their failure in the result
// file "update.result" of the program folder; the program reads it once,
// shows it and offers to delete the archives concerned. An archive the agent
// keeps after a refusal is listed in "update.refused" (name, size, time) and
// is not offered at start again until another copy replaces it. Only what an
// archive holds refuses it: one that failed for a passing reason (a full
// disk, a file that could not be written) is neither offered for deletion
// nor listed, and is offered again at the next start.
//
//   update.result   lines "text <line of the message>",
//                   "archive <file name in the program folder>" and, for a
//                   passing failure, "passing"
//   update.refused  lines "<size> <modification time in ns> <file name>"

#include <string>
#include <vector>

class Prompter;

inline constexpr const char* UpdateResultFile = "update.result";
inline constexpr const char* RefusedArchivesFile = "update.refused";

struct UpdateFailure {
    std::string message;                 // what failed, as the agent reads it
    std::vector<std::string> archives;   // the archives it concerns (file names)
    bool passing = false;                // the archives are sound; the folder failed
};

// Written by a companion program before it restarts the program; false when
// the file could not be written.
bool SaveUpdateFailure(const std::string& folder, const UpdateFailure& failure);

// Shows a waiting result once (the file goes), offers to delete the archives
// it names and remembers the kept ones as refused. False when none waited.
bool ReportUpdateFailure(const std::string& folder, const std::string& caption, Prompter& prompter);

// "Delete this file? (Recommended)": Yes deletes the archive, No keeps it as
// refused. True when it was deleted.
bool OfferToDeleteRefused(const std::string& path, const std::string& caption, Prompter& prompter);

// The archive at path was refused and is unchanged since.
bool ArchiveRefused(const std::string& path);
void RememberRefusedArchive(const std::string& path);
