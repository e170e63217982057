#pragma once

// The unzip library's caller: fills its option and callback records, and answers its callbacks
// (messages, the overwrite question, passwords, listings, the per-member service).

#include "unzip/Unzip.h"

#include <QString>

#include <cstdint>

namespace modZIPUtils {

// What the library printed during the last unzip.
extern QString msUnzipMessages;
// The listing built by the listing callback, and its line count.
extern QString msUnzipListing;
extern int32_t miListedFiles;
// Set once the user left a password request empty: no further request in that unzip.
extern bool mbNoPassword;

// Unpacks the archive into the folder with the fifteen option values, in CGUnzipFiles's order
// (ZipFileName and ExtractDir apart); the library's return code. A value outside 16 bits
// raises error 6.
int32_t VBUnzip(const QString &sZipFileName, const QString &sExtractDir, int32_t iExtractNewer,
    int32_t iSpaceToUnderScore, int32_t iPromptOverwrite, int32_t iMessageLevel,
    int32_t iWriteToStdOut, int32_t iTestZip, int32_t iExtractList, int32_t iExtractOnlyNewer,
    int32_t iDisplayComment, int32_t iHonorDirectories, int32_t iOverWriteFiles,
    int32_t iConvertCRtoCRLF, int32_t iVerbose, int32_t iCaseSensitive, int32_t iPrivilege);

// The callbacks.
int UnzipPrint(const char *buffer, unsigned long size);
int UnzipReplace(const char *fileName);
int UnzipPassword(char *buffer, int size, const char *prompt, const char *name);
void UnzipList(const platform::unzip::ListEntry &entry);
int UnzipService(const char *name, unsigned long size);

// Returns its argument: the callbacks' addresses go into the callback record through it.
template <typename F>
F FnPtr(F function)
{
    return function;
}

} // namespace modZIPUtils
