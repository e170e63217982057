#pragma once

#include "modCriteriaViewer.h"

#include <QWidget>

class QLabel;
class QPushButton;

namespace platform {
class SSDBGrid;
}

// A failure-criterion viewer: the test's IPC/JEDEC event file as a grid, one row per channel
// with its status and the events of its window, and its export for a spreadsheet program. The
// IPC-785 and JESD22-B111 viewers are this window with their own table of names.
class CriteriaViewer : public QWidget
{
    Q_OBJECT
public:
    CriteriaViewer(int16_t ipcType, QWidget *parent);

    const modCriteriaViewer::ViewerKind &kind() const { return m_kind; }

    platform::SSDBGrid *SSDBGrid1;
    QLabel *lblCycleType;
    QPushButton *CmdSave;
    QPushButton *CmdExit;
    QPushButton *CmdHelp;

    // Every repaint, the one the engine asks for at a data cycle's end included: the event file
    // read again, re-evaluated, and the grid filled.
    void Form_Paint();
    void CmdSave_Click();
    void CmdExit_Click();
    void CmdHelp_Click();

protected:
    void showEvent(QShowEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;

private:
    void Form_Activate();
    void FillGrid();
    void SSDBGrid1_RowLoaded(int row);

    const modCriteriaViewer::ViewerKind &m_kind;
};

class frmSystemIPCViewer : public CriteriaViewer
{
    Q_OBJECT
public:
    explicit frmSystemIPCViewer(QWidget *parent = nullptr);
};

class frmSystemJESDViewer : public CriteriaViewer
{
    Q_OBJECT
public:
    explicit frmSystemJESDViewer(QWidget *parent = nullptr);
};
