#include "updown/widgets/UpDown.h"

#include <QLineEdit>
#include <QToolButton>
#include <QVBoxLayout>

#include <algorithm>

UpDown::UpDown(QWidget *parent)
    : QWidget(parent)
    , m_up(new QToolButton(this))
    , m_down(new QToolButton(this))
{
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    m_up->setArrowType(Qt::UpArrow);
    m_down->setArrowType(Qt::DownArrow);
    for (QToolButton *button : { m_up, m_down }) {
        button->setAutoRepeat(true);
        button->setFocusPolicy(Qt::NoFocus);
        button->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Expanding);
        button->setFixedWidth(16);
        layout->addWidget(button);
    }
    connect(m_up, &QToolButton::clicked, this, &UpDown::stepUp);
    connect(m_down, &QToolButton::clicked, this, &UpDown::stepDown);
}

void UpDown::setValue(int32_t value)
{
    m_value = std::clamp(value, std::min(m_min, m_max), std::max(m_min, m_max));
    if (m_buddy)
        m_buddy->setText(QString::number(m_value));
}

void UpDown::stepUp()
{
    if (m_value < m_max)
        setValue(m_value + m_increment);
    else if (m_wrap)
        setValue(m_min);
    else
        return;
    emit Change();
}

void UpDown::stepDown()
{
    if (m_value > m_min)
        setValue(m_value - m_increment);
    else if (m_wrap)
        setValue(m_max);
    else
        return;
    emit Change();
}
