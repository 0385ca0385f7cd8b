#pragma once

#include <optional>
#include <string>

// Loading the tunnel core without letting a planted DLL in the working directory or on PATH
// win: only the file beside the executable is ever opened.
namespace korvan::win {

/// Call first thing in main(): restricts the process's DLL search to the application folder
/// and System32 (SetDefaultDllDirectories) and drops the current directory from it. Returns
/// false when the system refused.
bool restrictDllSearchPath();

/// Loads "{executable folder}\{fileName}" by its absolute path, resolving its own imports only
/// from the application folder and System32. fileName must be a bare file name. Returns the
/// module handle, or null with a description in *error (when error is not null).
void *loadLibraryFromAppDir(const std::wstring &fileName, std::string *error);

/// The address of an export, or null.
void *findSymbol(void *library, const char *name);

} // namespace korvan::win
