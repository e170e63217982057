#pragma once

#include <cstdint>

// One chart colour scheme: title, axis lines, axis labels, axis titles and background, as
// colour numbers (red in the low byte).
class clsColorScheme
{
public:
    // Replaces each colour by its complement.
    void ComplementColorScheme();
    void SetColorScheme(int32_t clrTitle, int32_t clrAxisPen, int32_t clrAxisLabel,
                        int32_t clrAxisTitle, int32_t clrBkg);
    // The five colours as numbers of the 16-colour palette, each taken modulo 16 (keeping its
    // sign). A negative one throws error 5, leaving the colours before it converted.
    void SetQBColorScheme(int32_t clrTitle, int32_t clrAxisPen, int32_t clrAxisLabel,
                          int32_t clrAxisTitle, int32_t clrBkg);

    int32_t titleColor() const { return m_title; }
    int32_t axisPenColor() const { return m_axisPen; }
    int32_t axisLblColor() const { return m_axisLabel; }
    int32_t axisTitleColor() const { return m_axisTitle; }
    int32_t bkgColor() const { return m_bkg; }

private:
    int32_t m_title = 0;
    int32_t m_axisPen = 0;
    int32_t m_axisLabel = 0;
    int32_t m_axisTitle = 0;
    int32_t m_bkg = 0;
};
