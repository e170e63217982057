#include "modUI.h"

#include "modMain.h"

#include "Services.h"
#include "VbError.h"
#include "modUtils.h"
#include "updown/widgets/UpDown.h"

#include <QComboBox>
#include <QDir>
#include <QListWidget>
#include <QWidget>

namespace modUI {

// Sets the window's caption to the program's title with the sub-title.
void SetFormTitle(QWidget &form, const QString &subTitle)
{
    const services::AppContext &app = services::context();
    QString title = QStringLiteral("Norvane Cyclomon v%1.%2.%3")
                        .arg(app.versionMajor)
                        .arg(app.versionMinor)
                        .arg(app.versionRevision);
    if (!subTitle.isEmpty())
        title += QStringLiteral(" - ") + subTitle;
    form.setWindowTitle(title);
}

// Asks whether to quit; False only for No.
bool ConfirmQuit()
{
    QWidget dummy;
    SetFormTitle(dummy, QString());
    const services::MsgResult answer = services::MsgBox(
        QStringLiteral("Are you sure you want to quit Cyclomon?"), services::MsgButtons::YesNo,
        services::MsgIcon::Exclamation, dummy.windowTitle());
    return answer != services::MsgResult::No;
}

// The names of the files of a folder of the data folder, as the file lists show them.
QStringList FileListNames(const QString &subFolder, const QString &extension,
    const QString &exclude, bool strip)
{
    QString folder = modMain::gsSystemDataDir + subFolder;
    folder.replace(QLatin1Char('\\'), QLatin1Char('/'));
    // The file match ignores case, as the original file system did; the cut below does not. That
    // file system also listed a folder in name order, whatever the case; a Linux folder has no
    // order of its own, so the names are put in that order here.
    const QStringList all = QDir(folder).entryList({ QStringLiteral("*") + extension },
        QDir::Files | QDir::Hidden, QDir::Name | QDir::IgnoreCase);
    QStringList names;
    for (const QString &name : all) {
        if (!exclude.isEmpty() && name.contains(exclude, Qt::CaseSensitive))
            continue;
        QString shown = name;
        if (strip) {
            const qsizetype at = shown.lastIndexOf(extension, -1, Qt::CaseSensitive);
            if (at >= 0)
                shown = shown.left(at);
        }
        names.append(shown);
    }
    return names;
}

void FillFileList(QComboBox &list, const QString &subFolder, const QString &extension,
    const QString &select, const QString &exclude, bool strip)
{
    list.clear();
    list.addItems(FileListNames(subFolder, extension, exclude, strip));
    // A drop-down list has no free text and is left without a selection.
    if (!list.isEditable()) {
        list.setCurrentIndex(-1);
        return;
    }
    if (select.isEmpty())
        list.setEditText(QString());
    else
        SelectListItem(select, list);
}

void FillFileList(QListWidget &list, const QString &subFolder, const QString &extension,
    const QString &select, const QString &exclude, bool strip)
{
    list.clear();
    list.addItems(FileListNames(subFolder, extension, exclude, strip));
    if (!select.isEmpty())
        SelectListItem(select, list);
}

// Selects the first item equal to the text, or shows the text in the box.
void SelectListItem(const QString &text, QComboBox &list)
{
    if (text.isEmpty())
        return;
    for (int i = 0; i < list.count(); ++i) {
        if (list.itemText(i) == text) {
            list.setCurrentIndex(i);
            return;
        }
    }
    if (list.isEditable()) {
        list.setCurrentIndex(-1);
        list.setEditText(text);
    }
}

void SelectListItem(const QString &text, QListWidget &list)
{
    if (text.isEmpty())
        return;
    for (int i = 0; i < list.count(); ++i) {
        if (list.item(i)->text() == text) {
            list.setCurrentRow(i);
            return;
        }
    }
}

// Steps the spin control by the Up and Down arrows.
void ScrollUpDownControl(UpDown &upDown, int16_t &keyCode)
{
    try {
        constexpr int16_t vbKeyUp = 38;
        constexpr int16_t vbKeyDown = 40;
        if (keyCode == vbKeyDown)
            upDown.stepDown();
        else if (keyCode == vbKeyUp)
            upDown.stepUp();
    } catch (const std::exception &e) {
        vb::SetErrFrom(e);
        modUtils::ShowError(0, QStringLiteral("modUI.ScrollUpDownControl"), QString());
    }
}

} // namespace modUI
