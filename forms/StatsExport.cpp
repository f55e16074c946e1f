// The export button's work: the save dialog, the file's text and the message of a failed write.
#include "forms/StatsExport.h"

#include "core/TariffStore.h"

#include "platform/Application.h"
#include "platform/FileApi.h"
#include "platform/WindowApi.h"

namespace {

const char* const kTitle = "Экспорт";

const char* ReasonOf(FileWriteResult result) {
    switch (result) {
        case FileWriteResult::NoAccess:
            return "Нет прав на запись в эту папку или в этот файл.";
        case FileWriteResult::InUse:
            return "Файл открыт в другой программе. Закройте его и попробуйте еще раз.";
        case FileWriteResult::NoSpace:
            return "На диске не хватает места.";
        case FileWriteResult::NoFolder:
            return "Такой папки нет.";
        case FileWriteResult::Written:
        case FileWriteResult::Failed:
            break;
    }
    return "Файл не удалось записать.";
}

}  // namespace

void SaveJournalExport(TForm& owner, const JournalReport& report, const ExportRange& range) {
    const SaveDialogRequest request{
        "Экспорт статистики",
        ExportFileName(range, ExportFormat::Csv),
        {{"Таблица CSV", "csv"}, {"JSON", "json"}},
    };
    const auto choice = PlatformWindows().SaveDialog(&owner, request);
    if (!choice)
        return;
    const ExportFormat format = choice->type == 1 ? ExportFormat::Json : ExportFormat::Csv;
    const auto costs = CostsOfJournal(report, LoadBillingSettings().tariff);
    const FileWriteResult result =
        PlatformFiles().WriteWholeFile(choice->path, ExportText(report, range, format, costs));
    if (result != FileWriteResult::Written)
        Application.MessageBox(
            "Не удалось сохранить файл " + choice->path + ".\n" + ReasonOf(result), kTitle,
            TMsgBoxKind::Error);
}
