#pragma once

#include "Services.h"

#include <QWidget>

class QTextBrowser;

// Context help: a window that shows help/<topic>.html of the folder that holds the help file.
class HelpWindow : public QWidget, public services::IHelpViewer
{
    Q_OBJECT
public:
    explicit HelpWindow(QWidget *parent = nullptr);

    void showTopic(const QString &helpFile, int32_t topic) override;
    // The page of a topic: the number without leading zeros.
    static QString topicPath(const QString &helpFile, int32_t topic);

private:
    QTextBrowser *m_browser;
};
