#pragma once

// The unzip library's stand-in over libzip: one call that unpacks an archive with an option
// record and a record of callbacks, and a version query.
//
// Whatever the options say, an archive is refused whole, before anything is written, when one
// of its members has an absolute name, a ".." part (with "/" or "\" as separators) or is a link
// or a device, or when it holds more members or unpacks to more bytes than the limits allow
// (counted on the bytes really unpacked, not on what the archive claims). Every file is written
// under a temporary name and takes its own name only once it is whole.

#include <QString>

#include <cstdint>

namespace platform::unzip {

// Return codes, as the unzip library gives them.
constexpr int32_t PK_OK = 0; // success
constexpr int32_t PK_WARN = 1; // warnings, the rest unpacked
constexpr int32_t PK_ERR = 2; // an error in the archive (a member refused or damaged)
constexpr int32_t PK_BADERR = 3; // a severe error in the archive
constexpr int32_t PK_MEM = 4; // out of memory
constexpr int32_t PK_NOZIP = 9; // the archive was not found or is no archive
constexpr int32_t PK_PARAM = 10; // bad options
constexpr int32_t PK_FIND = 11; // no member matched
constexpr int32_t PK_DISK = 50; // a file could not be written
constexpr int32_t IZ_CTRLC = 80; // stopped by the service callback
constexpr int32_t IZ_UNSUP = 81; // a compression or encryption the library cannot unpack
constexpr int32_t IZ_BADPWD = 82; // no right password for an encrypted member

// Answers of the overwrite question.
constexpr int IDM_REPLACE_NO = 100;
constexpr int IDM_REPLACE_YES = 102;
constexpr int IDM_REPLACE_ALL = 103;
constexpr int IDM_REPLACE_NONE = 104;

// The option record. Flags are 1 (set) or 0.
struct Options
{
    int16_t extractOnlyNewer = 0; // update: new files and newer versions only
    int16_t spaceToUnderscore = 0; // blanks in names become "_"
    int16_t promptToOverwrite = 0; // ask before replacing an existing file
    int16_t quiet = 0; // 0 every message, 1 fewer, 2 errors only
    int16_t toStdOut = 0; // member contents go to the print callback instead of files
    int16_t test = 0; // test the archive, write nothing
    int16_t list = 0; // list the members through the application message callback
    int16_t freshen = 0; // replace existing files by newer versions only
    int16_t displayComment = 0; // print the archive's comment
    int16_t honorDirectories = 1; // recreate the stored folders (0: every file in the target)
    int16_t overwrite = 0; // replace existing files without asking
    int16_t convertLineEnds = 0; // kept for the record; members are always unpacked as stored
    int16_t verbose = 0; // kept for the record
    int16_t caseInsensitive = 0; // include and exclude patterns ignore letter case
    int16_t privilege = 0; // kept for the record: no access lists here
    QString zipFileName;
    QString extractDir;
};

// One member, as a listing shows it.
struct ListEntry
{
    uint64_t size = 0;
    uint64_t compressedSize = 0;
    int ratioPercent = 0;
    int month = 0, day = 0, year = 0, hour = 0, minute = 0;
    QString name;
    QString method;
    uint32_t crc = 0;
    bool encrypted = false;
};

// The callbacks. Any may be null.
struct Callbacks
{
    // A text for the user; returns 0.
    int (*print)(const char *buffer, unsigned long size) = nullptr;
    void (*sound)() = nullptr;
    // Asked before an existing file is replaced: one of the IDM_REPLACE answers.
    int (*replace)(const char *fileName) = nullptr;
    // Fills the buffer (size bytes with its NUL) with a password and returns 0, or returns
    // non-zero when there is none.
    int (*password)(char *buffer, int size, const char *prompt, const char *name) = nullptr;
    // One listed member.
    void (*sendAppMsg)(const ListEntry &entry) = nullptr;
    // Called before each member; non-zero stops the unpacking.
    int (*service)(const char *name, unsigned long size) = nullptr;
};

// The version record: 64 bytes.
struct UzpVer
{
    uint32_t structlen = 64;
    uint32_t flag = 0;
    char betalevel[10];
    char date[20];
    char libraryVersion[10];
    uint8_t unzip[4]; // major, minor, patch, hotfix
    uint8_t api[4];
    uint8_t reserved[8];
};
static_assert(sizeof(UzpVer) == 64);

// Fills the version record (its text fields are expected filled with blanks).
void UzpVersion2(UzpVer &version);

// Unpacks the members of the archive that match an include pattern (all when there are none)
// and no exclude pattern. The result is one of the return codes above.
int32_t Wiz_SingleEntryUnzip(int includeCount, const char *const *include, int excludeCount,
    const char *const *exclude, const Options &options, const Callbacks &callbacks);

// What an archive may hold.
struct Limits
{
    int maxMembers = 1000;
    int64_t maxUnpackedBytes = int64_t(512) << 20;
};
// The limits every unpacking obeys; tests lower them.
Limits &limits();

// The reason a member's stored name is refused, or "" when it is a safe relative name.
QString unsafeNameReason(const QString &name);

} // namespace platform::unzip
