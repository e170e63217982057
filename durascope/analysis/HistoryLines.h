#pragma once

#include "VbError.h"

#include <QByteArray>
#include <QByteArrayView>
#include <QString>

// Reads a data history file line by line for the analysis's passes, which run over files of
// 100 MB and more twice: large reads into one buffer that does not grow with the file, and one
// search per line for its line feed. Lines end in CR LF or LF; the line excludes both.
class HistoryLines
{
public:
    HistoryLines() = default;
    ~HistoryLines();
    HistoryLines(const HistoryLines &) = delete;
    HistoryLines &operator=(const HistoryLines &) = delete;

    // Opens the file; throws the original platform's error when it cannot be read.
    void open(const QString &path);
    // The next line, valid until the next call; false at the end of the file. A read error
    // throws.
    bool next(QByteArrayView &line);
    void close();

private:
    bool fill();

    int m_fd = -1;
    QByteArray m_buffer;
    qsizetype m_begin = 0; // the first byte not yet handed out
    qsizetype m_end = 0;   // the end of the bytes read
    bool m_eof = false;
};
