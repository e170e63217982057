#pragma once

#include <QDialog>

class QLabel;

// The about box, also the splash screen: the program's name, version and the maker's notice
// over the program's picture. A click on it hides it.
class frmAbout : public QDialog
{
    Q_OBJECT
public:
    explicit frmAbout(QWidget *parent = nullptr);

    // The text shown at the next activation.
    QString msTitle;
    // Title, " v" and the version, CR LF and the maker's notice with this year.
    void setTitle(const QString &sTitle);

    QLabel *lbl1;

protected:
    void showEvent(QShowEvent *event) override;
    void changeEvent(QEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void paintEvent(QPaintEvent *event) override;

private:
    void Form_Activate();
};
