#pragma once

#include <QString>

#include <cstdint>

// The unzip wrapper: the options of one unpacking as properties, and the unpacking itself.
// Flags are kept as 1 (set) or 0; a flag's getter is true only for a kept 1.
class CGUnzipFiles
{
public:
    CGUnzipFiles();

    bool ExtractNewer() const { return m_ExtractNewer == 1; }
    void setExtractNewer(bool value) { m_ExtractNewer = value ? 1 : 0; }
    bool SpaceToUnderScore() const { return m_SpaceToUnderScore == 1; }
    void setSpaceToUnderScore(bool value) { m_SpaceToUnderScore = value ? 1 : 0; }
    bool PromptOverwrite() const { return m_PromptOverwrite == 1; }
    void setPromptOverwrite(bool value) { m_PromptOverwrite = value ? 1 : 0; }
    int32_t MessageLevel() const { return m_MessageLevel; }
    void setMessageLevel(int32_t value) { m_MessageLevel = value; }
    bool WriteToStdOut() const { return m_WriteToStdOut == 1; }
    void setWriteToStdOut(bool value) { m_WriteToStdOut = value ? 1 : 0; }
    bool TestZip() const { return m_TestZip == 1; }
    void setTestZip(bool value) { m_TestZip = value ? 1 : 0; }
    int32_t ExtractList() const { return m_ExtractList; }
    void setExtractList(int32_t value) { m_ExtractList = value; }
    bool ExtractOnlyNewer() const { return m_ExtractOnlyNewer == 1; }
    void setExtractOnlyNewer(bool value) { m_ExtractOnlyNewer = value ? 1 : 0; }
    bool DisplayComment() const { return m_DisplayComment == 1; }
    void setDisplayComment(bool value) { m_DisplayComment = value ? 1 : 0; }
    bool HonorDirectories() const { return m_HonorDirectories == 1; }
    void setHonorDirectories(bool value) { m_HonorDirectories = value ? 1 : 0; }
    bool OverWriteFiles() const { return m_OverWriteFiles == 1; }
    void setOverWriteFiles(bool value) { m_OverWriteFiles = value ? 1 : 0; }
    bool ConvertCRtoCRLF() const { return m_ConvertCRtoCRLF == 1; }
    void setConvertCRtoCRLF(bool value) { m_ConvertCRtoCRLF = value ? 1 : 0; }
    bool Verbose() const { return m_Verbose == 1; }
    void setVerbose(bool value) { m_Verbose = value ? 1 : 0; }
    bool CaseSensitive() const { return m_CaseSensitive == 1; }
    void setCaseSensitive(bool value) { m_CaseSensitive = value ? 1 : 0; }
    int32_t Privilege() const { return m_Privilege; }
    void setPrivilege(int32_t value) { m_Privilege = value; }
    QString ZipFileName() const { return m_ZipFileName; }
    void setZipFileName(const QString &value) { m_ZipFileName = value; }
    QString ExtractDir() const { return m_ExtractDir; }
    void setExtractDir(const QString &value) { m_ExtractDir = value; }

    // Unpacks with the current options; a non-empty argument first replaces ZipFileName or
    // ExtractDir. The library's return code (0 for success). An option outside 16 bits throws
    // error 6 with its description.
    int32_t Unzip(const QString &sZipFileName = QString(), const QString &sExtractDir = QString());
    // What the library printed during the last Unzip.
    QString GetLastMessage() const;

private:
    void Class_Initialize();

    int32_t m_ExtractNewer;
    int32_t m_SpaceToUnderScore;
    int32_t m_PromptOverwrite;
    int32_t m_MessageLevel;
    int32_t m_WriteToStdOut;
    int32_t m_TestZip;
    int32_t m_ExtractList;
    int32_t m_ExtractOnlyNewer;
    int32_t m_DisplayComment;
    int32_t m_HonorDirectories;
    int32_t m_OverWriteFiles;
    int32_t m_ConvertCRtoCRLF;
    int32_t m_Verbose;
    int32_t m_CaseSensitive;
    int32_t m_Privilege;
    QString m_ZipFileName;
    QString m_ExtractDir;
};
