#pragma once
// What the agent is told when a printout's file (a PDF or a text file) cannot
// be written: the name the agent chose, never a temporary beside it, and why.

#include <cstdint>
#include <string>

// "Could not write <chosen>: <why>. Choose another name or folder."
std::string OutputRefusal(const std::string& chosenName, const std::string& why);

// Why a file cannot be written at the chosen name (the agent's spelling;
// "\\" stands for "/"), read from the folder it would go into: a folder that
// does not exist or that may not be written in, a read-only disk, a name that
// is a folder, a disk without room for bytes more. error, the system's code
// of the failed write, gives the reason when the folder shows none; empty
// when neither tells.
std::string WhyNotWritable(const std::string& chosenName, int error = 0, std::uintmax_t bytes = 0);

// OutputRefusal with WhyNotWritable's reason, or with otherwise when it
// finds none.
std::string RefusalOf(const std::string& chosenName, int error, const std::string& otherwise);
