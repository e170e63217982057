#include "modIO_Offsets.h"

#include "EnginePaths.h"
#include "modMain.h"
#include "modUI_Engine.h"

#include "FileHandle.h"
#include "VbError.h"
#include "modUtils.h"
#include "vb.h"

#include <exception>
#include <optional>

namespace modIO {

namespace {

const QString kNoWireMap = QStringLiteral("Don't use wiremap");

// Reads the numbers of a comma- and line-separated list one at a time, as the original's list
// input did: blanks, tabs and line ends separate items, and so does one comma among them; two
// commas in a row hold an empty item, which reads as 0.
class NumberList
{
public:
    explicit NumberList(QString text)
        : m_text(std::move(text))
    {
    }

    // The next item, or nothing at the end of the text.
    std::optional<QString> next()
    {
        skipSpace();
        if (m_at >= m_text.size())
            return std::nullopt;
        QString item;
        while (m_at < m_text.size() && !isSpace(m_text[m_at]) && m_text[m_at] != QLatin1Char(','))
            item += m_text[m_at++];
        skipSpace();
        if (m_at < m_text.size() && m_text[m_at] == QLatin1Char(','))
            ++m_at;
        return item;
    }

private:
    static bool isSpace(QChar c)
    {
        return c == QLatin1Char(' ') || c == QLatin1Char('\t') || c == QLatin1Char('\r')
            || c == QLatin1Char('\n');
    }
    void skipSpace()
    {
        while (m_at < m_text.size() && isSpace(m_text[m_at]))
            ++m_at;
    }

    QString m_text;
    qsizetype m_at = 0;
};

// A wiremap holds two short numbers for each of at most 1024 channels.
constexpr qint64 kWireMapLimit = 16 * 1024 * 1024;

// True when the setup's wiremap name is a file of the test folder itself, not a path to
// somewhere else (the setup file is text that anyone may edit).
bool isTestFolderFileName(const QString &name)
{
    return !name.isEmpty() && name != QLatin1String(".") && name != QLatin1String("..")
        && !name.contains(QLatin1Char('/')) && !name.contains(QLatin1Char('\\'))
        && !name.contains(QChar(0));
}

QString wireMapError(const QString &detail)
{
    return QStringLiteral("An error was detected in the Wiremap file ")
        + modMain::gTestSetup.WireMapPath + QStringLiteral(".") + QLatin1Char('\r') + detail;
}

} // namespace

// Reads the offset list of the test folder into the offsets and block tables.
bool ReadOffsets(VbArray<int32_t, 2> &offsets, VbArray<QString, 2> &blocks, int32_t &maxFirst,
    int32_t &maxSecond)
{
    const QString shownPath = modMain::gsTestDir + QStringLiteral("/offset.lst");
    const QString path
        = enginepaths::FindFixedName(modMain::gsTestDir, QStringLiteral("offset.lst"));
    if (!modUtils::FileExists(path))
        return true;
    FileHandle file;
    if (!modUtils::OpenFile(QStringLiteral("Input"), path, file))
        return false;

    int lineNumber = 0;
    int16_t channel = 0; // a line without "," belongs to the channel of the line before
    int blockCount = 0;
    try {
        QString line;
        while (file.lineInput(line)) {
            ++lineNumber;
            if (line.size() < 3 || line.startsWith(QLatin1Char('\'')))
                continue;

            if (line.left(5).toUpper() == QLatin1String("NAME:")) {
                // A block takes its number even when its line holds no ":" and stores nothing.
                ++blockCount;
                const QString rest = line.mid(5);
                const qsizetype colon = rest.left(rest.size() - 1).indexOf(QLatin1Char(':'));
                if (colon >= 0) {
                    blocks.ReDimPreserve(1, 2, 1, blockCount);
                    blocks(1, blockCount) = rest.left(colon);
                    blocks(2, blockCount) = vb::Str(vb::Val(rest.mid(colon + 1)));
                }
                continue;
            }

            QString rest = line;
            const qsizetype comma = line.indexOf(QLatin1Char(','));
            if (comma >= 0) {
                channel = vb::CInt(vb::Val(line.left(comma)));
                rest = line.mid(comma + 1);
            }
            if (offsets(1, channel) != 0 && offsets(2, channel) != 0) {
                file.close();
                modUtils::ShowError(1, QString(),
                    QStringLiteral("Error in Offset file:") + QLatin1Char('\r') + shownPath
                        + QStringLiteral("Channel #") + QString::number(channel)
                        + QStringLiteral(" has a double entry."));
                return false;
            }
            int32_t first = 0;
            int32_t second = 0;
            const qsizetype secondComma = rest.indexOf(QLatin1Char(','));
            if (secondComma >= 0) {
                first = vb::CLng(vb::Val(rest.left(secondComma)));
                second = vb::CLng(vb::Val(rest.mid(secondComma + 1)));
            } else {
                first = vb::CLng(vb::Val(rest));
            }
            offsets(1, channel) = first;
            offsets(2, channel) = second;
            if (first > maxFirst)
                maxFirst = first;
            if (second > maxSecond)
                maxSecond = second;
        }
        file.close();
        return true;
    } catch (const std::exception &e) {
        vb::SetErrFrom(e);
        file.close();
        const ErrorRecord &err = vb::Err();
        modUtils::ShowError(1, QString(),
            QStringLiteral("Error in modIO.ReadOffsets: Error #") + QString::number(err.number)
                + QLatin1Char(' ') + err.description + QLatin1Char('\r')
                + QStringLiteral("Possibly bad file format in line") + QString::number(lineNumber)
                + QStringLiteral(" of Offset file:") + QLatin1Char('\r') + shownPath);
        return false;
    }
}

// Reads the test's wiremap into the channel map.
void ReadWireMap(bool &mapActive, VbArray<int16_t> &wireMap, int16_t &errorFlag)
{
    mapActive = false;
    errorFlag = 0;
    tSetup &setup = modMain::gTestSetup;
    if (setup.WireMapPath.isEmpty()) {
        if (!modUI::OperatorUi().wireMapCheckForFiles())
            return;
        setup.WireMapPath = modUI::OperatorUi().showWireMap();
    }
    if (setup.WireMapPath == kNoWireMap)
        return;

    wireMap.Clear();
    if (!isTestFolderFileName(setup.WireMapPath)) {
        modUtils::ShowError(1, QString(),
            wireMapError(QStringLiteral("The file must be in the test folder.")));
        errorFlag = 1;
        return;
    }
    modUI::SendStatus(
        QStringLiteral("Reading Wiremap file: ") + setup.WireMapPath + QStringLiteral("..."));
    FileHandle file;
    if (!modUtils::OpenFile(QStringLiteral("Input"),
            modMain::gsTestDir + QLatin1Char('/') + setup.WireMapPath, file)) {
        errorFlag = 1;
        return;
    }

    const int16_t channels = setup.NumChannels;
    try {
        QByteArray bytes;
        if (!file.readAll(bytes, kWireMapLimit))
            vb::Raise(vb::errors::FileTooLarge);
        NumberList list(QString::fromUtf8(bytes));
        int pairs = 0;
        while (const std::optional<QString> xText = list.next()) {
            const std::optional<QString> yText = list.next();
            if (!yText)
                vb::Raise(vb::errors::InputPastEndOfFile);
            const int16_t x = vb::CInt(vb::Val(*xText));
            const int16_t y = vb::CInt(vb::Val(*yText));
            if (y < 1 || y > channels || x < 1 || x > channels) {
                file.close();
                modUtils::ShowError(1, QString(),
                    wireMapError(QStringLiteral("A channel was specified outside the allowable "
                                                "range for this test (1 to ")
                        + QString::number(channels) + QStringLiteral(").")));
                errorFlag = 1;
                return;
            }
            if (wireMap(x) != 0) {
                file.close();
                modUtils::ShowError(1, QString(),
                    wireMapError(QStringLiteral("Each channel may have only one reassignment.")));
                errorFlag = 1;
                return;
            }
            wireMap(x) = y;
            ++pairs;
        }
        file.close();
        if (pairs >= channels) {
            mapActive = true;
        } else {
            modUtils::ShowError(1, QString(),
                wireMapError(QStringLiteral("There are less than ") + QString::number(channels)
                    + QStringLiteral(" reassignments.")));
            errorFlag = 1;
        }
    } catch (const std::exception &e) {
        vb::SetErrFrom(e);
        file.close();
        modUtils::ShowError(0, QStringLiteral("modIO.ReadWireMap"), QString());
        errorFlag = 1;
    }
}

} // namespace modIO
