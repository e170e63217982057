#pragma once

#include <QWidget>

#include <cstdint>

// A circular indicator lamp with a solid fill in a colour value of the original platform
// (0x00BBGGRR), as the front panel's channel lamps are.
class LedShape : public QWidget
{
    Q_OBJECT
public:
    explicit LedShape(QWidget *parent = nullptr);

    uint32_t FillColor() const { return m_fillColor; }
    void setFillColor(uint32_t value);

    QSize sizeHint() const override { return { 18, 18 }; }

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    uint32_t m_fillColor = 0x808080;
};
