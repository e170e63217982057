// The main window's live event grid, its setup and test status fields and the scroll buttons.
#include "frmSchmoo.h"

#include "SchmooRows.h"

#include "modMain.h"

#include "VbError.h"
#include "modUtils.h"
#include "grid/widgets/SSDBGrid.h"
#include "ui/Lamp.h"
#include "ui/VbColor.h"
#include "vb.h"

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

namespace {

constexpr uint32_t vbLightYellow = 0xC0FFFF;
constexpr uint32_t vbPink = 0xFF80FF;
constexpr uint32_t vbYellow = 0x00FFFF;
constexpr uint32_t vbLightGrey = 0xC0C0C0;
constexpr uint32_t vbRed = 0x0000FF;
constexpr uint32_t vbGreen = 0x00FF00;

} // namespace

void frmSchmoo::ShowCyclePeriod()
{
    LabelFldSetupParams[1]->setText(
        vb::Format(modMain::gTestSetup.CyclePeriod, u"#") + QStringLiteral(" sec"));
}

void frmSchmoo::ShowPollRate()
{
    const tSetup &setup = modMain::gTestSetup;
    if (setup.PollPeriod == 0)
        return;
    const double rate = static_cast<double>(setup.CyclePeriod) / setup.PollPeriod;
    LabelFldSetupParams[2]->setText(vb::Format(rate, u"#") + QStringLiteral("/cycle"));
}

void frmSchmoo::ShowTestName() { LabelFldSetupParams[3]->setText(modMain::gTestSetup.TestName); }

void frmSchmoo::ShowStartingDate(const QString &date) { LabelFldSetupParams[0]->setText(date); }

void frmSchmoo::DisplayElapsed(const QString &NewTime) { LabelFldTestStatus[0]->setText(NewTime); }

void frmSchmoo::ShowDropsField(bool visible)
{
    LabelDrops->setVisible(visible);
    TextDrops->setVisible(visible);
}

void frmSchmoo::ShowDropsLeft(const QString &text) { TextDrops->setText(text); }

void frmSchmoo::ShowTestParams(const QString &criteriaLabel, bool showTemperature,
    const QString &cycleLabel, const QString &cycleToolTip)
{
    UpDownScroll();
    LabelIPCLimitStatus->setText(criteriaLabel);
    ShowCyclePeriod();
    ShowPollRate();
    ShowTestName();
    LabelTestStatus[3]->setVisible(showTemperature);
    LabelFldTestStatus[3]->setVisible(showTemperature);
    if (showTemperature)
        LabelTestStatus[3]->setText(QStringLiteral("Temp. (\u00BAC)"));
    LabelTestStatus[4]->setText(cycleLabel);
    LabelFldTestStatus[4]->setToolTip(cycleToolTip);
}

// Rebuilds the event grid from the counts of the cycle in progress, then the data cycle, the
// temperature or mechanical count, the next poll and the failure indicator.
void frmSchmoo::DisplayData(
    const VbArray<int32_t> &CycleHistory, int16_t iNPolls, float sngCurrentTemp)
{
    using modMain::gCycleInfo;
    using modMain::gTestSetup;
    try {
        // The rows are rebuilt with drawing suspended, so the grid never flickers row by row.
        SSDBGridSchmoo->setRedraw(false);
        SSDBGridSchmoo->RemoveAll();
        try {
            for (int r = 0; r < gTestSetup.NumChannels / 32; ++r)
                SSDBGridSchmoo->AddItem(schmoo::RowText(CycleHistory, r), r);
        } catch (...) {
            SSDBGridSchmoo->setRedraw(true);
            throw;
        }
        SSDBGridSchmoo->setRedraw(true);
        // The rows the operator scrolled to stay in view.
        SSDBGridSchmoo->setRedraw(false);
        SSDBGridSchmoo->Scroll(0, miFirstRow);
        SSDBGridSchmoo->setRedraw(true);

        const QString cycleText = schmoo::CycleText(
            gCycleInfo.ElapsedDataCycles, iNPolls, gTestSetup.PollsPerCycle);
        LabelFldTestStatus[1]->setText(cycleText);
        modMain::gsCurrentCycleText = cycleText;

        QLabel *temp = LabelFldTestStatus[3];
        QLabel *cycles = LabelFldTestStatus[4];
        switch (gTestSetup.UseTempMod) {
        case 1:
            LabelTestStatus[3]->setText(QStringLiteral("Temp. (\u00BAC)"));
            LabelTestStatus[4]->setText(QStringLiteral("Temp. Cycles"));
            cycles->setToolTip(QStringLiteral("Number of Elapsed Temperature Cycles Since Test Start"));
            temp->setEnabled(true);
            cycles->setEnabled(true);
            commonui::SetBackColor(cycles, vbLightYellow);
            if (sngCurrentTemp > -200.0f && sngCurrentTemp < 200.0f) {
                commonui::SetBackColor(temp, vbLightYellow);
                temp->setText(
                    QStringLiteral(" ") + vb::Format(sngCurrentTemp, u"0.0"));
            } else {
                commonui::SetBackColor(temp, vbPink);
                temp->setText(QStringLiteral("Out of Range"));
            }
            if (modMain::gbCommError) {
                commonui::SetBackColor(temp, vbYellow);
                temp->setText(QStringLiteral("Comm. Error"));
            }
            cycles->setText(vb::Format(gCycleInfo.ElapsedTempCycles, u"0.0"));
            break;
        case 2:
            LabelTestStatus[4]->setText(QStringLiteral("Mech. Cycles"));
            cycles->setToolTip(QStringLiteral("Number of Elapsed Mechanical Cycles Since Test Start"));
            cycles->setEnabled(true);
            if (!modMain::gbCommError) {
                commonui::SetBackColor(cycles, vbLightYellow);
                cycles->setText(vb::Format(gCycleInfo.ElapsedMechCycles, u"#"));
            } else {
                commonui::SetBackColor(cycles, vbYellow);
                cycles->setText(QStringLiteral("Comm. Error"));
            }
            break;
        default:
            commonui::SetBackColor(temp, vbLightGrey);
            commonui::SetBackColor(cycles, vbLightGrey);
            temp->setEnabled(false);
            cycles->setEnabled(false);
            break;
        }

        LabelFldTestStatus[2]->setText(QString::number(iNPolls));
        PictureIPCStatus->setBackColor(modMain::gbAnyChannelFailed ? vbRed : vbGreen);
    } catch (const std::exception &e) {
        vb::SetErrFrom(e);
        modUtils::ShowError(0, QStringLiteral("frmSchmoo.DisplayData"), QString());
    }
}

void frmSchmoo::UpDownScroll()
{
    const bool scrolls = modMain::gTestSetup.NumChannels > 256;
    cmdBtnSchmooUp->setVisible(scrolls);
    cmdBtnSchmooDown->setVisible(scrolls);
}

// Scrolls the grid by 8 rows, never past its first or last rows.
void frmSchmoo::ScrollSchmoo(bool bUp)
{
    if (bUp) {
        if (miFirstRow - 8 < 0)
            return;
        miFirstRow -= 8;
        SSDBGridSchmoo->Scroll(0, -8);
    } else {
        if (miFirstRow + 8 >= SSDBGridSchmoo->Rows())
            return;
        miFirstRow += 8;
        SSDBGridSchmoo->Scroll(0, 8);
    }
}

void frmSchmoo::SchmooWheel(bool bUp)
{
    ScrollSchmoo(bUp);
    if (!cmdBtnSchmooDown->isVisibleTo(this))
        return;
    cmdBtnSchmooUp->setEnabled(miFirstRow > 0);
    cmdBtnSchmooDown->setEnabled(miFirstRow + 8 < SSDBGridSchmoo->Rows());
}

void frmSchmoo::cmdBtnSchmooDown_Click()
{
    ScrollSchmoo(false);
    if (miFirstRow > 0)
        cmdBtnSchmooUp->setEnabled(true);
    if (miFirstRow + 8 >= SSDBGridSchmoo->Rows())
        cmdBtnSchmooDown->setEnabled(false);
}

void frmSchmoo::cmdBtnSchmooUp_Click()
{
    ScrollSchmoo(true);
    if (miFirstRow == 0)
        cmdBtnSchmooUp->setEnabled(false);
    if (miFirstRow + 8 < SSDBGridSchmoo->Rows())
        cmdBtnSchmooDown->setEnabled(true);
}

// Clears the grid and the status fields; the test name stays.
void frmSchmoo::ResetDisplay()
{
    miFirstRow = 0;
    cmdBtnSchmooUp->setEnabled(false);
    if (cmdBtnSchmooDown->isVisibleTo(this))
        cmdBtnSchmooDown->setEnabled(true);
    for (int i = 0; i < 3; ++i)
        LabelFldSetupParams[i]->clear();
    for (QLabel *field : LabelFldTestStatus)
        field->clear();
    SSDBGridSchmoo->RemoveAll();
}
