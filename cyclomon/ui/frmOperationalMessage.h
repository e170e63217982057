#pragma once

#include <QDialog>

class QPushButton;
class QTextEdit;

// The operating recommendations, read from HowTo.rtf in the program folder at every showing.
class frmOperationalMessage : public QDialog
{
    Q_OBJECT
public:
    explicit frmOperationalMessage(QWidget *parent = nullptr);

    QTextEdit *RichTextBox1;
    QPushButton *cmdBtnOK;

protected:
    void showEvent(QShowEvent *event) override;

private:
    void Form_Activate();
};
