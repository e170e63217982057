#pragma once

#include "Services.h"

// The common dialogs as Qt's file, printer and folder dialogs.
class DialogService : public services::IDialogService
{
public:
    bool fileDialog(const services::FileDialogRequest &request, QString &chosen) override;
    bool printDialog(QPrinter &printer, const services::PrintRequest &request,
        services::PrintChoice &choice) override;
    QString browseForFolder(const QString &title, const QString &startFolder) override;

    // A filter of the "Text (*.txt)|*.txt|All files (*.*)|*.*" form as Qt's name filters.
    static QStringList nameFilters(const QString &filter);
};
