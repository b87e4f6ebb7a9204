#pragma once
// The support telephone number and mail address the program's messages give:
// settings of the context's app.prm, section "Support", keys "Phone" and
// "Email".

#include <string>

struct ProgramContext;

namespace Util {

std::string PhoneNum(const ProgramContext& context);
std::string SupportEmail(const ProgramContext& context);

// The engine's error callback and the settings-record accessor InfoRec() are
// reached without a context (the engine calls a plain function; InfoRec() is
// asked from everywhere): they give the number of the context ProcessSetUp notes here
// for the run, or the default number outside one.
void NoteRunContext(const ProgramContext* context);
std::string RunPhoneNum();

}  // namespace Util
