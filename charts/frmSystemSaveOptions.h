#pragma once

#include <QDialog>

#include <cstdint>

class QCheckBox;
class QGroupBox;
class QLineEdit;
class QPushButton;
class QRadioButton;

// The graph save-options dialog: confirms or edits a chart image's file name and chooses its
// format (JPEG or BMP) and whether it is rendered on a white background. It only collects the
// answers; the window that opened it writes the image.
class frmSystemSaveOptions : public QDialog
{
    Q_OBJECT
public:
    explicit frmSystemSaveOptions(QWidget *parent = nullptr);

    bool Canceled() const { return m_canceled; }
    // 0 BMP, 1 JPEG.
    int16_t ImgType() const { return m_imgType; }
    bool UseNegImage() const { return m_useNegImage; }
    QString SaveFilename() const { return m_saveFilename; }
    void setSaveFilename(const QString &sNewValue) { m_saveFilename = sNewValue; }

    static constexpr int32_t HelpContextID = 190;

    QGroupBox *Frame1;
    QLineEdit *txtSaveFilename;
    QGroupBox *FrameJcnTComp;
    QRadioButton *optImgType_0;
    QRadioButton *optImgType_1;
    QCheckBox *chkBoxNegativeImage;
    QPushButton *cmdBtnOK;
    QPushButton *cmdBtnCancel;

    void cmdBtnOK_Click();
    void cmdBtnCancel_Click();

protected:
    void showEvent(QShowEvent *event) override;
    void reject() override;

private:
    void Form_Activate();

    bool m_canceled = false;
    int16_t m_imgType = 0;
    bool m_useNegImage = false;
    QString m_saveFilename;
};
