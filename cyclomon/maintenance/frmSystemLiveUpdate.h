#pragma once

#include <QDialog>

#include <cstdint>

class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QStatusBar;
class QTimer;

namespace platform {
class Download;
}

// The live update: asks the update server whether a newer Cyclomon exists and downloads its
// archive into the update folder. The mode button's caption carries the window's state.
class frmSystemLiveUpdate : public QDialog
{
    Q_OBJECT
public:
    explicit frmSystemLiveUpdate(QWidget *owner = nullptr);
    ~frmSystemLiveUpdate() override;

    QGroupBox *FrameControlPanel;
    QLabel *Text1;
    QLineEdit *TxtCurrentVersion;
    QLineEdit *TxtUpdateVersion;
    QPushButton *CmdBtnMode;
    QPushButton *cmdBtnCancel;
    QStatusBar *StatusBar1;
    QLabel *StatusBar1_Panel1;
    QLabel *StatusBar1_Panel2;
    QTimer *Timer1;
    QTimer *Timer2;

    void CmdBtnMode_Click();
    void cmdBtnCancel_Click();
    void CheckForUpdate();
    void DownloadUpdate();

protected:
    void reject() override;

private:
    void Form_Load();
    void Timer1_Timer();
    void Timer2_Timer();
    void setStatus(const QString &status);
    void startClock();
    void stopClock();
    void setMode(const QString &caption, bool modeEnabled, bool cancelEnabled);
    bool fetch(const QString &path, const QString &target, qint64 maxBytes, int deadlineMs,
        QString &error);

    QString msCurrentVersion;
    QString msUpdateVersion;
    QString msStatus;
    int16_t miDownloadSeconds = 0;
    platform::Download *m_download;
    bool m_closeRequested = false;
};
