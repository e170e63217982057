#pragma once

// Recorders that stand in for the windows in tests: they answer scripted buttons and keep
// every text shown.

#include "Services.h"

#include <QList>
#include <QStringList>

namespace testing_support {

class MessageRecorder : public services::IMessageService
{
public:
    MessageRecorder() { services::setMessages(this); }
    ~MessageRecorder() override { services::setMessages(nullptr); }

    services::MsgResult show(const services::MessageBox &box) override;

    // Answers for the next boxes, in order; a box without a scripted answer gets its default.
    void answer(services::MsgResult result) { m_answers.append(result); }
    QStringList texts() const;
    const QList<services::MessageBox> &boxes() const { return m_boxes; }
    void clear() { m_boxes.clear(); }

private:
    QList<services::MessageBox> m_boxes;
    QList<services::MsgResult> m_answers;
};

class DebugRecorder : public services::IDebugOutput
{
public:
    DebugRecorder() { services::setDebugOutput(this); }
    ~DebugRecorder() override { services::setDebugOutput(nullptr); }

    bool isVisible() const override { return m_visible; }
    void updateText(const QString &message) override
    {
        m_visible = true;
        m_lines.append(message);
    }
    void setVisible(bool visible) { m_visible = visible; }
    const QStringList &lines() const { return m_lines; }

private:
    bool m_visible = false;
    QStringList m_lines;
};

class SoundRecorder : public services::ISoundService
{
public:
    SoundRecorder() { services::setSounds(this); }
    ~SoundRecorder() override { services::setSounds(nullptr); }

    void playSync(const QString &path) override { m_played.append(path); }
    const QStringList &played() const { return m_played; }

private:
    QStringList m_played;
};

// Keeps every program started and every document opened; starts nothing.
class ProcessRecorder : public services::IProcessLauncher
{
public:
    struct Start
    {
        QString program;
        QStringList arguments;
    };
    ProcessRecorder() { services::setProcesses(this); }
    ~ProcessRecorder() override { services::setProcesses(nullptr); }

    bool startDetached(const QString &program, const QStringList &arguments) override
    {
        m_starts.append({ program, arguments });
        return m_succeed;
    }
    bool openDocument(const QString &document) override
    {
        m_documents.append(document);
        return m_succeed && m_documentsOpen;
    }
    // What the next calls report.
    void setSucceed(bool succeed) { m_succeed = succeed; }
    // False: the desktop has no opener for documents, while programs still start.
    void setDocumentsOpen(bool open) { m_documentsOpen = open; }
    const QList<Start> &starts() const { return m_starts; }
    const QStringList &documents() const { return m_documents; }

private:
    QList<Start> m_starts;
    QStringList m_documents;
    bool m_succeed = true;
    bool m_documentsOpen = true;
};

// Answers the common dialogs from a script: the next paths to choose ("" cancels), the folders
// the browser returns and what the printer dialog does. Keeps every request.
class DialogRecorder : public services::IDialogService
{
public:
    DialogRecorder() { services::setDialogs(this); }
    ~DialogRecorder() override { services::setDialogs(nullptr); }

    bool fileDialog(const services::FileDialogRequest &request, QString &chosen) override
    {
        m_fileRequests.append(request);
        chosen = m_paths.isEmpty() ? QString() : m_paths.takeFirst();
        return !chosen.isEmpty();
    }
    bool printDialog(QPrinter &printer, const services::PrintRequest &request,
                     services::PrintChoice &choice) override
    {
        m_printRequests.append(request);
        return onPrint ? onPrint(printer, request, choice) : false;
    }
    QString browseForFolder(const QString &title, const QString &startFolder) override
    {
        m_browses.append({ title, startFolder });
        return m_folders.isEmpty() ? QString() : m_folders.takeFirst();
    }

    void choosePath(const QString &path) { m_paths.append(path); }
    void chooseFolder(const QString &folder) { m_folders.append(folder); }
    // Sets up the printer and the choice; without it the printer dialog is cancelled.
    std::function<bool(QPrinter &, const services::PrintRequest &, services::PrintChoice &)>
        onPrint;

    const QList<services::FileDialogRequest> &fileRequests() const { return m_fileRequests; }
    const QList<services::PrintRequest> &printRequests() const { return m_printRequests; }
    const QList<QStringList> &browses() const { return m_browses; }

private:
    QStringList m_paths;
    QStringList m_folders;
    QList<services::FileDialogRequest> m_fileRequests;
    QList<services::PrintRequest> m_printRequests;
    QList<QStringList> m_browses;
};

class HelpRecorder : public services::IHelpViewer
{
public:
    HelpRecorder() { services::setHelp(this); }
    ~HelpRecorder() override { services::setHelp(nullptr); }

    void showTopic(const QString &helpFile, int32_t topic) override
    {
        m_files.append(helpFile);
        m_topics.append(topic);
    }
    void closeHelp() override { ++m_closes; }
    const QStringList &files() const { return m_files; }
    const QList<int32_t> &topics() const { return m_topics; }
    int closes() const { return m_closes; }

private:
    QStringList m_files;
    QList<int32_t> m_topics;
    int m_closes = 0;
};

// Answers input boxes from a script ("" once the script is used up) and keeps every prompt.
class InputRecorder : public services::IInputService
{
public:
    struct Request
    {
        QString prompt;
        QString title;
        QString defaultText;
    };
    InputRecorder() { services::setInputs(this); }
    ~InputRecorder() override { services::setInputs(nullptr); }

    QString inputBox(const QString &prompt, const QString &title,
                     const QString &defaultText) override
    {
        m_requests.append({ prompt, title, defaultText });
        return m_answers.isEmpty() ? QString() : m_answers.takeFirst();
    }
    void answer(const QString &text) { m_answers.append(text); }
    const QList<Request> &requests() const { return m_requests; }

private:
    QStringList m_answers;
    QList<Request> m_requests;
};

} // namespace testing_support
