#include "ui/DialogService.h"

#include <QApplication>
#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QPrintDialog>
#include <QPrinter>

QStringList DialogService::nameFilters(const QString &filter)
{
    QStringList out;
    const QStringList parts = filter.split(QLatin1Char('|'));
    for (qsizetype i = 0; i + 1 < parts.size(); i += 2) {
        QStringList patterns = parts[i + 1].split(QLatin1Char(';'), Qt::SkipEmptyParts);
        for (QString &p : patterns) {
            p = p.trimmed();
            if (p == QLatin1String("*.*"))
                p = QStringLiteral("*");
        }
        QString label = parts[i];
        label.replace(QLatin1String("*.*"), QLatin1String("*"));
        // Qt reads the patterns from the parentheses of the label.
        const qsizetype open = label.indexOf(QLatin1Char('('));
        if (open >= 0)
            label = label.left(open).trimmed();
        out << label + QLatin1String(" (") + patterns.join(QLatin1Char(' ')) + QLatin1Char(')');
    }
    return out;
}

bool DialogService::fileDialog(const services::FileDialogRequest &request, QString &chosen)
{
    QFileDialog dlg(QApplication::activeWindow(), request.title);
    dlg.setAcceptMode(request.open ? QFileDialog::AcceptOpen : QFileDialog::AcceptSave);
    dlg.setFileMode(
        request.open && request.fileMustExist ? QFileDialog::ExistingFile : QFileDialog::AnyFile);
    dlg.setOption(QFileDialog::DontConfirmOverwrite, !request.overwritePrompt);
    const QStringList filters = nameFilters(request.filter);
    if (!filters.isEmpty())
        dlg.setNameFilters(filters);
    dlg.setDirectory(
        QFileInfo(request.initialFolder).isDir() ? request.initialFolder : QDir::currentPath());
    if (!request.fileName.isEmpty())
        dlg.selectFile(request.fileName);
    if (dlg.exec() != QDialog::Accepted || dlg.selectedFiles().isEmpty())
        return false;
    chosen = dlg.selectedFiles().first();
    return !chosen.isEmpty();
}

bool DialogService::printDialog(
    QPrinter &printer, const services::PrintRequest &request, services::PrintChoice &choice)
{
    QPrintDialog dlg(&printer, QApplication::activeWindow());
    dlg.setOption(QAbstractPrintDialog::PrintPageRange, false);
    dlg.setOption(QAbstractPrintDialog::PrintSelection, request.selectionEnabled);
    // Printing to a PDF file stays offered: on a desktop without a printer it is the printout.
    dlg.setOption(QAbstractPrintDialog::PrintToFile, true);
    printer.setPrintRange(request.selectionEnabled && request.selectionPreset ? QPrinter::Selection
                                                                              : QPrinter::AllPages);
    if (dlg.exec() != QDialog::Accepted)
        return false;
    choice.selectionOnly = printer.printRange() == QPrinter::Selection;
    choice.copies = std::max(1, printer.copyCount());
    // Each copy is printed as a job of its own.
    printer.setCopyCount(1);
    return true;
}

QString DialogService::browseForFolder(const QString &title, const QString &startFolder)
{
    const QString start = QFileInfo(startFolder).isDir() ? startFolder : QStringLiteral("/");
    return QFileDialog::getExistingDirectory(
        QApplication::activeWindow(), title, start, QFileDialog::ShowDirsOnly);
}
