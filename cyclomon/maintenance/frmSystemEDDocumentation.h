#pragma once

#include <QDialog>
#include <QStringList>

#include <cstdint>

class QLabel;
class QListWidget;
class QPushButton;
class QToolButton;

// Lists the PDF manuals in the program folder's Manuals/ and opens the selected one with the
// desktop's PDF reader.
class frmSystemEDDocumentation : public QDialog
{
    Q_OBJECT
public:
    explicit frmSystemEDDocumentation(QWidget *owner = nullptr);

    static constexpr int32_t kHelpTopic = 160;

    QLabel *LabelHeading;
    QListWidget *LstBoxDirFiles;
    QPushButton *CmdBtnView;
    QPushButton *CmdBtnClose;
    QToolButton *CmdBtnManualViewerHelp;

    // Adds one entry per PDF file of the folder (a path ending in "/"), named without its
    // ".pdf"; each entry carries a running number from iStart on.
    void FillManualList(const QString &sFolder, int32_t iStart);

    void CmdBtnView_Click();
    void CmdBtnClose_Click();
    void CmdBtnManualViewerHelp_Click();

protected:
    void showEvent(QShowEvent *event) override;

private:
    void Form_Activate();
    QString manualsFolder() const;

    // The files as they are named, one for each entry.
    QStringList m_files;
};
