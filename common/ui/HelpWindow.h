#pragma once

#include "Services.h"

#include <QWidget>

class QTextBrowser;

// Context help: a window that shows help/<topic>.html of the folder that holds the help file.
// It belongs to no window: a modal dialog leaves it usable, and it keeps no program running.
class HelpWindow : public QWidget, public services::IHelpViewer
{
    Q_OBJECT
public:
    explicit HelpWindow(QWidget *parent = nullptr);

    void showTopic(const QString &helpFile, int32_t topic) override;
    void closeHelp() override;
    // The page of a topic: the number without leading zeros.
    static QString topicPath(const QString &helpFile, int32_t topic);

protected:
    bool event(QEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;

private:
    void joinModalDialog();

    QTextBrowser *m_browser;
};
