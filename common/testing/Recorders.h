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

} // namespace testing_support
