#pragma once

#include <QWidget>

class QPlainTextEdit;
class QPushButton;

// The debug window: trace lines any code can append, which the operator can clear, print and
// save. Closing it unloads it, text and all.
class frmDebug : public QWidget
{
    Q_OBJECT
public:
    explicit frmDebug(QWidget *parent = nullptr);

    // Shows the window when hidden, then appends CR LF and the message; caret at the end.
    void UpdateText(const QString &sMsg);

    // The whole text and the selection, lines separated by CR LF.
    QString text() const;
    QString selectedText() const;

    QPlainTextEdit *TextBox1;
    QPushButton *btnClose;
    QPushButton *btnSave;
    QPushButton *btnPrint;
    QPushButton *BtnClear;

public slots:
    void BtnClear_Click();
    void btnClose_Click();
    void btnPrint_Click();
    void btnSave_Click();

protected:
    void keyPressEvent(QKeyEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;
    void showEvent(QShowEvent *event) override;

private:
    void layoutControls();
};
