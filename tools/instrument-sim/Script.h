#pragma once

#include <QByteArray>
#include <QList>
#include <QString>
#include <QStringList>

#include <cstdint>

namespace sim {

// Which occurrences of a command a rule applies to: k, k-m, k- or *.
struct Occurrences
{
    int64_t first = 1;
    int64_t last = INT64_MAX;
    bool contains(int64_t k) const { return k >= first && k <= last; }
    static bool parse(const QString &text, Occurrences &out);
};

// One scripted happening: at the given occurrences of a command, do something.
struct Rule
{
    QString command; // poll, RD, WE, CE, RE, DO, RS, SU, raise, drop, or * (any command)
    Occurrences when;
    QString action; // open, delay, short, surplus, garbage, silent, reply, temp, count, replies
    QStringList args;
    QByteArray bytes; // the reply's bytes, for "reply"
};

enum class Kind { Detector, Module, DropTester };

// One simulated instrument and its part of the script.
struct InstrumentSpec
{
    Kind kind = Kind::Detector;
    int16_t port = 0; // COM number
    int channels = 32;
    // Module.
    double temperature = 23.0;
    QList<QPair<double, double>> profile; // seconds since start : degrees, linear in between
    bool profileRepeats = false;
    double counterRate = 0.0; // counts per second since the last "$1CE"
    // Drop tester.
    double respondSeconds = 0.2; // from a command to the first reply
    double travelSeconds = 1.0; // from the raise's first reply to its second
    QList<Rule> rules;
};

struct Script
{
    QList<InstrumentSpec> instruments;

    // Reads a script; on failure error says which line and why.
    static bool load(const QString &path, Script &script, QString &error);
    static bool parse(const QString &text, Script &script, QString &error);
};

// Reads C-style escapes (\r, \n, \t, \\, \", \xNN) in a quoted script text.
QByteArray unescape(const QString &text);

} // namespace sim
