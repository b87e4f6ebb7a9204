#pragma once
// How the engine hands a document it wrote (the company page) to the system's
// default handler. Replaceable, so that tests never start a program.

// Opens path with the default handler; false when that could not be started.
using DocumentOpener = bool (*)(const char* path);

// Installs the opener (null restores the default) and returns the one before.
DocumentOpener SetDocumentOpener(DocumentOpener opener);

// Opens path through the installed opener; a failure to start is reported
// through the engine's error hook. True when the handler was started.
bool OpenDocument(const char* path);

// The default: starts "xdg-open" with path as its one argument, without a
// shell and without waiting for it.
bool OpenWithDesktopHandler(const char* path);
