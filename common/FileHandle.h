#pragma once

#include "VbError.h"

#include <QByteArray>
#include <QByteArrayView>
#include <QString>

// An open data file, as `modUtils::OpenFile` hands it out.
//
// "Output" writes into a temporary file ".<name>.XXXXXX" in the same folder and renames it over
// the old file when close() succeeds, so a crash or power cut leaves the old file or the new one
// (or no file, when there was none), never a torn one; a temporary file left by a killed writer
// is removed by the next writer of that file. "Append" and "Output" hold a write lock (open file
// description lock) that refuses other writers, in this process and in others. A handle dropped
// without close() keeps the old file of an "Output" and flushes what was appended. Only regular
// files open: a FIFO or a device is refused at once instead of blocking the program.
class FileHandle
{
public:
    enum class Mode { Input, Output, Append };

    FileHandle() = default;
    ~FileHandle();
    FileHandle(FileHandle &&other) noexcept;
    FileHandle &operator=(FileHandle &&other) noexcept;
    FileHandle(const FileHandle &) = delete;
    FileHandle &operator=(const FileHandle &) = delete;

    // Opens the file; on failure returns the error the original platform gave for it.
    bool open(Mode mode, const QString &path, ErrorRecord *error = nullptr);
    bool isOpen() const { return m_fd >= 0; }
    Mode mode() const { return m_mode; }
    const QString &path() const { return m_path; }

    // Writing ("Output", "Append"): text in UTF-8. False once a write has failed.
    bool print(const QString &text);
    // The text and CR LF.
    bool printLine(const QString &text = QString());
    bool writeBytes(const QByteArray &bytes);
    bool failed() const { return m_failed; }

    // Reading ("Input"): the next line without its end (CR LF, CR or LF); false at the end of
    // the file. A line that is no valid UTF-8 is read as Latin-1.
    bool lineInput(QString &line);
    // The next line as its bytes, undecoded, for readers of large ASCII files: the view stays
    // valid until the next read from this file.
    bool lineBytes(QByteArrayView &line);
    bool atEnd();
    // The rest of the file as bytes; false (and nothing) when it holds more than the limit.
    bool readAll(QByteArray &bytes, qint64 limit);
    // The same with a limit far above any small file that is read whole (64 MiB): a larger one
    // reads as empty, which its reader reports as a file without the expected content.
    QByteArray readAll();
    // The file's size in bytes when it was opened for "Input"; readers that take a whole file
    // into memory refuse one larger than their limit.
    qint64 size() const;

    // Writes what is buffered and syncs it to the disk, so that the close of an "Output" only
    // has to put the new file in place: writers that replace several files together sync each
    // first. False when anything written did not reach the disk.
    bool sync(ErrorRecord *error = nullptr);
    // Closes the file; for "Output" this is the moment the new file replaces the old. False when
    // anything written did not reach the disk; the old file then stays.
    bool close(ErrorRecord *error = nullptr);
    // Closes without replacing the old file of an "Output".
    void abandon();

    // True when another writer holds a lock on the file, or writes it for the first time.
    static bool isLocked(const QString &path);
    // Removes the temporary files that replacing writes in the folder left when they were
    // killed; those of live writers stay.
    static void removeStaleTemporaries(const QString &folder);

private:
    bool flushBuffer();
    bool fillBuffer();
    void reset();

    Mode m_mode = Mode::Input;
    QString m_path;
    QString m_tempPath;
    int m_fd = -1;     // the descriptor read or written
    int m_lockFd = -1; // the target file, locked, while an "Output" is written to m_fd
    unsigned m_fileMode = 0; // the permissions of the file an "Output" replaces
    bool m_failed = false;
    ErrorRecord m_writeError;
    QByteArray m_buffer;
    qsizetype m_readPos = 0;
    bool m_eof = false;
};
