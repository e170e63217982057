#pragma once

#include <QString>
#include <QWidget>

#include <cstdint>

class QPlainTextEdit;
class QPushButton;

// Textora's one window: shows a text file read-only, prints it and saves it or a part of it.
class frmTextora : public QWidget
{
    Q_OBJECT
public:
    explicit frmTextora(QWidget *parent = nullptr);

    // Splits the command line into the file path and the help topic (-1 when it carries none):
    // when its fourth character from the end is a blank, the last three are the topic.
    static void ParseCommandLine(const QString &sCommandLine, QString &sPath, int16_t &iTopic);
    // The program's version, "major.minor.revision".
    static QString Version();

    // Reads the command line and shows its file; false when it names no file, and the program
    // then ends without a window.
    bool Form_Load(const QString &sCommandLine);

    const QString &filePath() const { return m_sFilePath; }
    int16_t topic() const { return m_iTopic; }
    int16_t helpContextId() const { return m_iHelpContextId; }

    QPlainTextEdit *RichTextBox1;
    QPushButton *CmdSave;
    QPushButton *CmdPrint;
    QPushButton *CmdHelp;
    QPushButton *CmdExit;

public slots:
    void CmdPrint_Click();
    void CmdSave_Click();
    void CmdHelp_Click();
    void CmdExit_Click();

protected:
    void closeEvent(QCloseEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;
    void paintEvent(QPaintEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;
    void showEvent(QShowEvent *event) override;

private:
    void Form_Paint();
    QString wholeText() const;
    QString selectedText() const;

    QString m_sFilePath;
    int16_t m_iTopic = -1;
    // The window's own help topic.
    int16_t m_iHelpContextId = 500;
};

namespace textora {

// The help file beside the program, and the topic last opened.
extern QString gsHelpFile;
extern int16_t giHelpContextID;

} // namespace textora
