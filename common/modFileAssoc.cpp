#include "modFileAssoc.h"

#include "Services.h"
#include "VbError.h"
#include "folders/SpecialFolders.h"
#include "modUtils.h"
#include "registry/Registry.h"

namespace modFileAssoc {

void CreateFileAssociations()
{
    try {
        tFileType ft;
        ft.Extension = QStringLiteral(".dst");
        ft.ProgID = QStringLiteral("Cyclomon Setup File");
        ft.Description = ft.ProgID;
        ft.ContentType = ft.ProgID;
        ft.Verbs << QStringLiteral("Open");
        ft.Commands << QStringList { platform::programFolder() + QLatin1String("/cyclomon"),
            QStringLiteral("%1") };
        // An installed suite brings the type and Cyclomon's menu entry system-wide; an entry of
        // the user's own would compete with it and could name a program folder long gone.
        if (platform::registry::installedFileTypeExists(
                QStringLiteral("cyclomon"), platform::registry::mimeTypeOf(ft.ProgID)))
            return;
        CreateExtension(ft);
    } catch (const std::exception &e) {
        vb::SetErrFrom(e);
        modUtils::ShowError(0, QStringLiteral("modFileAssoc.CreateFileAssociations"), QString());
    }
}

void CreateExtension(const tFileType &fileType)
{
    try {
        platform::registry::DesktopFileType type;
        type.extension = fileType.Extension.startsWith(QLatin1Char('.'))
            ? fileType.Extension
            : QLatin1Char('.') + fileType.Extension;
        type.progId = fileType.ProgID;
        type.description = fileType.Description;
        // The desktop names an icon by file; an index within it has no meaning there.
        type.iconPath = fileType.IconPath;
        for (qsizetype i = 0; i < fileType.Verbs.size() && i < fileType.Commands.size(); ++i)
            type.verbs.append({ fileType.Verbs[i], fileType.Commands[i] });
        QString error;
        bool changed = false;
        if (!platform::registry::registerFileType(type, error, &changed))
            throw VbError(vb::errors::PathFileAccessError, error);
        if (!changed)
            return;
        // Refresh the desktop's caches; where the tools are missing the entries still count
        // from the next login.
        const QString dataHome = platform::commonAppDataFolder();
        services::processes()->startDetached(
            QStringLiteral("update-mime-database"), { dataHome + QLatin1String("/mime") });
        services::processes()->startDetached(QStringLiteral("update-desktop-database"),
            { dataHome + QLatin1String("/applications") });
    } catch (const std::exception &e) {
        vb::SetErrFrom(e);
        modUtils::ShowError(0, QStringLiteral("modFileAssoc.CreateExtension"), QString());
    }
}

} // namespace modFileAssoc
