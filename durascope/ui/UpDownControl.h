#pragma once

#include <QWidget>

class QToolButton;

// The up-down spin control: two arrow buttons over a range, beside a buddy box that shows its
// value. The buddy box is a control of its own, so a typed text stays exactly as typed.
class UpDownControl : public QWidget
{
    Q_OBJECT
public:
    explicit UpDownControl(QWidget *parent = nullptr);

    void setRange(int min, int max);
    int minimum() const { return m_min; }
    int maximum() const { return m_max; }
    int value() const { return m_value; }
    // Sets the value within the range, telling the buddy when it changed.
    void setValue(int value);
    void stepUp() { setValue(m_value + 1); }
    void stepDown() { setValue(m_value - 1); }

signals:
    void valueChanged(int value);

private:
    QToolButton *m_up;
    QToolButton *m_down;
    int m_min = 0;
    int m_max = 100;
    int m_value = 0;
};
