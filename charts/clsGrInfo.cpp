#include "clsGrInfo.h"

#include "VbError.h"
#include "chart/widgets/ChartControl.h"

clsGrInfo::clsGrInfo()
{
    m_current = 1;
    for (size_t i = 1; i <= 6; ++i)
        m_schemes[i] = std::make_unique<clsColorScheme>();
    m_schemes[1]->SetQBColorScheme(14, 13, 14, 14, 0);
    m_schemes[2]->SetQBColorScheme(14, 13, 14, 14, 0);
    m_schemes[2]->ComplementColorScheme();
    m_schemes[3]->SetQBColorScheme(0, 0, 0, 0, 15);
    m_schemes[4]->SetColorScheme(0, 0, 0, 0, 0);
    m_schemes[5]->SetColorScheme(0x804000, 0x804000, 0x804000, 0x804000, 0xFFFFFF);
    m_schemes[6]->SetColorScheme(0, 0, 0, 0, 0xFFFFFF);
}

const clsColorScheme &clsGrInfo::Scheme(int32_t eType) const
{
    if (eType < 0 || eType > 6)
        vb::Raise(vb::errors::SubscriptOutOfRange);
    if (!m_schemes[static_cast<size_t>(eType)])
        vb::Raise(vb::errors::ObjectNotSet);
    return *m_schemes[static_cast<size_t>(eType)];
}

void clsGrInfo::SetColorScheme(int32_t eType, ChartControl &oChart)
{
    m_current = eType;
    const clsColorScheme &s = Scheme(eType);
    chart::Chart &c = oChart.model();
    c.panel.color = static_cast<chart::ColorNumber>(s.bkgColor());
    c.header.font.color = static_cast<chart::ColorNumber>(s.titleColor());
    for (chart::Axis *a : { &c.leftAxis, &c.rightAxis, &c.bottomAxis, &c.topAxis }) {
        a->axisPen.color = static_cast<chart::ColorNumber>(s.axisPenColor());
        a->labelsFont.color = static_cast<chart::ColorNumber>(s.axisLblColor());
        a->title.font.color = static_cast<chart::ColorNumber>(s.axisTitleColor());
    }
    oChart.invalidate();
}
