#include "ui/InputBoxService.h"

#include <QApplication>
#include <QInputDialog>

QString InputBoxService::inputBox(const QString &prompt, const QString &title,
                                  const QString &defaultText)
{
    QInputDialog box(QApplication::activeWindow());
    box.setObjectName(QStringLiteral("InputBox"));
    box.setWindowTitle(title);
    box.setLabelText(prompt);
    box.setTextValue(defaultText);
    box.setInputMode(QInputDialog::TextInput);
    if (box.exec() != QDialog::Accepted)
        return QString();
    return box.textValue();
}
