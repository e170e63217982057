#pragma once

#include <QLineEdit>
#include <QPointer>
#include <QWidget>

#include <cstdint>

class QToolButton;

// The up-down (spin) control: two arrow buttons that step a value between Min and Max, and wrap
// at the ends when asked. A buddy box, when set, shows the value after every step (the box stays
// a line edit of its own, so texts typed into it are never reformatted by the control).
class UpDown : public QWidget
{
    Q_OBJECT
public:
    explicit UpDown(QWidget *parent = nullptr);

    int32_t Value() const { return m_value; }
    // Sets the value, kept within Min and Max; the buddy shows it.
    void setValue(int32_t value);
    int32_t Min() const { return m_min; }
    void setMin(int32_t min) { m_min = min; }
    int32_t Max() const { return m_max; }
    void setMax(int32_t max) { m_max = max; }
    int32_t Increment() const { return m_increment; }
    void setIncrement(int32_t increment) { m_increment = increment; }
    bool Wrap() const { return m_wrap; }
    void setWrap(bool wrap) { m_wrap = wrap; }
    void setBuddy(QLineEdit *buddy) { m_buddy = buddy; }

    // What the arrow buttons do.
    void stepUp();
    void stepDown();

    QToolButton *upButton() const { return m_up; }
    QToolButton *downButton() const { return m_down; }

signals:
    // The value changed through the control.
    void Change();

private:
    QToolButton *m_up;
    QToolButton *m_down;
    QPointer<QLineEdit> m_buddy;
    int32_t m_value = 0;
    int32_t m_min = 0;
    int32_t m_max = 10;
    int32_t m_increment = 1;
    bool m_wrap = false;
};
