#include "CGUnzipFiles.h"

#include "modZIPUtils.h"

CGUnzipFiles::CGUnzipFiles() { Class_Initialize(); }

void CGUnzipFiles::Class_Initialize()
{
    m_ExtractNewer = 0;
    m_SpaceToUnderScore = 0;
    m_PromptOverwrite = 0;
    m_MessageLevel = 2;
    m_WriteToStdOut = 0;
    m_TestZip = 0;
    m_ExtractList = 0;
    m_ExtractOnlyNewer = 0;
    m_DisplayComment = 0;
    m_HonorDirectories = 1;
    m_OverWriteFiles = 1;
    m_ConvertCRtoCRLF = 0;
    m_Verbose = 0;
    m_CaseSensitive = 1;
    m_Privilege = 0;
}

int32_t CGUnzipFiles::Unzip(const QString &sZipFileName, const QString &sExtractDir)
{
    if (!sZipFileName.isEmpty())
        m_ZipFileName = sZipFileName;
    if (!sExtractDir.isEmpty())
        m_ExtractDir = sExtractDir;
    return modZIPUtils::VBUnzip(m_ZipFileName, m_ExtractDir, m_ExtractNewer, m_SpaceToUnderScore,
        m_PromptOverwrite, m_MessageLevel, m_WriteToStdOut, m_TestZip, m_ExtractList,
        m_ExtractOnlyNewer, m_DisplayComment, m_HonorDirectories, m_OverWriteFiles,
        m_ConvertCRtoCRLF, m_Verbose, m_CaseSensitive, m_Privilege);
}

QString CGUnzipFiles::GetLastMessage() const { return modZIPUtils::msUnzipMessages; }
