#pragma once

#include <QWidget>

#include <cstdint>

// A lamp: a square painted in one colour (a colour value of the original platform), with a thin
// sunken border, as the windows' status indicators are.
class Lamp : public QWidget
{
    Q_OBJECT
public:
    explicit Lamp(QWidget *parent = nullptr);

    void setBackColor(uint32_t value);
    uint32_t backColor() const { return m_value; }

    QSize sizeHint() const override { return { 16, 16 }; }

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    uint32_t m_value;
};
