#include "clsColorScheme.h"

#include "vb.h"

void clsColorScheme::ComplementColorScheme()
{
    for (int32_t *c : { &m_title, &m_axisPen, &m_axisLabel, &m_axisTitle, &m_bkg })
        *c = ~*c & 0xFFFFFF;
}

void clsColorScheme::SetColorScheme(int32_t clrTitle, int32_t clrAxisPen, int32_t clrAxisLabel,
                                    int32_t clrAxisTitle, int32_t clrBkg)
{
    m_title = clrTitle;
    m_axisPen = clrAxisPen;
    m_axisLabel = clrAxisLabel;
    m_axisTitle = clrAxisTitle;
    m_bkg = clrBkg;
}

void clsColorScheme::SetQBColorScheme(int32_t clrTitle, int32_t clrAxisPen, int32_t clrAxisLabel,
                                      int32_t clrAxisTitle, int32_t clrBkg)
{
    // One at a time, so a failing colour leaves those before it converted.
    m_title = vb::QBColor(clrTitle % 16);
    m_axisPen = vb::QBColor(clrAxisPen % 16);
    m_axisLabel = vb::QBColor(clrAxisLabel % 16);
    m_axisTitle = vb::QBColor(clrAxisTitle % 16);
    m_bkg = vb::QBColor(clrBkg % 16);
}
